// Structure directory: life, names, the window files "Structures" and the toolbars' own choices.
#include "directories/AdressesStruct.h"

#include "directories/StructuresLayout.h"

#include "ui_Structures.h"
#include "ui_StructuresCard.h"
#include "ui_StructuresEdit.h"

AdressesStruct::AdressesStruct(QObject *parent)
    : RegisterDocument(QLatin1String(Structures::kClassName), parent),
      _records(_carnetAdressesStruct, StructuresLayout::keyValue())
{
}

AdressesStruct::~AdressesStruct()
{
    deleteWindows();
}

QString AdressesStruct::documentTypeName()
{
    return QStringLiteral("Structures");
}

RegisterDocument::Names AdressesStruct::names() const
{
    return {QStringLiteral("Main"),
            QStringLiteral("structTableViewWindowToolbar"),
            QStringLiteral("structEditWindowToolbar"),
            QStringLiteral("addStructure"),
            QStringLiteral("deleteStructure"),
            QStringLiteral("Inventory"),
            QStringLiteral("Structures")};
}

RegisterDocument::Deviations AdressesStruct::deviations() const
{
    Deviations d;
    // The edit toolbar starts with a save item: its palette offers it too, so a removed one can be put back.
    d.editOffersSave = true;
    d.printNeedsRecords = true;
    d.openingShowsLast = false;
    d.eraseDeselects = true;
    return d;
}

RegisterDocument::CardFrame AdressesStruct::cardFrame() const
{
    // No separator after the title; thirty hyphens after every structure, the last one included.
    CardFrame frame;
    frame.separator = QStringLiteral("\r------------------------------\r");
    frame.afterTitle = false;
    return frame;
}

void AdressesStruct::loadWindowFiles(Windows &w)
{
    w.list = setUpWindowFile<QMainWindow>(_ui);
    w.table = _ui->_structuresTableView;

    w.edit = setUpWindowFile<QMainWindow>(_editUi);
    _editUi->miseAJourField->setDateValue(QDateTime());

    w.card = setUpWindowFile<QWidget>(_cardUi);
    w.cardText = _cardUi->inventaireField;
}

AttributedText AdressesStruct::cardBlock(int row) const
{
    return row >= 0 && row < _carnetAdressesStruct.size() ? structureBlock(_carnetAdressesStruct[row])
                                                          : AttributedText();
}
