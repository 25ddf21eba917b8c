/*
 * Each action reads percentages, metres or bar from its window's fields, passes them to
 * TrimixFormulas and replaces the text of the one result field with a localized sentence.
 */
#include "calculators/TrimixController.h"

#include "calculators/TrimixFormulas.h"
#include "platform/Strings.h"

#include <QLineEdit>

// The base class has to build the window first, because outlet() searches it for each field.
TrimixController::TrimixController(const QString &windowFileName, QObject *parent)
    : CalculatorWindow(windowFileName, parent),
      _profondeurMaxField(outlet<QLineEdit>("profondeurMaxField")),
      _fracO2TxField(outlet<QLineEdit>("fracO2TxField")),
      _fracHeTxField(outlet<QLineEdit>("fracHeTxField")),
      _resultatField(outlet<QLineEdit>("resultatField")),
      _depthTxField(outlet<QLineEdit>("depthTxField")),
      _endField(outlet<QLineEdit>("ENDField")),
      _ppO2Field(outlet<QLineEdit>("ppO2Field"))
{
}

void TrimixController::calcEAD_END()
{
    const auto r = TrimixFormulas::eadEnd(doubleValue(_fracO2TxField), doubleValue(_fracHeTxField),
                                          doubleValue(_profondeurMaxField));
    setStringValue(_resultatField, localizedFormat("EAD END", "Trimix", {r.eadMetres, r.endMetres}));
}

void TrimixController::profMin()
{
    // Only 1 to 16 % O2 gives a depth: 10 % reaches 0.16 bar at 1.6 bar absolute, so 6 m, while 21
    // % gets the message.
    const auto depth = TrimixFormulas::profMin(doubleValue(_fracO2TxField));
    if (!depth) {
        setStringValue(_resultatField, Strings::localized("No valid datas", "Main", "error !"));
        return;
    }
    setStringValue(_resultatField, localizedFormat("Prof min", "Trimix", {*depth}));
}

void TrimixController::calcBestTx()
{
    const auto r = TrimixFormulas::bestTx(doubleValue(_depthTxField), doubleValue(_endField), doubleValue(_ppO2Field));
    // A negative helium figure is passed on unclamped.
    setStringValue(_resultatField, localizedFormat("Best Tx", "Trimix", {r.o2Percent, r.hePercent}));
}
