// Firm directory: life, names, the window files "Entreprises" and the toolbars' own choices.
#include "directories/AdressesEts.h"

#include "directories/EntreprisesLayout.h"
#include "settings/ReferenceLists.h"

#include "ui_Entreprises.h"
#include "ui_EntreprisesCard.h"
#include "ui_EntreprisesEdit.h"

#include <QPalette>

AdressesEts::AdressesEts(QObject *parent)
    : RegisterDocument(QLatin1String(Entreprises::kClassName), parent),
      _records(_carnetAdressesEts, EntreprisesLayout::keyValue())
{
    // Activities are loaded afresh with every firm directory, never at start-up. The list is reloaded in
    // place, so every combo box and list editor already bound to it sees the new entries.
    ReferenceLists::tableauDesActivites().reload();
}

AdressesEts::~AdressesEts()
{
    deleteWindows();
}

QString AdressesEts::documentTypeName()
{
    return QStringLiteral("Entreprises");
}

RegisterDocument::Names AdressesEts::names() const
{
    return {QStringLiteral("Main"),
            QStringLiteral("firmTableViewWindowToolbar"),
            QStringLiteral("firmEditWindowToolbar"),
            QStringLiteral("addFirm"),
            QStringLiteral("deleteFirm"),
            QStringLiteral("Inventory"),
            QStringLiteral("Entreprises")};
}

RegisterDocument::Deviations AdressesEts::deviations() const
{
    Deviations d;
    d.openingShowsLast = false;
    return d;
}

RegisterDocument::CardFrame AdressesEts::cardFrame() const
{
    // Thirty hyphens before each firm, none after the last: the footer follows the last update date.
    return {QStringLiteral("\r------------------------------\r"), true, false};
}

std::span<const RegisterDocument::ReferenceCombo> AdressesEts::referenceCombos() const
{
    static const ReferenceCombo combos[] = {{"activiteField", ReferenceLists::tableauDesActivites}};
    return combos;
}

void AdressesEts::loadWindowFiles(Windows &w)
{
    w.list = new QMainWindow;
    _ui = std::make_unique<Ui::Entreprises>();
    _ui->setupUi(w.list);
    w.table = _ui->_entreprisesTableView;
    w.countLine = _ui->nombreFichesField;

    w.edit = new QMainWindow;
    _editUi = std::make_unique<Ui::EntreprisesEdit>();
    _editUi->setupUi(w.edit);
    w.pages = _editUi->editPages;
    w.views = {_editUi->view_1, _editUi->view_2, _editUi->view_3};
    w.previousButtons = {_editUi->prevButton_1, _editUi->prevButton_2, _editUi->prevButton_3};
    w.nextButtons = {_editUi->nextButton_1, _editUi->nextButton_2, _editUi->nextButton_3};
    _editUi->miseAJourField->setDateValue(QDateTime());

    w.card = new QWidget;
    _cardUi = std::make_unique<Ui::EntreprisesCard>();
    _cardUi->setupUi(w.card);
    w.cardText = _cardUi->inventaireField;
    // The card is a page of coloured text on paper, whatever the desktop's theme.
    QPalette paper = w.cardText->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    w.cardText->setPalette(paper);
}

std::unique_ptr<ToolbarItem> AdressesEts::toolbarItemForIdentifier(Toolbar *toolbar, const QString &identifier,
                                                                   bool willBeInserted)
{
    if (identifier == u"saveDocument")
        return nullptr;
    return RegisterDocument::toolbarItemForIdentifier(toolbar, identifier, willBeInserted);
}

QStringList AdressesEts::toolbarAllowedItemIdentifiers(Toolbar *toolbar)
{
    QStringList ids = RegisterDocument::toolbarAllowedItemIdentifiers(toolbar);
    ids.removeAll(QStringLiteral("saveDocument"));
    return ids;
}

bool AdressesEts::validateToolbarItem(ToolbarItem *item)
{
    if (item->itemIdentifier() == u"imprimer")
        return recordCount() > 0;
    return RegisterDocument::validateToolbarItem(item);
}

AttributedText AdressesEts::cardBlock(int row) const
{
    return row >= 0 && row < _carnetAdressesEts.size() ? firmBlock(_carnetAdressesEts[row]) : AttributedText();
}
