// Wreck directory: life, names and the window files "Epaves".
#include "directories/RepEpaves.h"

#include "directories/EpavesCard.h"
#include "directories/EpavesLayout.h"
#include "settings/ReferenceLists.h"

#include "ui_Epaves.h"
#include "ui_EpavesCard.h"
#include "ui_EpavesEdit.h"

#include <QImage>

// _repertoireDesEpaves is declared before _records, so the list is already constructed when it is
// handed over. Keep that order in the header.
RepEpaves::RepEpaves(QObject *parent)
    : RegisterDocument(QLatin1String(Epaves::kClassName), parent), _records(_repertoireDesEpaves, EpavesLayout::keyValue())
{
}

RepEpaves::~RepEpaves()
{
    // Must run in this body: the records and the three window file objects still exist here, but
    // are gone by the time the base destructor runs.
    deleteWindows();
}

QString RepEpaves::documentTypeName()
{
    return QStringLiteral("Epaves");
}

RegisterDocument::Names RepEpaves::names() const
{
    // The values are matched by position, so their order must follow the members of Names.
    return {QStringLiteral("Epaves"),
            QStringLiteral("wreckTableViewWindowToolbar"),
            QStringLiteral("wreckEditWindowToolbar"),
            QStringLiteral("addWreck"),
            QStringLiteral("deleteWreck"),
            QStringLiteral("Wrecks"),
            QStringLiteral("Epaves")};
}

std::span<const RegisterDocument::ReferenceCombo> RepEpaves::referenceCombos() const
{
    // Static because the returned span only points at the rows; a local array would be gone after
    // the return.
    static const ReferenceCombo combos[] = {
        {"typeEpaveField", ReferenceLists::tableauDesTypesEpaves},
        {"causeNaufrageEpaveField", ReferenceLists::tableauDesCausesNaufrages},
    };
    return combos;
}

void RepEpaves::loadWindowFiles(Windows &w)
{
    // Each setUpWindowFile() call comes before the lines that use its pointer, which is empty
    // until then.
    w.list = setUpWindowFile<QMainWindow>(_ui);
    w.table = _ui->_epavesTableView;

    w.edit = setUpWindowFile<QMainWindow>(_editUi);
    _editUi->photoEpaveView->setPlaceholder(QImage(QStringLiteral(":/images/noPhoto.png")));
    _editUi->dateVisiteField->setDateValue(QDateTime());
    _editUi->miseAJourField->setDateValue(QDateTime());

    w.card = setUpWindowFile<QWidget>(_cardUi);
    w.cardText = _cardUi->repertoireField;
}

AttributedText RepEpaves::cardBlock(int row) const
{
    // A row outside the list, such as -1, gives an empty text instead of reading past the records.
    return row >= 0 && row < _repertoireDesEpaves.size() ? EpavesCard::block(_repertoireDesEpaves[row])
                                                         : AttributedText();
}
