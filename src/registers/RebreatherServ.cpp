// Rebreather service log: life, names, the window files "Rebreather" and the toolbars.
#include "registers/RebreatherServ.h"

#include "platform/Strings.h"
#include "platform/widgets/LevelIndicator.h"
#include "registers/CellLife.h"
#include "registers/RebreatherCard.h"
#include "registers/RebreatherLayout.h"

#include "ui_Rebreather.h"
#include "ui_RebreatherCard.h"
#include "ui_RebreatherEdit.h"


RebreatherServ::RebreatherServ(QObject *parent)
    : RegisterDocument(QLatin1String(Rebreather::kClassName), parent),
      _records(_rebreatherServicesArray, RebreatherLayout::keyValue())
{
}

RebreatherServ::~RebreatherServ()
{
    deleteWindows();
}

QString RebreatherServ::documentTypeName()
{
    return Strings::localized("Rebreather", "Main", "error !");
}

RegisterDocument::Names RebreatherServ::names() const
{
    Names n{QStringLiteral("Main"),
            QStringLiteral("rebreatherTableViewWindowToolbar"),
            QStringLiteral("rebreatherEditWindowToolbar"),
            QStringLiteral("addRebreatherService"),
            QStringLiteral("deleteRebreatherService"),
            QStringLiteral("Inventory"),
            QStringLiteral("Rebreather")};
    n.countOneKey = QStringLiteral("One intervention");
    n.countManyKey = QStringLiteral("Interventions");
    return n;
}

RegisterDocument::Deviations RebreatherServ::deviations() const
{
    Deviations d;
    d.printNeedsRecords = true;
    d.addEndsSelected = true;
    d.deleteClearsForm = true;
    // Erase leaves no service selected: the blank form is a new service in the making, written by Add alone.
    d.eraseDeselects = true;
    // A log read from a file opens with its first intervention in the form.
    d.openingShowsLast = false;
    return d;
}

void RebreatherServ::loadWindowFiles(Windows &w)
{
    w.list = setUpWindowFile<QMainWindow>(_ui);
    w.table = _ui->_rebreatherTableView;

    w.edit = setUpWindowFile<QMainWindow>(_editUi);
    _editUi->sofnoTimeField->setBlankText(QStringLiteral("--:--"));
    _editUi->dateField->setBlankText(QStringLiteral("--/--/---- --:--"));
    // The share used, in percent: a cell past its end of life fills the gauge, which turns red from 100.
    for (LevelIndicator *gauge : {_editUi->cell1Progress, _editUi->cell2Progress, _editUi->cell3Progress,
                                  _editUi->cell4Progress, _editUi->cell5Progress}) {
        gauge->setMinValue(0);
        gauge->setMaxValue(110);
        gauge->setWarningValue(80);
        gauge->setCriticalValue(100);
        gauge->setNumberOfTickMarks(12);
    }

    w.card = setUpWindowFile<QWidget>(_cardUi);
    w.cardText = _cardUi->inventaireField;
}

RegisterDocument::CardFrame RebreatherServ::cardFrame() const
{
    // The cells section stands between the title and the first intervention; the separator is the log's own.
    CardFrame frame;
    frame.separator = RebreatherCard::separator();
    frame.afterTitle = false;
    return frame;
}

AttributedText RebreatherServ::cardBlock(int row) const
{
    if (row < 0 || row >= _rebreatherServicesArray.size())
        return {};
    AttributedText block;
    if (row == 0) {
        // "cell life" is read at every build of the card.
        block.append(RebreatherCard::cells(_rebreatherServicesArray.last(), CellLife::monthsFromDefaults()));
        block.append(RebreatherCard::separator());
    }
    block.append(RebreatherCard::block(_rebreatherServicesArray[row]));
    return block;
}
