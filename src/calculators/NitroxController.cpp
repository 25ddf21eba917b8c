/*
 * Runs the nitrox calculations behind one controller class. Each slot reads its typed fields
 * through doubleValue, hands the numbers to NitroxFormulas and writes one line of text. The class
 * looks up the outlets of all its calculations at once, and those a window lacks stay null, which
 * the helpers accept. Most slots share one result field; the oxygen window has its own.
 */
#include "calculators/NitroxController.h"

#include "calculators/NitroxFormulas.h"

#include <QComboBox>
#include <QLineEdit>

NitroxController::NitroxController(const QString &windowFileName, QObject *parent)
    : CalculatorWindow(windowFileName, parent),
      _fracO2Field(outlet<QLineEdit>("fracO2Field")),
      _ppO2PopUp(outlet<QComboBox>("ppO2PopUp")),
      _resultatField(outlet<QLineEdit>("resultatField")),
      _profondeurMaxField(outlet<QLineEdit>("profondeurMaxField")),
      _profondeurField(outlet<QLineEdit>("profondeurField")),
      _winMinPpO2(outlet<QLineEdit>("winMinPpO2")),
      _winFO2(outlet<QLineEdit>("winFO2")),
      _winResult(outlet<QLineEdit>("winResult")),
      _pressionInitialeField(outlet<QLineEdit>("pressionInitialeField")),
      _pressionFinaleField(outlet<QLineEdit>("pressionFinaleField")),
      _fracO2InitialeField(outlet<QLineEdit>("fracO2InitialeField")),
      _fracO2FinaleField(outlet<QLineEdit>("fracO2FinaleField"))
{
}

double NitroxController::selectedPpO2() const
{
    // Without a popup the index is -1, as Qt reports for an empty selection, so both cases take
    // the same path in ppO2ForPopupIndex.
    return NitroxFormulas::ppO2ForPopupIndex(_ppO2PopUp ? _ppO2PopUp->currentIndex() : -1);
}

void NitroxController::profMax()
{
    const double mod = NitroxFormulas::mod(doubleValue(_fracO2Field), selectedPpO2());
    // This wording is fixed here, while bestMix takes its pattern from the "Nitrox" table.
    setStringValue(_resultatField, TextFormat::format(QStringLiteral("MOD : %.1f m"), {mod}));
}

void NitroxController::bestMix()
{
    const double best = NitroxFormulas::bestMix(doubleValue(_profondeurMaxField), selectedPpO2());
    setStringValue(_resultatField, localizedFormat("Best Mix", "Nitrox", {best}));
}

void NitroxController::profEquivalente()
{
    const double ead = NitroxFormulas::ead(doubleValue(_fracO2Field), doubleValue(_profondeurField));
    setStringValue(_resultatField, TextFormat::format(QStringLiteral("EAD : %.1f m"), {ead}));
}

void NitroxController::oxygenWindow()
{
    const auto w = NitroxFormulas::oxygenWindow(doubleValue(_winFO2), doubleValue(_winMinPpO2));
    // The pattern receives greatest, least and best depth in this order, and translations have to
    // fit it.
    setStringValue(_winResult,
                   localizedFormat("Oxygen window", "Nitrox", {w.maxDepthMetres, w.minDepthMetres, w.bestDepthMetres}));
}

void NitroxController::blendNitrox()
{
    // Both pressures come first, then both fractions, each initial before final; being doubles,
    // they could be swapped without a compile error.
    const auto b = NitroxFormulas::blend(doubleValue(_pressionInitialeField), doubleValue(_pressionFinaleField),
                                         doubleValue(_fracO2InitialeField), doubleValue(_fracO2FinaleField));
    setStringValue(_resultatField, localizedFormat("Oxygen to transfer", "Nitrox", {b.oxygenToAddBar, b.addedO2Percent}));
}
