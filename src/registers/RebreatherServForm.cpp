// Rebreather service log: the form's field table, the carry-over of the cell set-up on Add, the form states
// of the refresh and the life of each oxygen cell.
#include "registers/RebreatherServ.h"

#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/LevelIndicator.h"
#include "platform/widgets/PopUpButton.h"
#include "platform/widgets/Switch.h"
#include "registers/CellLife.h"
#include "registers/RebreatherLayout.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMainWindow>

namespace {

using K = FormControlKind;
using namespace FormCorrections;

QVariant noTime() { return QStringLiteral("--:--"); }
QVariant zeroText() { return QStringLiteral("0"); }
// The soda-lime time counts hours and minutes from midnight of a fixed day.
QVariant sodaLimeStart() { return QDateTime(QDate(2001, 1, 1), QTime(0, 0)); }
// A cell never put into service: 1 January 1900, local time.
QVariant neverInService() { return QDateTime(QDate(1900, 1, 1), QTime(0, 0)); }

// Each row ties a control's name to its kind and to a record key spelled as in RebreatherLayout's
// field table. The cell rows follow the patterns that cellName() fills in below, so names and
// patterns must change together.
const FormField kFields[] = {
    {"dateField", K::Date, "date"},
    {"rebreatherTimeField", K::Text, "rebreatherTime", nullptr, nullptr, noTime},
    {"sofnoTimeField", K::Date, "sofnoTime", nullptr, nullptr, sodaLimeStart},
    {"sofnolimeSwitch", K::Switch, "sofnolime"},
    {"disinfectionSwitch", K::Switch, "disinfection"},
    {"batterySwitch", K::Switch, "battery"},
    {"cellsSwitch", K::Switch, "cells"},
    {"nbCellsPopUp", K::Popup, "nbCells"},
    {"injectorSwitch", K::Switch, "injector"},
    {"valveSwitch", K::Switch, "valve"},
    {"oRingSwitch", K::Switch, "oRing"},
    {"electronicHeadSwitch", K::Switch, "electronicHead"},
    {"scrubberSwitch", K::Switch, "scrubber"},
    {"mpO2Switch", K::Switch, "mpO2"},
    {"mpO2ValueField", K::Text, "mpO2Value", typedFloat, numberText, zeroText},
    {"cell1Switch", K::Switch, "cell1"},
    {"cell2Switch", K::Switch, "cell2"},
    {"cell3Switch", K::Switch, "cell3"},
    {"cell4Switch", K::Switch, "cell4"},
    {"cell5Switch", K::Switch, "cell5"},
    {"typeCell1Field", K::Text, "typeCell1"},
    {"typeCell2Field", K::Text, "typeCell2"},
    {"typeCell3Field", K::Text, "typeCell3"},
    {"typeCell4Field", K::Text, "typeCell4"},
    {"typeCell5Field", K::Text, "typeCell5"},
    {"cell1_in", K::Date, "cell1_in", nullptr, nullptr, neverInService},
    {"cell2_in", K::Date, "cell2_in", nullptr, nullptr, neverInService},
    {"cell3_in", K::Date, "cell3_in", nullptr, nullptr, neverInService},
    {"cell4_in", K::Date, "cell4_in", nullptr, nullptr, neverInService},
    {"cell5_in", K::Date, "cell5_in", nullptr, nullptr, neverInService},
    {"notesField", K::Text, "notes"},
};

// Fills the cell number into a control name or a record key: "cell%1Switch" with 3 gives
// "cell3Switch".
QString cellName(const char *pattern, int cell) { return QString::fromLatin1(pattern).arg(cell); }

} // namespace

std::span<const FormField> RebreatherServ::serviceFormFields()
{
    // The span only points at the table; it stays valid because kFields lives for the whole run.
    return kFields;
}

void RebreatherServ::connectForm()
{
    // Cells count from 1 to kCells here, as in the control names.
    for (int cell = 1; cell <= kCells; ++cell) {
        // A control that is missing or of another class casts to null and is skipped.
        if (auto *s = form()->control(cellName("cell%1Switch", cell)); auto *b = qobject_cast<QAbstractButton *>(s))
            connect(b, &QAbstractButton::toggled, this, [this] { refreshForm(); });
        // A new date needs a full refresh because updateCellLife() reads the picker itself, not
        // only the stored record.
        if (auto *picker = qobject_cast<DatePicker *>(form()->control(cellName("cell%1_in", cell))))
            connect(picker, &DatePicker::dateValueChanged, this, [this] { refreshForm(); });
    }
    // This switch governs whether the nbCells popup is enabled, which refreshForm() sets.
    if (auto *s = control<Switch>("cellsSwitch"))
        connect(s, &QAbstractButton::toggled, this, [this] { refreshForm(); });
    connectDateReset("resetDateButton", "dateField");
}

// Shows the switch, type and in-service date of the last record's five cells in the form's
// controls. It reads the array at the moment of the call, so a record appended beforehand would
// itself become the source.
void RebreatherServ::carryOverOnAdd()
{
    // An empty log has nothing to carry over, and last() may not be called on an empty list.
    if (_rebreatherServicesArray.isEmpty() || !form())
        return;
    // The last element of the array: the last row of the list in its current order.
    const Rebreather &last = _rebreatherServicesArray.last();
    const KeyValue<Rebreather> &keys = RebreatherLayout::keyValue();
    for (int cell = 1; cell <= kCells; ++cell) {
        form()->show(cellName("cell%1Switch", cell), keys.value(last, cellName("cell%1", cell)));
        form()->show(cellName("typeCell%1Field", cell), keys.value(last, cellName("typeCell%1", cell)));
        form()->show(cellName("cell%1_in", cell), keys.value(last, cellName("cell%1_in", cell)));
    }
}

// Works in two stages. Visibility and the popup's state follow the switches alone and are set even
// with no record selected; the cell lives need a current record and come last.
void RebreatherServ::refreshForm()
{
    if (!form() || !editWindow())
        return;
    for (int cell = 1; cell <= kCells; ++cell) {
        // A missing switch counts as off, so that cell's date, gauge and end-of-life field are
        // hidden.
        auto *on = qobject_cast<QAbstractButton *>(form()->control(cellName("cell%1Switch", cell)));
        const bool shown = on && on->isChecked();
        // The type stays visible: a cell that is not fitted keeps its type.
        for (const char *pattern : {"cell%1_in", "cell%1Progress", "cell%1_outField"})
            if (QWidget *w = editWindow()->findChild<QWidget *>(cellName(pattern, cell)))
                w->setVisible(shown);
    }
    if (auto *count = control<PopUpButton>("nbCellsPopUp"))
        if (auto *replaced = control<Switch>("cellsSwitch"))
            count->setEnabled(replaced->isChecked());
    const int current = currentIndex();
    if (current < 0 || current >= _rebreatherServicesArray.size())
        return;   // the end-of-life fields and gauges keep what they show
    // Read once per refresh, so the five cells are reckoned with the same number of months and a
    // changed preference takes effect at the next refresh.
    const qint64 months = CellLife::monthsFromDefaults();
    for (int cell = 1; cell <= kCells; ++cell)
        updateCellLife(cell, months);
}

void RebreatherServ::updateCellLife(int cell, qint64 months)
{
    // Checked again because this method is public and can be called without refreshForm().
    const int current = currentIndex();
    if (current < 0 || current >= _rebreatherServicesArray.size() || !editWindow())
        return;
    // The same name, such as "cell2_in" for cell 2, serves as record key here and as control name
    // for the picker below.
    const QDateTime stored =
        RebreatherLayout::keyValue().value(_rebreatherServicesArray[current], cellName("cell%1_in", cell)).toDateTime();
    auto *picker = qobject_cast<DatePicker *>(form()->control(cellName("cell%1_in", cell)));
    auto *out = editWindow()->findChild<QLineEdit *>(cellName("cell%1_outField", cell));
    auto *gauge = editWindow()->findChild<LevelIndicator *>(cellName("cell%1Progress", cell));
    // All three widgets are needed before anything is written, so the end date and the gauge
    // change together or not at all.
    if (!picker || !out || !gauge)
        return;
    // Both dates are passed since the picker may show an edit that the record does not hold yet.
    const CellLife::Life life = CellLife::life(stored, picker->dateValue(), months, Clock::now());
    out->setText(Dates::format(life.endOfLife, QStringLiteral("dd/MM/yyyy")));
    // The share is on the gauge's percent scale set up in loadWindowFiles(): 80 is the warning
    // value, 100 the critical one.
    gauge->setDoubleValue(life.share);
}
