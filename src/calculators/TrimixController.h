/*
 * One controller class serves several window files, so an action may rely only on the fields its
 * own window has.
 */
#pragma once
// The three Trimix windows.

#include "calculators/CalculatorWindow.h"

class QLineEdit;

class TrimixController : public CalculatorWindow {
    Q_OBJECT
public:
    explicit TrimixController(const QString &windowFileName, QObject *parent = nullptr);

public slots:
    void calcEAD_END();
    void profMin();
    void calcBestTx();

private:
    // Children of the window, never deleted here; null where the window file lacks them.
    QLineEdit *_profondeurMaxField;
    QLineEdit *_fracO2TxField;
    QLineEdit *_fracHeTxField;
    QLineEdit *_resultatField;
    QLineEdit *_depthTxField;
    QLineEdit *_endField;
    QLineEdit *_ppO2Field;
};
