#pragma once
// The unit converter: one tab per quantity, a radio group naming the typed unit.

#include "calculators/CalculatorWindow.h"

class QLineEdit;
class RadioGroup;
class QTabWidget;

class PhysiqueController : public CalculatorWindow {
    Q_OBJECT
public:
    explicit PhysiqueController(const QString &windowFileName, QObject *parent = nullptr);

public slots:
    void convertir();

private:
    // The tag of the chosen cell; 0 when none is chosen, which converts from the last unit.
    static int typedUnit(const RadioGroup *matrix);
    // Written through the field's own number format (its "decimals"), in the C locale.
    static void setDoubleValue(QLineEdit *field, double value);

    QTabWidget *_conversionsTabView;
    RadioGroup *_choixPressionMatrix;
    RadioGroup *_choixVolumeMatrix;
    RadioGroup *_choixLongueurMatrix;
    RadioGroup *_choixMasseMatrix;
    RadioGroup *_choixTemperatureMatrix;
    QLineEdit *_barField;
    QLineEdit *_psiField;
    QLineEdit *_litresField;
    QLineEdit *_cubicFeetUSField;
    QLineEdit *_cubicInchesUSField;
    QLineEdit *_metresField;
    QLineEdit *_feetField;
    QLineEdit *_kilogrammeField;
    QLineEdit *_livreUSField;
    QLineEdit *_celsiusField;
    QLineEdit *_farenheitField;
    QLineEdit *_kelvinField;
};
