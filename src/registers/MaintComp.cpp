// Compressor maintenance log: life, names, the window files "Compresseur" and the toolbars.
#include "registers/MaintComp.h"

#include "platform/Strings.h"
#include "platform/widgets/RadioGroup.h"
#include "registers/CompresseurCard.h"
#include "registers/CompresseurLayout.h"

#include "ui_Compresseur.h"
#include "ui_CompresseurCard.h"
#include "ui_CompresseurEdit.h"

#include <QPalette>

MaintComp::MaintComp(QObject *parent)
    : RegisterDocument(QLatin1String(Compresseur::kClassName), parent),
      _records(_tableauDesMaintenances, CompresseurLayout::keyValue())
{
}

MaintComp::~MaintComp()
{
    deleteWindows();
}

QString MaintComp::documentTypeName()
{
    return QStringLiteral("Compresseur");
}

RegisterDocument::Names MaintComp::names() const
{
    Names n{QStringLiteral("Main"),
            QStringLiteral("serviceTableViewWindowToolbar"),
            QStringLiteral("serviceEditWindowToolbar"),
            QStringLiteral("addService"),
            QStringLiteral("deleteService"),
            QStringLiteral("Inventory"),
            QStringLiteral("Compresseur")};
    n.countOneKey = QStringLiteral("One revision");
    n.countManyKey = QStringLiteral("Revisions");
    return n;
}

RegisterDocument::Deviations MaintComp::deviations() const
{
    Deviations d;
    // Add keeps the new service selected, so that what is typed next reaches it.
    d.addEndsSelected = true;
    d.deleteClearsForm = true;
    // A log read from a file opens with its first service in the form.
    d.openingShowsLast = false;
    return d;
}

QStringList MaintComp::toolbarAllowedItemIdentifiers(Toolbar *toolbar)
{
    QStringList ids = RegisterDocument::toolbarAllowedItemIdentifiers(toolbar);
    // The edit window can save too.
    if (toolbar && toolbar->identifier() == names().editToolbar && !ids.contains(u"saveDocument"_qs))
        ids.prepend(QStringLiteral("saveDocument"));
    return ids;
}

bool MaintComp::validateToolbarItem(ToolbarItem *item)
{
    if (item->itemIdentifier() == u"imprimer")
        return recordCount() > 0;
    return RegisterDocument::validateToolbarItem(item);
}

void MaintComp::loadWindowFiles(Windows &w)
{
    w.list = new QMainWindow;
    _ui = std::make_unique<Ui::Compresseur>();
    _ui->setupUi(w.list);
    w.table = _ui->_maintenancesTableView;
    w.countLine = _ui->nombreFichesField;

    w.edit = new QMainWindow;
    _editUi = std::make_unique<Ui::CompresseurEdit>();
    _editUi->setupUi(w.edit);
    w.pages = _editUi->editPages;
    w.views = {_editUi->view_1, _editUi->view_2, _editUi->view_3};
    w.previousButtons = {_editUi->prevButton_1, _editUi->prevButton_2, _editUi->prevButton_3};
    w.nextButtons = {_editUi->nextButton_1, _editUi->nextButton_2, _editUi->nextButton_3};
    _editUi->tempsField->setBlankText(QStringLiteral("--:--"));
    const auto cells = [](RadioGroup *group, std::initializer_list<const char *> keys) {
        int tag = 0;
        for (const char *key : keys)
            group->addCell(Strings::localized(key, "Compresseur", "error !"), tag++);
    };
    cells(_editUi->typeHuileMatrix, {"Form synthetic oil", "Form mineral oil"});
    cells(_editUi->operationFiltreMatrix, {"Form filter cleaning", "Form filter replacement"});
    cells(_editUi->intSoupapeMatrix, {"Form valves verification", "Form valves retarage"});

    w.card = new QWidget;
    _cardUi = std::make_unique<Ui::CompresseurCard>();
    _cardUi->setupUi(w.card);
    w.cardText = _cardUi->inventaireField;
    // The card is a page of coloured text on paper, whatever the desktop's theme.
    QPalette paper = w.cardText->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    w.cardText->setPalette(paper);
}

RegisterDocument::CardFrame MaintComp::cardFrame() const
{
    // The make and model stand between the title and the first service, with their own separator.
    CardFrame frame;
    frame.afterTitle = false;
    return frame;
}

AttributedText MaintComp::cardBlock(int row) const
{
    if (row < 0 || row >= _tableauDesMaintenances.size())
        return {};
    AttributedText block = row == 0 ? CompresseurCard::head(_tableauDesMaintenances) : AttributedText();
    block.append(CompresseurCard::block(_tableauDesMaintenances[row], row + 1));
    return block;
}
