#pragma once
// The unit converter: one tab per quantity, a radio group naming the typed unit.

#include "calculators/CalculatorWindow.h"

class QGroupBox;
class QLineEdit;
class QTabWidget;

class PhysiqueController : public CalculatorWindow {
    Q_OBJECT
public:
    explicit PhysiqueController(const QString &windowFileName, QObject *parent = nullptr);

public slots:
    void convertir();

private:
    // The tag of the checked cell; 0 when none is checked, which converts from the last unit.
    static int selectedTag(const QGroupBox *matrix);
    // Written through the field's own number format (its "decimals"), in the C locale.
    static void setDoubleValue(QLineEdit *field, double value);

    QTabWidget *_conversionsTabView;
    QGroupBox *_choixPressionMatrix;
    QGroupBox *_choixVolumeMatrix;
    QGroupBox *_choixLongueurMatrix;
    QGroupBox *_choixMasseMatrix;
    QGroupBox *_choixTemperatureMatrix;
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
