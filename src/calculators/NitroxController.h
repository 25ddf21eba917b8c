#pragma once
// The five Nitrox windows; each window file connects only the outlets and the action it uses.

#include "calculators/CalculatorWindow.h"

class QComboBox;
class QLineEdit;

class NitroxController : public CalculatorWindow {
    Q_OBJECT
public:
    explicit NitroxController(const QString &windowFileName, QObject *parent = nullptr);

public slots:
    void profMax();
    void bestMix();
    void profEquivalente();
    void oxygenWindow();
    void blendNitrox();

private:
    double selectedPpO2() const;

    QLineEdit *_fracO2Field;
    QComboBox *_ppO2PopUp;
    QLineEdit *_resultatField;
    QLineEdit *_profondeurMaxField;
    QLineEdit *_profondeurField;
    QLineEdit *_winMinPpO2;
    QLineEdit *_winFO2;
    QLineEdit *_winResult;
    QLineEdit *_pressionInitialeField;
    QLineEdit *_pressionFinaleField;
    QLineEdit *_fracO2InitialeField;
    QLineEdit *_fracO2FinaleField;
};
