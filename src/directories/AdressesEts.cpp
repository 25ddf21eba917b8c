// Firm directory: life, names, the window files "Entreprises" and the toolbars' own choices.
#include "directories/AdressesEts.h"

#include "directories/EntreprisesLayout.h"
#include "settings/ReferenceLists.h"

#include "ui_Entreprises.h"
#include "ui_EntreprisesCard.h"
#include "ui_EntreprisesEdit.h"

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
    // No toolbar saves: the menu does.
    d.listOffersSave = false;
    d.printNeedsRecords = true;
    d.openingShowsLast = false;
    return d;
}

RegisterDocument::CardFrame AdressesEts::cardFrame() const
{
    // Thirty hyphens before each firm, none after the last: the footer follows the last update date.
    CardFrame frame;
    frame.separator = QStringLiteral("\r------------------------------\r");
    frame.afterLast = false;
    return frame;
}

std::span<const RegisterDocument::ReferenceCombo> AdressesEts::referenceCombos() const
{
    static const ReferenceCombo combos[] = {{"activiteField", ReferenceLists::tableauDesActivites}};
    return combos;
}

void AdressesEts::loadWindowFiles(Windows &w)
{
    w.list = setUpWindowFile<QMainWindow>(_ui);
    w.table = _ui->_entreprisesTableView;

    w.edit = setUpWindowFile<QMainWindow>(_editUi);
    _editUi->miseAJourField->setDateValue(QDateTime());

    w.card = setUpWindowFile<QWidget>(_cardUi);
    w.cardText = _cardUi->inventaireField;
}

AttributedText AdressesEts::cardBlock(int row) const
{
    return row >= 0 && row < _carnetAdressesEts.size() ? firmBlock(_carnetAdressesEts[row]) : AttributedText();
}
