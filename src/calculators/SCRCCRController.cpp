/*
 * Runs the rebreather calculations: each calc slot reads its input fields, calls
 * RebreatherFormulas and writes localized text into a result field. The two semi-closed
 * calculations also fill a table of eleven rows, one for each entry of kConsumptions, and colour
 * the rows by a limit. The outlets are looked up once, in the constructor, and nothing but the
 * fields themselves carries over from one calculation to the next, so the slots can run in any
 * order.
 */
#include "calculators/SCRCCRController.h"

#include "platform/Strings.h"

#include <QColor>
#include <QLineEdit>

SCRCCRController::SCRCCRController(const QString &windowFileName, QObject *parent)
    : CalculatorWindow(windowFileName, parent),
      _sodaWeightField(outlet<QLineEdit>("sodaWeightField")),
      _sodaCapacityField(outlet<QLineEdit>("sodaCapacityField")),
      _metabolicProductionField(outlet<QLineEdit>("metabolicProductionField")),
      _sodaTimeField(outlet<QLineEdit>("sodaTimeField")),
      _depthCcrTxField(outlet<QLineEdit>("depthCCR_TxField")),
      _endCcrTxField(outlet<QLineEdit>("ENDCCR_TxField")),
      _ccrBestTxField(outlet<QLineEdit>("CCR_BestTxField")),
      _ppO2FlushCcrTxField(outlet<QLineEdit>("PpO2FlushCCR_TxField")),
      _loopPpO2Field(outlet<QLineEdit>("loopPpO2Field")),
      _loopMaxDepthField(outlet<QLineEdit>("loopMaxDepthField")),
      _loopFracO2Field(outlet<QLineEdit>("loopFracO2Field")),
      _brEanxField(outlet<QLineEdit>("brEanxField")),
      _brFlowField(outlet<QLineEdit>("brFlowField")),
      _brMetabolicField(outlet<QLineEdit>("brMetabolicField")),
      _breathedFracO2Field(outlet<QLineEdit>("breathedFracO2Field")),
      _idEanxField(outlet<QLineEdit>("idEanxField")),
      _idMetabolicField(outlet<QLineEdit>("idMetabolicField")),
      _idRealFracO2Field(outlet<QLineEdit>("idRealFracO2Field")),
      _idealFlowField(outlet<QLineEdit>("idealFlowField")),
      _cFields(tableRows('c')),
      _dFields(tableRows('d'))
{
}

// Builds the outlet names from the row index: i + 8, padded to two digits, turns index 0 with
// prefix 'c' into "c08Field" and index 10 into "c18Field". The number is ten times the consumption
// at the same index of kConsumptions, so a change to that array's values or length must be matched
// here and in the window file's names.
SCRCCRController::TableRows SCRCCRController::tableRows(char prefix) const
{
    TableRows rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QByteArray name = prefix + QByteArray::number(qulonglong(i + 8)).rightJustified(2, '0') + "Field";
        rows[i] = outlet<QLineEdit>(name.constData());
    }
    return rows;
}

// A NaN row keeps the colour of the previous calculation. Rows within the limit are ordinary text.
void SCRCCRController::colourRow(QLineEdit *field, std::optional<bool> red)
{
    if (!red)
        return;
    // Both branches set a colour, since a row turned red by an earlier calculation would otherwise
    // stay red.
    if (*red)
        setTextColor(field, QColor(255, 0, 0));
    else
        setOrdinaryTextColor(field);
}

void SCRCCRController::calcSodaTime()
{
    const auto t = RebreatherFormulas::sodaTime(doubleValue(_sodaWeightField), doubleValue(_sodaCapacityField),
                                                doubleValue(_metabolicProductionField));
    // No or near-zero production gives no hours and minutes to show.
    if (!t) {
        setStringValue(_sodaTimeField, Strings::localized("No valid datas", "Main", "error !"));
        return;
    }
    setStringValue(_sodaTimeField, localizedFormat("Soda time", "Rebreather", {t->hours, t->minutes}));
}

void SCRCCRController::calcCCRBestTx()
{
    const auto r = RebreatherFormulas::ccrBestTx(doubleValue(_depthCcrTxField), doubleValue(_endCcrTxField));
    setStringValue(_ccrBestTxField, localizedFormat("Best CCR Trimix", "Rebreather", {r.o2Percent, r.hePercent}));
}

void SCRCCRController::calcLoopFlush()
{
    const double o2 = RebreatherFormulas::loopFlushO2Percent(doubleValue(_loopPpO2Field), doubleValue(_loopMaxDepthField));
    setStringValue(_loopFracO2Field, localizedFormat("FracO2 loop flush", "Rebreather", {o2}));
}

// The single result uses the typed consumption; the table ignores it and runs through the fixed
// ones with the same supply and flow. With 50 % supply and a flow of 10, the 0.8 row gives (5 -
// 0.8) / 9.2, about 45.7 %, and the 1.8 row (5 - 1.8) / 8.2, about 39.0 %.
void SCRCCRController::calcBreathedFracO2()
{
    const double supply = doubleValue(_brEanxField);
    const double flow = doubleValue(_brFlowField);
    const double breathed = RebreatherFormulas::breathedO2Percent(supply, flow, doubleValue(_brMetabolicField));
    setStringValue(_breathedFracO2Field, localizedFormat("Breathed frac", "Rebreather", {breathed}));
    for (std::size_t i = 0; i < _cFields.size(); ++i) {
        const double consumption = RebreatherFormulas::kConsumptions[i];
        const double value = RebreatherFormulas::breathedO2Percent(supply, flow, consumption);
        setStringValue(_cFields[i], localizedFormat("Table breathed frac", "Rebreather", {consumption, value}));
        colourRow(_cFields[i], RebreatherFormulas::breathedRowIsLow(value));
    }
}

void SCRCCRController::calcIdealFlow()
{
    const double supply = doubleValue(_idEanxField);
    const double wanted = doubleValue(_idRealFracO2Field);
    const double flow = RebreatherFormulas::idealFlow(supply, doubleValue(_idMetabolicField), wanted);
    setStringValue(_idealFlowField, localizedFormat("Ideal flow", "Rebreather", {flow}));
    for (std::size_t i = 0; i < _dFields.size(); ++i) {
        const double consumption = RebreatherFormulas::kConsumptions[i];
        const double rowFlow = RebreatherFormulas::idealFlowRow(supply, consumption, wanted);
        setStringValue(_dFields[i], localizedFormat("Table flow", "Rebreather", {consumption, rowFlow}));
        colourRow(_dFields[i], RebreatherFormulas::flowRowIsOutOfRange(rowFlow));
    }
}
