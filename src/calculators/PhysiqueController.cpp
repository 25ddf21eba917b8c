/*
 * Converts the figure typed in one unit into the other units of the same quantity, for the tab on
 * show. The constructor ties each field to its tab's radio group, so that typing selects that
 * field's cell; convertir() then reads the selected tag, takes the number from the matching field
 * and writes the results into the tab's other fields. The radio group is thus the only record of
 * which field is the source. The arithmetic lies in UnitConversions, and setDoubleValue() settles
 * how many decimals are shown.
 */
#include "calculators/PhysiqueController.h"

#include "calculators/UnitConversions.h"
#include "platform/Numbers.h"
#include "platform/widgets/RadioGroup.h"

#include <QLineEdit>
#include <QTabWidget>

using namespace UnitConversions;

PhysiqueController::PhysiqueController(const QString &windowFileName, QObject *parent)
    : CalculatorWindow(windowFileName, parent),
      _conversionsTabView(outlet<QTabWidget>("conversionsTabView")),
      _choixPressionMatrix(outlet<RadioGroup>("choixPressionMatrix")),
      _choixVolumeMatrix(outlet<RadioGroup>("choixVolumeMatrix")),
      _choixLongueurMatrix(outlet<RadioGroup>("choixLongueurMatrix")),
      _choixMasseMatrix(outlet<RadioGroup>("choixMasseMatrix")),
      _choixTemperatureMatrix(outlet<RadioGroup>("choixTemperatureMatrix")),
      _barField(outlet<QLineEdit>("barField")),
      _psiField(outlet<QLineEdit>("psiField")),
      _litresField(outlet<QLineEdit>("litresField")),
      _cubicFeetUSField(outlet<QLineEdit>("cubicFeetUSField")),
      _cubicInchesUSField(outlet<QLineEdit>("cubicInchesUSField")),
      _metresField(outlet<QLineEdit>("metresField")),
      _feetField(outlet<QLineEdit>("feetField")),
      _kilogrammeField(outlet<QLineEdit>("kilogrammeField")),
      _livreUSField(outlet<QLineEdit>("livreUSField")),
      _celsiusField(outlet<QLineEdit>("celsiusField")),
      _farenheitField(outlet<QLineEdit>("farenheitField")),
      _kelvinField(outlet<QLineEdit>("kelvinField"))
{
    // Typing into a unit's field makes it the typed unit: converting from another, still empty,
    // field would write its 0 over the figure just typed.
    const struct {
        RadioGroup *matrix;
        // A field's position here becomes the index passed to selectCellAtIndex(), so the fields
        // must stand in the order of the group's cells. convertir() in turn expects tag 1 for the
        // first field and, where there are three units, tag 2 for the second: field order, cells
        // and tags have to change together.
        std::initializer_list<QLineEdit *> fields;
    } tabs[] = {
        {_choixPressionMatrix, {_barField, _psiField}},
        {_choixVolumeMatrix, {_litresField, _cubicFeetUSField, _cubicInchesUSField}},
        {_choixLongueurMatrix, {_metresField, _feetField}},
        {_choixMasseMatrix, {_kilogrammeField, _livreUSField}},
        {_choixTemperatureMatrix, {_celsiusField, _farenheitField, _kelvinField}},
    };
    for (const auto &tab : tabs) {
        int cell = 0;
        for (QLineEdit *field : tab.fields) {
            // textEdited is emitted for the user's typing but not for setText(), so a field filled
            // by code does not become the typed unit. The group is also the connection's context,
            // which ends the connection when the group is destroyed. The lambda copies pointer and
            // index because both locals are gone by the time it runs.
            if (field && tab.matrix)
                connect(field, &QLineEdit::textEdited, tab.matrix,
                        [matrix = tab.matrix, cell] { matrix->selectCellAtIndex(cell); });
            // Counted even when a field is absent, so that the fields after it keep their own
            // cells.
            ++cell;
        }
    }
}

int PhysiqueController::typedUnit(const RadioGroup *matrix)
{
    return matrix ? matrix->selectedTag() : 0;
}

void PhysiqueController::setDoubleValue(QLineEdit *field, double value)
{
    if (!field)
        return;
    bool hasDecimals = false;
    // A "decimals" property of 2 yields the format "%.2f"; when the property is missing or is no
    // integer, hasDecimals ends up false and Numbers::description() makes the text.
    const int decimals = field->property("decimals").toInt(&hasDecimals);
    setStringValue(field, hasDecimals ? Numbers::formatDouble(QStringLiteral("%.%1f").arg(decimals), value)
                                      : Numbers::description(value));
}

// Tabs are told apart by the page's object name, so they may be reordered but not renamed; without
// a tab view or a current page the name is empty and nothing is converted. With 200 in the bar
// field and tag 1, the psi field gets 200 × 14.50377 = 2900.754, before formatting.
void PhysiqueController::convertir()
{
    const QWidget *page = _conversionsTabView ? _conversionsTabView->currentWidget() : nullptr;
    const QString tab = page ? page->objectName() : QString();
    if (tab == QLatin1String("pression")) {
        if (typedUnit(_choixPressionMatrix) == 1)
            setDoubleValue(_psiField, psiFromBar(doubleValue(_barField)));
        else
            setDoubleValue(_barField, barFromPsi(doubleValue(_psiField)));
    } else if (tab == QLatin1String("volume")) {
        const int tag = typedUnit(_choixVolumeMatrix);
        if (tag == 1) {
            const Volume v = fromLitres(doubleValue(_litresField));
            setDoubleValue(_cubicFeetUSField, v.cubicFeet);
            setDoubleValue(_cubicInchesUSField, v.cubicInches);
        } else if (tag == 2) {
            const Volume v = fromCubicFeet(doubleValue(_cubicFeetUSField));
            setDoubleValue(_litresField, v.litres);
            setDoubleValue(_cubicInchesUSField, v.cubicInches);
        } else {
            const Volume v = fromCubicInches(doubleValue(_cubicInchesUSField));
            setDoubleValue(_litresField, v.litres);
            setDoubleValue(_cubicFeetUSField, v.cubicFeet);
        }
    } else if (tab == QLatin1String("longueur")) {
        if (typedUnit(_choixLongueurMatrix) == 1)
            setDoubleValue(_feetField, feetFromMetres(doubleValue(_metresField)));
        else
            setDoubleValue(_metresField, metresFromFeet(doubleValue(_feetField)));
    } else if (tab == QLatin1String("masse")) {
        if (typedUnit(_choixMasseMatrix) == 1)
            setDoubleValue(_livreUSField, poundsFromKilograms(doubleValue(_kilogrammeField)));
        else
            setDoubleValue(_kilogrammeField, kilogramsFromPounds(doubleValue(_livreUSField)));
    } else if (tab == QLatin1String("temperature")) {
        const int tag = typedUnit(_choixTemperatureMatrix);
        if (tag == 1) {
            const Temperature t = fromCelsius(doubleValue(_celsiusField));
            setDoubleValue(_farenheitField, t.fahrenheit);
            setDoubleValue(_kelvinField, t.kelvin);
        } else if (tag == 2) {
            const Temperature t = fromFahrenheit(doubleValue(_farenheitField));
            setDoubleValue(_celsiusField, t.celsius);
            setDoubleValue(_kelvinField, t.kelvin);
        } else {
            const Temperature t = fromKelvin(doubleValue(_kelvinField));
            setDoubleValue(_celsiusField, t.celsius);
            setDoubleValue(_farenheitField, t.fahrenheit);
        }
    }
}
