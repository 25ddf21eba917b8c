/*
 * Declares one controller class whose slots each serve one calculation, with the fields they read
 * and write held as pointers found at construction. The row tables take their length from
 * kConsumptions, so a row index is valid in both.
 */
#pragma once
// The five rebreather windows.

#include "calculators/CalculatorWindow.h"
#include "calculators/RebreatherFormulas.h"

#include <array>
#include <optional>

class QLineEdit;

class SCRCCRController : public CalculatorWindow {
    Q_OBJECT
public:
    explicit SCRCCRController(const QString &windowFileName, QObject *parent = nullptr);

public slots:
    void calcSodaTime();
    void calcCCRBestTx();
    void calcLoopFlush();
    void calcBreathedFracO2();
    void calcIdealFlow();

private:
    using TableRows = std::array<QLineEdit *, RebreatherFormulas::kConsumptions.size()>;
    // Called from the constructor's initializer list, so it may use the base class but no field of
    // this class.
    TableRows tableRows(char prefix) const;
    // An empty value means "leave the colour alone", which differs from false, "ordinary colour".
    static void colourRow(QLineEdit *field, std::optional<bool> red);

    QLineEdit *_sodaWeightField;
    QLineEdit *_sodaCapacityField;
    QLineEdit *_metabolicProductionField;
    QLineEdit *_sodaTimeField;
    QLineEdit *_depthCcrTxField;
    QLineEdit *_endCcrTxField;
    QLineEdit *_ccrBestTxField;
    QLineEdit *_ppO2FlushCcrTxField;   // read by no calculation; a window file may offer it
    QLineEdit *_loopPpO2Field;
    QLineEdit *_loopMaxDepthField;
    QLineEdit *_loopFracO2Field;
    QLineEdit *_brEanxField;
    QLineEdit *_brFlowField;
    QLineEdit *_brMetabolicField;
    QLineEdit *_breathedFracO2Field;
    QLineEdit *_idEanxField;
    QLineEdit *_idMetabolicField;
    QLineEdit *_idRealFracO2Field;
    QLineEdit *_idealFlowField;
    TableRows _cFields;   // c08Field ... c18Field, for the consumptions 0.8 ... 1.8
    TableRows _dFields;   // d08Field ... d18Field
};
