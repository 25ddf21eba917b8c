/*
 * Turns rows of a static table into list editing windows. The constructor builds one column per
 * section, each a list view placed directly on the shared ReferenceList model, with an entry
 * field, two buttons and a count. Buttons, keys and performAction() all end in addItem() or
 * deleteItems(), which change the model and never touch the view's contents; the view and the
 * count then follow the model's signals. A section's index is the common key: it selects both its
 * description in _kind and its widgets in _controls, so the two must stay in step.
 */
#include "app/ComboListController.h"

#include "platform/Alert.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "platform/WindowFrames.h"
#include "settings/ReferenceLists.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace {

namespace R = ReferenceLists;
using Section = ComboListController::Section;

QString mainText(const char *key) { return Strings::localized(key, "Main", "error !"); }

} // namespace

// The table is made on first use and then lives until the program ends. Editors keep references
// into it and kindForOpener() returns pointers into it, so rows must not be copied to temporaries
// or changed at run time.
const QList<ComboListController::Kind> &ComboListController::kinds()
{
    // Fields are filled by position, and most are plain strings, so a swapped pair still compiles.
    // The list entry is a function's address, called only when a section is built or used, so
    // making this table loads no list.
    static const QList<Kind> table = {
        {"ComboSacController", "showSacWindow", "ComboSacDePlongee", false, "Dive bag list",
         {{R::sacDePlongee, "sacTableView", "sacItemField", "totalSacField", "addSacItem", "deleteSacItem", "Dive bag"}}},
        {"ComboLieuController", "showLieuWindow", "ComboLieu", false, "Places list",
         {{R::tableauDesLieux, "lieuTableView", "lieuField", "totalLieuxField", "addLieu", "deleteLieu", "Places"}}},
        {"ComboSiteController", "showSiteWindow", "ComboSite", false, "Sites list",
         {{R::tableauDesSites, "siteTableView", "siteField", "totalSitesField", "addSite", "deleteSite", "Sites"}}},
        {"ComboPaysController", "showPaysWindow", "ComboPays", false, "Countries list",
         {{R::tableauDesPays, "paysTableView", "paysField", "totalPaysField", "addPays", "deletePays", "Countries"},
          {R::countryCodeArray, "countryCodeTableView", "countryCodeField", "totalCountryCodeField",
           "addCountryCode", "deleteCountryCode", "Country codes"}}},
        {"ComboPalanqueeController", "showPalanqueeWindow", "ComboPalanquee", false, "Buddies list",
         {{R::tableauDesPalanquees, "palanqueeTableView", "palanqueeField", "totalPalanqueesField", "addPalanquee",
           "deletePalanquee", "Buddies"}}},
        {"ComboEpavesController", "showEpaveWindow", "ComboEpaves", false, "Wrecks list",
         {{R::tableauDesEpaves, "epaveTableView", "epaveField", "totalEpavesField", "addEpave", "deleteWreck",
           "Wrecks"}}},
        {"ComboStructuresController", "showStructureWindow", "ComboStructures", false, "Structures list",
         {{R::tableauDesStructures, "structureTableView", "structureField", "totalStructuresField", "addStructure",
           "deleteStructure", "Structures"}}},
        {"ComboOrdiController", "showOrdiWindow", "ComboOrdi", false, "Dive computers list",
         {{R::tableauDesOrdis, "ordiTableView", "ordiField", "totalOrdiField", "addOrdi", "deleteOrdi",
           "Dive computers"}}},
        {"ComboTypesMatosController", "showTypesMatosWindow", "ComboTypesMatos", true, "Equipment types list",
         {{R::tableauDesTypesMatos, "typeMatosTableView", "typeMatosField", "totalTypesMatosField", "addTypesMatos",
           "deleteTypesMatos", "Equipment types"}}},
        {"ComboMagasinsMatosController", "showMagasinsWindow", "ComboMagasinsMatos", true, "Shops list",
         {{R::tableauDesMagasins, "magasinMatosTableView", "magasinMatosField", "totalMagasinsMatosField",
           "addMagasinMatos", "deleteMagasinMatos", "Shops"}}},
        {"ComboMarquesController", "showMarquesWindow", "ComboMarques", true, "Brands list",
         {{R::tableauDesMarques, "marquesTableView", "marquesField", "totalMarquesField", "addMarque",
           "deleteMarque", "Brands"}}},
        {"ComboTankMakersController", "showTankMakerWindow", "ComboTankMakers", true, "Tank makers list",
         {{R::tankMakersArray, "tankMakersTableView", "tankMakerField", "totalTankMakersField", "addTankMaker",
           "deleteTankMaker", "Tank makers"}}},
        {"ComboPrestationController", "showPrestationWindow", "ComboPrestation", true, "Services list",
         {{R::tableauDesPrestations, "_prestationsTableView", "prestationField", "totalPrestationsField",
           "addPrestation", "deletePrestation", "Services"}}},
        {"ComboActiviteController", "showActiviteWindow", "ComboActivite", true, "Activities list",
         {{R::tableauDesActivites, "activiteTableView", "activiteField", "totalActivitesField", "addActivite",
           "deleteActivite", "Activities"}}},
        {"ComboTypeEpaveController", "showTypeEpaveWindow", "ComboTypeEpave", true, "Wreck types list",
         {{R::tableauDesTypesEpaves, "typeEpaveTableView", "typeEpaveField", "totalTypesEpaveField", "addTypeEpave",
           "deleteTypeEpave", "Wreck types"}}},
        {"ComboNaufrageController", "showNaufrageWindow", "ComboNaufrage", true, "Causes of sinking list",
         {{R::tableauDesCausesNaufrages, "causeNaufrageTableView", "causeField", "totalCausesField",
           "addCauseNaufrage", "deleteCauseNaufrage", "Causes of sinking"}}},
    };
    return table;
}

// The comparison is exact, including case. The result points into the static table and needs no
// release; an unknown name gives null, which callers must check.
const ComboListController::Kind *ComboListController::kindForOpener(const QString &opener)
{
    for (const Kind &kind : kinds())
        if (opener == QLatin1String(kind.opener))
            return &kind;
    return nullptr;
}

// Only a reference to the kind is kept, so it must outlive the window, as the rows of kinds() do.
// At least one section is required, because focus goes to the first section's field.
ComboListController::ComboListController(const Kind &kind, QWidget *parent)
    : QWidget(parent, Qt::Window), _kind(kind)
{
    setObjectName(QLatin1String(kind.windowFile));
    setWindowTitle(mainText(kind.titleKey));
    auto *layout = new QHBoxLayout(this);
    // Sections are built in index order, since buildSection() appends to _controls and the
    // position there has to equal the section number.
    for (int i = 0; i < kind.sections.size(); ++i)
        layout->addWidget(buildSection(i));
    // Each section gets 300 pixels of width: the countries editor, with two, opens at 600 by 440,
    // the others at 300 by 440.
    resize(kind.sections.size() * 300, 440);
    // The window opens ready to type a new entry.
    _controls.first().field->setFocus();
}

// Builds one column and wires it up. It must run exactly once per section, because each call adds
// an entry to _controls and a set of connections.
QWidget *ComboListController::buildSection(int section)
{
    const Section &s = _kind.sections.at(section);
    ReferenceList &list = s.list();
    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *title = new QLabel(mainText(s.titleKey), box);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);

    Controls c;
    c.table = new QListView(box);
    c.table->setObjectName(QLatin1String(s.tableView));
    // The view does not take ownership of the model. Closing or destroying this editor leaves the
    // list alive for the other widgets showing it.
    c.table->setModel(&list);
    c.table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Entries cannot be edited in place, so from this window the list changes only through the add
    // and delete paths.
    c.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.table->setUniformItemSizes(true);
    c.table->setAlternatingRowColors(true);
    layout->addWidget(c.table, 1);

    c.field = new QLineEdit(box);
    c.field->setObjectName(QLatin1String(s.field));
    c.field->setPlaceholderText(mainText("New entry"));
    layout->addWidget(c.field);

    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(mainText("Add"), box);
    add->setObjectName(QLatin1String(s.addAction));
    auto *remove = new QPushButton(mainText("Delete"), box);
    remove->setObjectName(QLatin1String(s.deleteAction));
    buttons->addWidget(add);
    buttons->addStretch(1);
    buttons->addWidget(remove);
    layout->addLayout(buttons);

    c.count = new QLabel(box);
    c.count->setObjectName(QLatin1String(s.countField));
    layout->addWidget(c.count);
    // Has to come before updateCount() below, which reads this entry. The handlers capture the
    // section number, not a pointer to it, because _controls may move its elements when the next
    // section is appended.
    _controls.append(c);

    connect(add, &QPushButton::clicked, this, [this, section] { addItem(section); });
    connect(c.field, &QLineEdit::returnPressed, this, [this, section] { addItem(section); });
    connect(remove, &QPushButton::clicked, this, [this, section] { deleteItems(section); });
    // Only in the table: the Delete key in the field deletes a character.
    new QShortcut(QKeySequence::Delete, c.table, [this, section] { deleteItems(section); }, Qt::WidgetShortcut);
    // Whoever changes the list (this editor, a combo box, a reload on opening), the count follows.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&list, signal, this, [this, section] { updateCount(section); });
    // Connected apart from the two above because modelReset has a different signature and cannot
    // share their braced list. The list can outlive this window, so having the window as context
    // is what ends these connections in time.
    connect(&list, &QAbstractItemModel::modelReset, this, [this, section] { updateCount(section); });
    updateCount(section);
    return box;
}

// The number is read from the list each time instead of being counted up or down, so it is right
// after a reset or a removal of several rows. Note that its wording comes from the table "Carnet",
// unlike the other labels.
void ComboListController::updateCount(int section)
{
    const int n = _kind.sections.at(section).list().count();
    _controls.at(section).count->setText(
        TextFormat::format(Strings::localized("Entries", "Carnet", "error !"), {n}));
}

// The text is added as typed, even empty or already listed.
void ComboListController::addItem(int section)
{
    // The count needs no call here, as the list's signals bring it up to date. The field is
    // emptied only after its text has been read, ready for the next entry.
    const Controls &c = _controls.at(section);
    _kind.sections.at(section).list().addEntry(c.field->text());
    c.field->clear();
}

// Asks before removing the selected entries, then writes the list back. Without a selection it
// returns at once and leaves the field alone; once the question has been put, the field is cleared
// whether the answer was yes or no.
void ComboListController::deleteItems(int section)
{
    const Controls &c = _controls.at(section);
    ReferenceList &list = _kind.sections.at(section).list();
    if (!c.table->selectionModel()->hasSelection())
        return;
    const bool confirmed = Alert::confirm(Strings::localized("Erase selection", "Main", "\r\rerror ! "),
                                          {QStringLiteral("OK"), Strings::localized("Cancel", "Main", "\r\rerror ! ")},
                                          {}, this);
    if (confirmed) {
        // Read after the alert: the selection follows its entries while a combo box elsewhere adds and sorts.
        QList<int> rows;
        // Row numbers are copied first because clearing the selection would lose them. They go to
        // the list in one call: with rows 2 and 5 selected, removing 2 on its own would turn 5
        // into 4. selectedRows() promises no particular order.
        for (const QModelIndex &index : c.table->selectionModel()->selectedRows())
            rows.append(index.row());
        c.table->clearSelection();
        list.removeEntries(rows);
        list.store();
    }
    c.field->clear();
}

// Sections are tried in turn, so action names must be unique within a kind. In the countries
// editor "deleteCountryCode" matches nothing in section 0 and then the delete action of section 1,
// so deleteItems(1) runs. True means the name was recognised, not that anything was deleted.
bool ComboListController::performAction(const QString &action)
{
    for (int i = 0; i < _kind.sections.size(); ++i) {
        if (action == QLatin1String(_kind.sections[i].addAction)) {
            addItem(i);
            return true;
        }
        if (action == QLatin1String(_kind.sections[i].deleteAction)) {
            deleteItems(i);
            return true;
        }
    }
    return false;
}

void ComboListController::showWindow(QObject *)
{
    WindowFrames::makeKeyAndOrderFront(this);
}
