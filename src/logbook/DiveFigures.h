#pragma once
// What the logbook window's refresh shows beside the form: figures worked out from what was typed.
// They are shown only; a record gets them only through the form fields that the build step reads.

#include "logbook/DiveForm.h"

#include <QString>

#include <array>
#include <optional>

struct BailoutFigure {
    bool shown = false;          // the level indicator is hidden and the text empty for a volume of 0
    QString text;                // "\r" between its two lines, as the literal has it
    int maximum = 0, value = 0, ticks = 0;
};

struct ProfileFigures {
    int samples = 0;
    float meanDepth = 0;         // single-precision sum and division; 0 without samples
    double maxDepth = 0;         // 0 when every sample is negative
    int slow = 0, ceil = 0, surf = 0, gazMarks = 0;
};

struct WindowFigures {
    QString stateLine;
    bool prevEnabled = false, nextEnabled = false;
    // Captions by circuit; unset for a circuit code outside 0 to 4, whose captions stay as they were.
    std::optional<QString> bottomGas, tank1, tank2, setPoint;
    bool flowEnabled = false, lowSetpointEnabled = false, heMixEnabled = false, o2MixEnabled = false;
    std::array<BailoutFigure, 3> bailouts;
    QString deltaPressure, deltaPressure_2;
    ProfileFigures profile;
    QString profMoyenne, samplingDrawer, pointsDrawer;
    QString temperatureUnit, lengthUnit;
    double cnsPressure = 0, cnsPercent = 0;
    QString sncDrawer;
    QString gazInfo;
    QString editWindowTitle;
};

namespace DiveFigures {

ProfileFigures profileFigures(const DiveSamples &samples);

// What the refresh writes into the form: a closed circuit's oxygen share of 100 and the nitrogen and helium
// shares of the chosen gas. An import, which shows none of the figures, runs only this part.
void refreshShares(DiveForm &form);

// The refresh's figures. Also writes into the form what the refresh sets there (refreshShares).
WindowFigures refresh(DiveForm &form, int diveCount, int selectedRow, bool usUnits,
                      const QString &samplingTitle);

// The profile window's title and place line for the dive in the form ("place - site ").
QString profileTitle(const DiveForm &form);
QString profileLocationLine(const DiveForm &form);

// The gas summary's name of a dive's bottom gas: "Air", "Nitrox 32", "Trimix 18/45", ...; a closed
// circuit names its diluent (tank 2's mix, given as mixO2 and mixHe).
QString gasName(int gas, bool closedCircuit, int tank1O2, int mixO2, int mixHe);

QString deltaPressureLine(const QString &start, const QString &end, const QString &volume);
QString difficultyWord(int sliderValue);

} // namespace DiveFigures
