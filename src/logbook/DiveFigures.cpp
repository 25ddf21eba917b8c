/*
 * Works out the texts, captions and enabled states that the logbook window shows around the dive
 * form. refresh drives it: it reads the typed fields as numbers, picks captions by circuit code,
 * settles the gas shares through refreshShares, then derives the profile, CNS and gas summaries.
 * That order matters, because the CNS figures and the gas name read oxygen and helium fields that
 * refreshShares may just have rewritten. Apart from that write into the form, the results are
 * returned by value.
 */
#include "logbook/DiveFigures.h"

#include "logbook/CnsClock.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <climits>

namespace {

QString word(const char *key, const char *fallback = "error !")
{
    return Strings::localized(key, "Carnet", fallback);
}
// Figures follow the form as typed, decimal comma included.
int whole(const QString &t) { return Numbers::typedIntValue(t); }
QString num(qint64 v) { return QString::number(v); }

bool closedCircuit(int circuit) { return circuit >= 2 && circuit <= 4; }

// A volume of 12 that goes from 200 to 50 gives 2400 L available and 1800 L used, with the
// indicator at maximum 200, value 50 and 20 ticks.
BailoutFigure bailout(const QString &volume, const QString &start, const QString &end)
{
    BailoutFigure b;
    // Widened: typed litres times bar can leave the 32-bit range.
    const qint64 v = whole(volume), s = whole(start), e = whole(end);
    if (v == 0)
        return b;
    b.shown = true;
    b.text = TextFormat::format(QStringLiteral("Volume disponible : %d L\rVolume consommé : %d L"),
                                {v * s, v * (s - e)});
    b.maximum = int(s);
    b.value = int(e);
    b.ticks = int(s / 10);
    return b;
}

} // namespace

namespace DiveFigures {

ProfileFigures profileFigures(const DiveSamples &s)
{
    ProfileFigures p;
    // The number of depth samples bounds the mark loops below as well, so marks beyond the last
    // depth sample do not enter the sums or the gas count.
    const qsizetype n = s.profilProfondeur.size();
    p.samples = int(n);
    float sum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double d = s.profilProfondeur.at(i);
        sum += float(d);
        if (d > p.maxDepth)
            p.maxDepth = d;
    }
    // No sample at all would divide by zero and show "nan": the mean of nothing is 0.
    p.meanDepth = n > 0 ? sum / float(n) : 0.0f;
    // Marks come from files: add them exactly and keep the sum inside an int.
    auto flagSum = [n](const NumberArray &a) {
        // Each mark is brought into int range before it is added and the total again afterwards,
        // so the 64-bit sum cannot overflow however long the array is, and the final cast loses
        // nothing.
        qint64 total = 0;
        for (qsizetype i = 0; i < n && i < a.size(); ++i)
            total = std::clamp<qint64>(total + std::clamp<qint64>(a.integerAt(i), INT_MIN, INT_MAX), INT_MIN, INT_MAX);
        return int(total);
    };
    p.slow = flagSum(s.SLOW_Flag);
    p.ceil = flagSum(s.CEIL_Flag);
    // Marks 0, 1, 0, 1 sum to 2 here and leave 1 after the next step, because the last mark is 1.
    p.surf = flagSum(s.SURF_Flag);
    // The final surfacing is no alarm.
    if (p.surf >= 1 && !s.SURF_Flag.isEmpty() && s.SURF_Flag.at(s.SURF_Flag.size() - 1) == 1)
        p.surf -= 1;
    // Counts the marks instead of adding their values, unlike the three sums above: 0, 2, 0, 3
    // gives 2, not 5.
    for (qsizetype i = 0; i < n && i < s.GAZ_Flag.size(); ++i)
        if (s.GAZ_Flag.at(i) != 0)
            ++p.gazMarks;
    return p;
}

QString deltaPressureLine(const QString &start, const QString &end, const QString &volume)
{
    // Widening the first operand carries both the subtraction and the product in 64 bits. From 200
    // to 50 with a volume of 12, the line receives 150 and 1800.
    const qint64 d = qint64(whole(start)) - whole(end);
    return TextFormat::format(word("Delta pressure"), {d, d * whole(volume)});
}

QString profileTitle(const DiveForm &f)
{
    return TextFormat::format(word("Dive number profile title"), {whole(f.plongeeNoField)});
}

QString profileLocationLine(const DiveForm &f)
{
    return f.lieuField + QStringLiteral(" - ") + f.siteField + QLatin1Char(' ');
}

QString difficultyWord(int v)
{
    static const char *const words[] = {"Very easy", "Easy", "Normal", "Hard", "Very hard"};
    // The range test guards the index into the five words; -1 and 5 both give "Extreme".
    return word(v >= 0 && v <= 4 ? words[v] : "Extreme");
}

QString gasName(int gas, bool ccr, int tank1O2, int mixO2, int mixHe)
{
    switch (gas) {
    case 0:
        return ccr ? QStringLiteral("CCR Nitrox") : word("Air");
    case 1:
        return QStringLiteral("Nitrox ") + num(tank1O2);
    case 2:
        return QStringLiteral("Trimix %1/%2").arg(mixO2).arg(mixHe);
    case 3:
        return QStringLiteral("Heliox ") + num(mixO2);
    case 4:
        return QStringLiteral("Helitrox %1/%2").arg(mixO2).arg(mixHe);
    default:
        return QStringLiteral("Heliair %1/%2").arg(mixO2).arg(mixHe);
    }
}

void refreshShares(DiveForm &f)
{
    const int circuit = DiveForm::tag(f.rebreatherPopUp);
    const int gas = DiveForm::tag(f.gazPopUp);
    // Has to run before the shares are read, so that a closed circuit is balanced against 100: gas
    // code 1 then leaves nitrogen 0, whatever oxygen was typed.
    if (closedCircuit(circuit))
        f.o2MixField = QStringLiteral("100");
    const qint64 o2 = whole(f.o2MixField), he = whole(f.heMixField);
    // Oxygen 18 and helium 45 under code 2 leave nitrogen 37; oxygen 21 under code 3 gives helium
    // 79 and nitrogen 0. A code outside 0 to 5 leaves the helium and nitrogen fields untouched.
    switch (gas) {
    case 0: case 2: case 4: case 5:
        f.n2MixField = num(100 - (o2 + he));
        break;
    case 1:
        f.heMixField = QStringLiteral("0");
        f.n2MixField = num(100 - o2);
        break;
    case 3:
        f.n2MixField = QStringLiteral("0");
        f.heMixField = num(100 - o2);
        break;
    default:
        break;
    }
}

WindowFigures refresh(DiveForm &f, int count, int row, bool usUnits, const QString &samplingTitle)
{
    WindowFigures w;
    w.stateLine = count == 1 ? word("One dive") : TextFormat::format(word("Total dives"), {count});
    w.prevEnabled = row > 0;
    // A row of -1 disables both directions. With a count of 3, row 0 allows next alone and row 2
    // previous alone.
    w.nextEnabled = row >= 0 && row < count - 1;

    const int circuit = DiveForm::tag(f.rebreatherPopUp);
    const int gas = DiveForm::tag(f.gazPopUp);
    if (closedCircuit(circuit)) {
        w.bottomGas = word("DiluentGas");
        w.tank1 = word("OxygenUpp");
        w.tank2 = word("DiluentUpp");
        w.setPoint = word("high setpoint");
    } else if (circuit == 0 || circuit == 1) {
        w.bottomGas = word("BottomGas");
        w.tank1 = QStringLiteral("Bloc principal :");
        w.tank2 = QStringLiteral("Bloc secondaire :");
        w.setPoint = word("PpO2");
    }
    w.flowEnabled = circuit == 1;
    w.lowSetpointEnabled = closedCircuit(circuit);
    w.heMixEnabled = gas == 2 || gas == 4 || gas == 5;
    w.o2MixEnabled = gas >= 1 && gas <= 5;

    for (int i = 0; i < 3; ++i)
        w.bailouts[i] = bailout(f.bailout_VolumeField[i], f.bailout_DepartField[i], f.bailout_FinField[i]);
    w.deltaPressure = deltaPressureLine(f.departField, f.finField, f.volumeBlocField);
    w.deltaPressure_2 = deltaPressureLine(f.depart_2Field, f.fin_2Field, f.volumeBloc_2Field);
    refreshShares(f);

    w.profile = profileFigures(f.samples);
    const ProfileFigures &p = w.profile;
    w.profMoyenne = TextFormat::format(word("Max and average depth", "N/A"), {p.maxDepth, double(p.meanDepth)});
    w.samplingDrawer = TextFormat::format(word("Sampling rate", "N/A"), {samplingTitle});
    w.pointsDrawer = TextFormat::format(word("Recorded points", "N/A"), {p.samples >= 2 ? p.samples : 0});

    w.temperatureUnit = usUnits ? word("Degree Farenheit") : word("Degree Celsius");
    w.lengthUnit = usUnits ? QStringLiteral("ft") : QStringLiteral("m");

    // A single sample may be just the zero that DiveSamples puts into an empty profile, so the
    // typed depth is used until there are at least two.
    const double depth = p.samples >= 2 ? p.maxDepth : Numbers::typedDoubleValue(f.profondeurField);
    w.cnsPressure = CnsClock::clockPressure(circuit, DiveForm::tag(f.ppO2MixPopUp),
                                            Numbers::typedDoubleValue(f.o2MixField), depth);
    w.cnsPercent = CnsClock::calculSncClock(w.cnsPressure, Numbers::typedDoubleValue(f.tempsField));
    w.sncDrawer = TextFormat::format(word("CNS", "N/A"), {w.cnsPressure, w.cnsPercent});

    const bool ccr = closedCircuit(circuit);
    // With a closed circuit, refreshShares has set tank 1's oxygen to 100, so the mix to name is
    // read from tank 2.
    const int mixO2 = whole(ccr ? f.o2Mix_2Field : f.o2MixField);
    const int mixHe = whole(ccr ? f.heMix_2Field : f.heMixField);
    w.gazInfo = gasName(gas, ccr, whole(f.o2MixField), mixO2, mixHe);

    w.editWindowTitle = TextFormat::format(word("Dive number title"), {whole(f.plongeeNoField)});
    return w;
}

} // namespace DiveFigures
