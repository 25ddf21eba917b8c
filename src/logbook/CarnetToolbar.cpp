// Logbook document: the list and edit toolbars, and the Records menu.
#include "logbook/Carnet.h"

#include "logbook/CarnetForm.h"
#include "logbook/CarnetList.h"
#include "logbook/CarnetProfile.h"

#include "platform/Strings.h"
#include "platform/Toolbar.h"

#include <QLineEdit>
#include <QMainWindow>

namespace {

// Builds the two toolbars of the logbook's windows and runs the Records menu, both ending in the
// same calls on the form, its profile and the reports. One delegate serves both toolbars: it makes
// items from a table keyed by identifier, tells the toolbars apart by their own identifier and
// binds each image item to an action. The menu side lists its commands, says which are enabled and
// checks that again before running one. Items and commands that need a dive are disabled while the
// logbook is empty, a rule written once for each side.
struct ItemEntry {
    const char *identifier;
    const char *labelKey;
    const char *labelTable;
    const char *image;       // null: the item shows a view of the window
    const char *tipKey;
    const char *tipTable;
};

// The identifier ties a row to the allowed and default lists, to needsADive() and to actionFor(),
// so a change of spelling has to be made in each of them. The two add items differ only in
// identifier: one is for the list toolbar, the other for the edit toolbar.
const ItemEntry kItems[] = {
    {"addDive", "Add", "Main", "ajouterPl", "Tip add", "Carnet"},
    {"addDiveToList", "Add", "Main", "ajouterPl", "Tip add", "Carnet"},
    {"deleteDive", "Delete", "Main", "supprimerPl", "Tip delete", "Carnet"},
    {"profil", "Profile", "Carnet", "ProfilPl", "Tip profile", "Carnet"},
    {"profilData", "Profile datas", "Carnet", "profilData", "Tip profile datas", "Carnet"},
    {"importUDCF", "Import UDCF", "Carnet", "importUDCF", "Tip import UDCF", "Carnet"},
    {"importUDDF", "Import UDDF", "Carnet", "importUDDF", "Tip import UDDF", "Carnet"},
    {"synthese", "Synthesis card", "Main", "texte", "Tip synthesis card", "Carnet"},
    {"statistics", "Statistics", "Carnet", "statistics", "Tip statistics", "Carnet"},
    {"blankFields", "Erase", "Main", "raz", "Tip erase", "Main"},
    {"rechercher", "Find", "Carnet", nullptr, nullptr, nullptr},
};

// Items that act on the dives of the logbook: of no use while it holds none.
bool needsADive(const QString &identifier)
{
    // Keep in step with the first group of recordCommandEnabled(), which holds the same five
    // actions for the menu.
    return identifier == u"deleteDive" || identifier == u"profil" || identifier == u"profilData"
        || identifier == u"synthese" || identifier == u"statistics";
}

} // namespace

class Carnet::ToolbarCarnet : public QObject, public ToolbarDelegate {
public:
    // Parented to the document, which therefore deletes it; the reference to the document cannot
    // outlive its target.
    explicit ToolbarCarnet(Carnet &carnet) : QObject(&carnet), _carnet(carnet) {}

    std::unique_ptr<ToolbarItem> toolbarItemForIdentifier(Toolbar *, const QString &identifier, bool) override
    {
        // A linear search, since the table is short. An identifier without a row falls out of the
        // loop and yields a null item.
        for (const ItemEntry &entry : kItems) {
            if (identifier != QLatin1String(entry.identifier))
                continue;
            auto item = std::make_unique<ToolbarItem>(identifier);
            const QString label = Strings::localized(entry.labelKey, entry.labelTable, "error !");
            item->setLabel(label);
            item->setPaletteLabel(label);
            // This branch has to return before the tool tip and image are read, because its row
            // holds null for them.
            if (!entry.image) {
                // The find field: its own size, whatever the window's width.
                QWidget *view = _carnet._list->searchView();
                item->setView(view);
                if (view) {
                    // Equal minimum and maximum sizes fix the field's size. Without a view there
                    // is nothing to measure, and the item keeps its own limits.
                    item->setMinSize(view->size());
                    item->setMaxSize(view->size());
                }
                return item;
            }
            item->setToolTip(Strings::localized(entry.tipKey, entry.tipTable, "error !"));
            item->setImageNamed(QLatin1String(entry.image));
            // The action is chosen here by identifier, but what it acts on is looked up when it
            // runs.
            item->setAction(actionFor(identifier));
            return item;
        }
        return nullptr;
    }

    QStringList toolbarAllowedItemIdentifiers(Toolbar *toolbar) override
    {
        // Only the list toolbar is tested by name; any other toolbar gets the edit set below.
        if (toolbar->identifier() == u"tableViewToolbar")
            return {QStringLiteral("addDive"), QStringLiteral("deleteDive"), QStringLiteral("profil"),
                    QStringLiteral("profilData"), QStringLiteral("importUDCF"), QStringLiteral("importUDDF"),
                    QStringLiteral("synthese"), QStringLiteral("statistics"), Toolbar::spaceItemIdentifier(),
                    Toolbar::flexibleSpaceItemIdentifier(), Toolbar::separatorItemIdentifier(),
                    Toolbar::customizeItemIdentifier(), QStringLiteral("rechercher")};
        return {QStringLiteral("addDiveToList"), QStringLiteral("blankFields"), QStringLiteral("profil"),
                QStringLiteral("profilData"), Toolbar::spaceItemIdentifier(), Toolbar::flexibleSpaceItemIdentifier(),
                Toolbar::separatorItemIdentifier(), Toolbar::customizeItemIdentifier()};
    }

    QStringList toolbarDefaultItemIdentifiers(Toolbar *toolbar) override
    {
        // The flexible space comes just before the find field, which pushes the field to the far
        // end of the bar.
        if (toolbar->identifier() == u"tableViewToolbar")
            return {QStringLiteral("addDive"), QStringLiteral("deleteDive"), QStringLiteral("profil"),
                    QStringLiteral("profilData"), QStringLiteral("importUDCF"), QStringLiteral("importUDDF"),
                    QStringLiteral("synthese"), QStringLiteral("statistics"), Toolbar::separatorItemIdentifier(),
                    Toolbar::customizeItemIdentifier(), Toolbar::flexibleSpaceItemIdentifier(),
                    QStringLiteral("rechercher")};
        // The two imports are in the edit toolbar's default set although the palette does not offer them.
        return {QStringLiteral("addDiveToList"), QStringLiteral("blankFields"), QStringLiteral("profil"),
                QStringLiteral("profilData"), QStringLiteral("importUDCF"), QStringLiteral("importUDDF"),
                Toolbar::separatorItemIdentifier(), Toolbar::customizeItemIdentifier(),
                Toolbar::flexibleSpaceItemIdentifier()};
    }

    bool validateToolbarItem(ToolbarItem *item) override
    {
        // Items outside needsADive(), such as adding, importing and finding, stay enabled in an
        // empty logbook.
        return !needsADive(item->itemIdentifier()) || !_carnet._carnet.isEmpty();
    }

private:
    std::function<void()> actionFor(const QString &identifier)
    {
        // The actions capture this plain pointer and not the delegate, and they call form() at
        // each click, so they use the form the document has at that moment.
        Carnet *c = &_carnet;
        if (identifier == u"addDive" || identifier == u"addDiveToList")
            return [c] { c->form().addDive(); };
        if (identifier == u"deleteDive")
            return [c] { c->form().deleteDive(); };
        if (identifier == u"profil")
            return [c] { c->form().profile().displayProfilWindow(); };
        if (identifier == u"blankFields")
            return [c] { c->form().blankFields(); };
        if (identifier == u"profilData")
            return [c] { c->form().profile().profilInfo(); };
        // The imports, the synthesis card and the statistics are the reports'.
        return [c, identifier] { c->runReportsItem(identifier); };
    }

    Carnet &_carnet;
};

void Carnet::setupToolbarCarnet()
{
    // Either setup function may run first: the one that does creates the delegate and the other
    // reuses it.
    if (!_toolbarDelegate)
        _toolbarDelegate = new ToolbarCarnet(*this);
    // The delegate compares this identifier to choose the list window's item sets.
    _listToolbar = new Toolbar(QStringLiteral("tableViewToolbar"), this);
    _listToolbar->setAllowsUserCustomization(true);
    _listToolbar->setAutosavesConfiguration(true);
    _listToolbar->setDelegate(_toolbarDelegate);
    _listToolbar->attachToWindow(_tableViewWindow);
}

void Carnet::setupToolbarEdit()
{
    if (!_toolbarDelegate)
        _toolbarDelegate = new ToolbarCarnet(*this);
    // Not the name the delegate tests for, so this toolbar takes the edit sets.
    _editToolbar = new Toolbar(QStringLiteral("editWindowToolbar"), this);
    _editToolbar->setAllowsUserCustomization(true);
    _editToolbar->setAutosavesConfiguration(true);
    _editToolbar->setDelegate(_toolbarDelegate);
    _editToolbar->attachToWindow(editWindow);
}

void Carnet::runReportsItem(const QString &identifier)
{
    // Without reports the request is dropped silently, though the item or command itself may be
    // enabled.
    if (_reports)
        _reports->runToolbarItem(identifier);
}

QList<Document::RecordCommand> Carnet::recordCommands() const
{
    using C = RecordCommand;
    // PrintList is left out here and is refused by recordCommandEnabled() as well.
    return {C::Add, C::Delete, C::Erase, C::Update, C::Previous, C::Next, C::Profile, C::ProfileData,
            C::ImportUDCF, C::ImportUDDF, C::Card, C::Statistics, C::Find};
}

bool Carnet::recordCommandEnabled(RecordCommand command) const
{
    // There is no default label, so a compiler can warn when a new command is not handled here.
    // The return after the switch answers for values outside the enumeration.
    switch (command) {
    case RecordCommand::Delete:
    case RecordCommand::Profile:
    case RecordCommand::ProfileData:
    case RecordCommand::Card:
    case RecordCommand::Statistics:
        return !_carnet.isEmpty();
    // As the refresh sets the edit window's buttons.
    case RecordCommand::Previous:
        return _form->lastFigures().prevEnabled;
    case RecordCommand::Next:
        return _form->lastFigures().nextEnabled;
    case RecordCommand::Find:
        // runRecordCommand() relies on this answer, as it uses the field without testing it again.
        return _list->searchField() != nullptr;
    case RecordCommand::PrintList:
        return false;
    case RecordCommand::Add:
    case RecordCommand::Erase:
    case RecordCommand::Update:
    case RecordCommand::ImportUDCF:
    case RecordCommand::ImportUDDF:
        return true;
    }
    return false;
}

void Carnet::runRecordCommand(RecordCommand command, QWidget *)
{
    // Tested again at the moment of running, since the state may have changed after the menu was
    // last updated. It also guards the find field's pointer below.
    if (!recordCommandEnabled(command))
        return;
    switch (command) {
    case RecordCommand::Add: _form->addDive(); break;
    case RecordCommand::Delete: _form->deleteDive(); break;
    case RecordCommand::Erase: _form->blankFields(); break;
    case RecordCommand::Update: _form->updateDive(); break;
    case RecordCommand::Previous: _form->prevDive(); break;
    case RecordCommand::Next: _form->nextDive(); break;
    case RecordCommand::Profile: _form->profile().displayProfilWindow(); break;
    case RecordCommand::ProfileData: _form->profile().profilInfo(); break;
    case RecordCommand::ImportUDCF: runReportsItem(QStringLiteral("importUDCF")); break;
    case RecordCommand::ImportUDDF: runReportsItem(QStringLiteral("importUDDF")); break;
    case RecordCommand::Card: runReportsItem(QStringLiteral("synthese")); break;
    case RecordCommand::Statistics: runReportsItem(QStringLiteral("statistics")); break;
    case RecordCommand::Find:
        // The find field stands on the list window's toolbar.
        if (_tableViewWindow) {
            // The window is shown and activated before the field takes the focus, because keyboard
            // focus goes to a widget of the active window.
            _tableViewWindow->show();
            _tableViewWindow->raise();
            _tableViewWindow->activateWindow();
        }
        _list->searchField()->setFocus(Qt::ShortcutFocusReason);
        // Selecting the old search text lets the next typing replace it.
        _list->searchField()->selectAll();
        break;
    case RecordCommand::PrintList: break;
    }
}
