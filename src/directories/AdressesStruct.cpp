// Structure directory: life, names, the window files "Structures" and the toolbars' own choices.
#include "directories/AdressesStruct.h"

#include "directories/StructuresLayout.h"

#include "ui_Structures.h"
#include "ui_StructuresCard.h"
#include "ui_StructuresEdit.h"

#include <QPalette>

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
    d.openingShowsLast = false;
    d.eraseDeselects = true;
    return d;
}

RegisterDocument::CardFrame AdressesStruct::cardFrame() const
{
    // No separator after the title; thirty hyphens after every structure, the last one included.
    return {QStringLiteral("\r------------------------------\r"), false, true};
}

void AdressesStruct::loadWindowFiles(Windows &w)
{
    w.list = new QMainWindow;
    _ui = std::make_unique<Ui::Structures>();
    _ui->setupUi(w.list);
    w.table = _ui->_structuresTableView;
    w.countLine = _ui->nombreFichesField;

    w.edit = new QMainWindow;
    _editUi = std::make_unique<Ui::StructuresEdit>();
    _editUi->setupUi(w.edit);
    w.pages = _editUi->editPages;
    w.views = {_editUi->view_1, _editUi->view_2, _editUi->view_3, _editUi->view_4};
    w.previousButtons = {_editUi->prevButton_1, _editUi->prevButton_2, _editUi->prevButton_3, _editUi->prevButton_4};
    w.nextButtons = {_editUi->nextButton_1, _editUi->nextButton_2, _editUi->nextButton_3, _editUi->nextButton_4};
    _editUi->miseAJourField->setDateValue(QDateTime());

    w.card = new QWidget;
    _cardUi = std::make_unique<Ui::StructuresCard>();
    _cardUi->setupUi(w.card);
    w.cardText = _cardUi->inventaireField;
    // The card is a page of coloured text on paper, whatever the desktop's theme.
    QPalette paper = w.cardText->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    w.cardText->setPalette(paper);
}

QStringList AdressesStruct::toolbarAllowedItemIdentifiers(Toolbar *toolbar)
{
    QStringList ids = RegisterDocument::toolbarAllowedItemIdentifiers(toolbar);
    // The edit toolbar starts with a save item: its palette offers it too, so a removed one can be put back.
    if (!ids.contains(QStringLiteral("saveDocument")))
        ids.prepend(QStringLiteral("saveDocument"));
    return ids;
}

QStringList AdressesStruct::toolbarDefaultItemIdentifiers(Toolbar *toolbar)
{
    return toolbarAllowedItemIdentifiers(toolbar);
}

bool AdressesStruct::validateToolbarItem(ToolbarItem *item)
{
    if (item->itemIdentifier() == u"imprimer")
        return recordCount() > 0;
    return RegisterDocument::validateToolbarItem(item);
}

AttributedText AdressesStruct::cardBlock(int row) const
{
    return row >= 0 && row < _carnetAdressesStruct.size() ? structureBlock(_carnetAdressesStruct[row])
                                                          : AttributedText();
}
