// Equipment inventory: life, names, the window files "Materiel", the toolbars' differences and the drops.
#include "registers/InvMateriel.h"

#include "platform/AttributedText.h"
#include "platform/Strings.h"
#include "platform/widgets/LevelIndicatorCell.h"
#include "platform/widgets/PopUpButton.h"
#include "registers/MaterielCard.h"
#include "registers/MaterielLayout.h"
#include "settings/ReferenceLists.h"

#include "ui_Materiel.h"
#include "ui_MaterielCard.h"
#include "ui_MaterielEdit.h"

#include <QDebug>
#include <QMimeData>

// Sets up the equipment register's three windows and tells the base class how this register
// departs from the common pattern. The constructor ties the record adapter to the item array,
// loadWindowFiles builds the list, edit and card windows and hands their parts back through
// Windows, and cardBlock later turns one row of the array into card text. The drop handlers only
// log and refuse, so they leave the array as it was.
const QString InvMateriel::MovedRowsUTI = QStringLiteral("materiel");

// _inventaireDuMatos is declared before _records in the class, so it is already constructed when
// it is passed here; keep that order.
InvMateriel::InvMateriel(QObject *parent)
    : RegisterDocument(QLatin1String(Materiel::kClassName), parent),
      _records(_inventaireDuMatos, MaterielLayout::keyValue())
{
}

InvMateriel::~InvMateriel()
{
    // The windows go first, while the Ui objects and the records are still alive; the members are
    // destroyed only after this body ends.
    deleteWindows();
}

QString InvMateriel::documentTypeName()
{
    return Strings::localized("Materiel", "Main", "error !");
}

RegisterDocument::Names InvMateriel::names() const
{
    return {QStringLiteral("Main"),
            QStringLiteral("equipTableViewWindowToolbar"),
            QStringLiteral("equipEditWindowToolbar"),
            QStringLiteral("addMatos"),
            QStringLiteral("deleteMatos"),
            QStringLiteral("Inventory"),
            QStringLiteral("Materiel")};
}

RegisterDocument::Deviations InvMateriel::deviations() const
{
    Deviations d;
    d.printNeedsRecords = true;
    d.eraseDeselects = true;
    d.deleteClearsForm = true;
    d.openingShowsLast = false;
    // A typed brand or shop reaches the record at the next update, not at the end of its editing.
    d.comboEndUpdates = false;
    return d;
}

RegisterDocument::CardFrame InvMateriel::cardFrame() const
{
    // Each record opens with the separator, in black; none closes the last one.
    return {QStringLiteral("\r\r--------------------"), true, false, TextAttributes::colored(NamedColor::Black)};
}

std::span<const RegisterDocument::ReferenceCombo> InvMateriel::referenceCombos() const
{
    // Static, because the returned span only points at the array and must stay valid after the
    // call.
    static const ReferenceCombo combos[] = {
        {"typeMatosField", ReferenceLists::tableauDesTypesMatos},
        {"marqueMatosField", ReferenceLists::tableauDesMarques},
        {"lieuAchatMatosField", ReferenceLists::tableauDesMagasins},
        {"tankMakerField", ReferenceLists::tankMakersArray},
    };
    return combos;
}

bool InvMateriel::validateDrop(const QMimeData *, int)
{
    qInfo("validate Drop 2");
    return false;
}

bool InvMateriel::acceptDrop(const QMimeData *data, int)
{
    if (data && data->hasFormat(MovedRowsUTI))
        qInfo("validate Drop 3");
    return false;
}

void InvMateriel::loadWindowFiles(Windows &w)
{
    // setUpWindowFile has to run before the next line, which reads the table through _ui; the edit
    // and card windows below follow the same order.
    w.list = setUpWindowFile<QMainWindow>(_ui);
    w.table = _ui->_matosTableView;

    w.edit = setUpWindowFile<QMainWindow>(_editUi);
    // The state popup offers the codes 0 to 6 in the list's own words.
    _editUi->equipStatePopUp->clear();
    for (int code = 0; code <= 6; ++code)
        _editUi->equipStatePopUp->addItemWithTag(MaterielCard::stateWord(code, QStringLiteral("N/A")), code);
    _editUi->resultTIVPopUp->clear();
    const char *const results[] = {"TIV result none", "TIV result good", "TIV result watch", "TIV result rejected"};
    // The tag is the position in results, so reordering the array would put another word on the
    // same tag.
    for (int tag = 0; tag < 4; ++tag)
        _editUi->resultTIVPopUp->addItemWithTag(Strings::localized(results[tag], "Materiel", "error !"), tag);
    _editUi->tempsProgress->setMinValue(0);
    _editUi->tempsProgress->setMaxValue(100);
    _editUi->tempsProgress->setWarningValue(80);
    _editUi->tempsProgress->setCriticalValue(100);
    // Eleven marks over 0 to 100 put one at every 10.
    _editUi->tempsProgress->setNumberOfTickMarks(11);

    w.card = setUpWindowFile<QWidget>(_cardUi);
    w.cardText = _cardUi->inventaireField;
}

AttributedText InvMateriel::cardBlock(int row) const
{
    // A row outside the array gives an empty text instead of an out-of-range access.
    return row >= 0 && row < _inventaireDuMatos.size() ? MaterielCard::block(_inventaireDuMatos[row])
                                                       : AttributedText();
}
