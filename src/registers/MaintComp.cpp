// Compressor maintenance log: life, names, the window files "Compresseur" and the toolbars.
#include "registers/MaintComp.h"

#include "platform/Strings.h"
#include "platform/widgets/RadioGroup.h"
#include "registers/CompresseurCard.h"
#include "registers/CompresseurLayout.h"

#include "ui_Compresseur.h"
#include "ui_CompresseurCard.h"
#include "ui_CompresseurEdit.h"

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
    // The edit window can save too.
    d.editOffersSave = true;
    d.printNeedsRecords = true;
    // Add keeps the new service selected, so that what is typed next reaches it.
    d.addEndsSelected = true;
    d.deleteClearsForm = true;
    // Erase leaves no service selected: the blank form is a new service in the making, written by Add alone.
    d.eraseDeselects = true;
    // A log read from a file opens with its first service in the form.
    d.openingShowsLast = false;
    return d;
}

void MaintComp::loadWindowFiles(Windows &w)
{
    w.list = setUpWindowFile<QMainWindow>(_ui);
    w.table = _ui->_maintenancesTableView;

    w.edit = setUpWindowFile<QMainWindow>(_editUi);
    _editUi->tempsField->setBlankText(QStringLiteral("--:--"));
    const auto cells = [](RadioGroup *group, std::initializer_list<const char *> keys) {
        int tag = 0;
        for (const char *key : keys)
            group->addCell(Strings::localized(key, "Compresseur", "error !"), tag++);
    };
    cells(_editUi->typeHuileMatrix, {"Form synthetic oil", "Form mineral oil"});
    cells(_editUi->operationFiltreMatrix, {"Form filter cleaning", "Form filter replacement"});
    cells(_editUi->intSoupapeMatrix, {"Form valves verification", "Form valves retarage"});

    w.card = setUpWindowFile<QWidget>(_cardUi);
    w.cardText = _cardUi->inventaireField;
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
