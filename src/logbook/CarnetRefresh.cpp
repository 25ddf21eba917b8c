// The edit form: the window refresh and the derived dive figures.
#include "logbook/CarnetForm.h"

#include "logbook/Carnet.h"

#include "logbook/CarnetList.h"
#include "logbook/DivePopups.h"
#include "platform/Defaults.h"
#include "platform/widgets/LevelIndicator.h"
#include "settings/PreferenceKeys.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableView>

#include <algorithm>

namespace {

// Text goes to a label or a line edit; a null pointer or another kind of widget falls through both
// casts and is ignored, so callers can pass the result of formControl without checking it.
void setText(QWidget *w, const QString &text)
{
    if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
    else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // Setting the text would otherwise emit textChanged, and a value written by the refresh
        // would look like a change to whatever listens to the field.
        const QSignalBlocker block(e);
        e->setText(text);
    }
}

} // namespace

void CarnetForm::updateSlider()
{
    // The word is written only when the control is a slider, but the full refresh below runs
    // either way.
    if (auto *s = qobject_cast<QSlider *>(formControl(QStringLiteral("difficulte"))))
        setText(formControl(QStringLiteral("sliderInfoField")), DiveFigures::difficultyWord(s->value()));
    updateUI();
}

// The order matters: the table is reloaded, the form is read into a local copy, the figures are
// computed from that copy, and only then are they written to the controls. The statistics, the
// window title and the signal come last and do not depend on the form's controls being there.
void CarnetForm::updateUI()
{
    // While suspended, a call does nothing and is not remembered, so the list, statistics and
    // title stay as they were until a later call gets through.
    if (_refreshSuspended)
        return;
    _carnet.list().reloadTable();

    DiveForm f = formState();
    QString samplingTitle;
    // The popup's own text is preferred; without the popup, the title is looked up from the tag
    // held in the form state.
    if (auto *c = qobject_cast<QComboBox *>(formControl(QStringLiteral("samplingRatePopUp"))))
        samplingTitle = c->currentText();
    else
        samplingTitle = DivePopups::titleForTag(QStringLiteral("samplingRatePopUp"), f.samplingRatePopUp);
    // Read again on each refresh, so a changed unit preference shows the next time this runs.
    const bool usUnits = Defaults::standard().boolForKey(PreferenceKeys::usUnits);
    // The result is kept in the member, while the gas shares come back through f, which is why f
    // is read again below.
    _figures = DiveFigures::refresh(f, int(dives().size()), _carnet.list().selectedRow(), usUnits,
                                    samplingTitle);
    // This is a reference to the member, not a copy: a nested refresh would replace the figures
    // while they are being written out.
    const WindowFigures &w = _figures;

    _carnet.list().showState(w.stateLine);

    // With no edit window there are no controls to hold the gas shares, so these three are stored
    // in the detached form instead.
    if (!editWindow) {
        _detachedForm.o2MixField = f.o2MixField;
        _detachedForm.heMixField = f.heMixField;
        _detachedForm.n2MixField = f.n2MixField;
    } else {
        for (int page = 1; page <= 6; ++page) {
            if (QWidget *b = formControl(QStringLiteral("prevButton_%1").arg(page)))
                b->setEnabled(w.prevEnabled);
            if (QWidget *b = formControl(QStringLiteral("nextButton_%1").arg(page)))
                b->setEnabled(w.nextEnabled);
        }
        // A caption without a value leaves the control's present text alone, whereas an empty
        // string would clear it.
        const std::pair<const char *, const std::optional<QString> *> captions[] = {
            {"bottomGasField", &w.bottomGas}, {"tank_1Field", &w.tank1}, {"tank_2Field", &w.tank2},
            {"setPointField", &w.setPoint}};
        for (const auto &[name, caption] : captions)
            if (caption->has_value())
                setText(formControl(QString::fromLatin1(name)), **caption);
        // The refresh sets the shares it derives, and a closed circuit's oxygen.
        setText(formControl(QStringLiteral("o2MixField")), f.o2MixField);
        setText(formControl(QStringLiteral("heMixField")), f.heMixField);
        setText(formControl(QStringLiteral("n2MixField")), f.n2MixField);
        const std::pair<const char *, bool> enabled[] = {{"flowField", w.flowEnabled},
                                                         {"lowSetpointPopUp", w.lowSetpointEnabled},
                                                         {"heMixField", w.heMixEnabled},
                                                         {"o2MixField", w.o2MixEnabled}};
        for (const auto &[name, on] : enabled)
            if (QWidget *c = formControl(QString::fromLatin1(name)))
                c->setEnabled(on);

        for (int i = 0; i < 3; ++i) {
            // The figures count from 0 and the control names from 1: i = 0 fills
            // consoBailout_1Field and gazBailout1Progress.
            const BailoutFigure &b = w.bailouts[size_t(i)];
            // The replacement works on a copy because replace changes the string in place, and the
            // stored figure must keep its text.
            setText(formControl(QStringLiteral("consoBailout_%1Field").arg(i + 1)),
                    QString(b.text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
            if (auto *gauge = qobject_cast<LevelIndicator *>(formControl(QStringLiteral("gazBailout%1Progress").arg(i + 1)))) {
                gauge->setVisible(b.shown);
                // A hidden gauge keeps its old scale and value; both are set again before it
                // matters, in the refresh that shows it.
                if (b.shown) {
                    // The gauge shows what lies within its scale; an end above the start fills it.
                    gauge->setMinValue(0);
                    gauge->setMaxValue(b.maximum);
                    gauge->setIntValue(b.value);
                    gauge->setNumberOfTickMarks(b.ticks);
                }
            }
        }
        setText(formControl(QStringLiteral("deltaPressureField")), w.deltaPressure);
        setText(formControl(QStringLiteral("deltaPressure_2Field")), w.deltaPressure_2);

        setText(formControl(QStringLiteral("profMoyenne")), w.profMoyenne);
        setText(formControl(QStringLiteral("samplingDrawer")), w.samplingDrawer);
        setText(formControl(QStringLiteral("pointsDrawer")), w.pointsDrawer);
        for (const char *name : {"fahrEauField", "fahrAirField"})
            setText(formControl(QString::fromLatin1(name)), w.temperatureUnit);
        for (const char *name : {"ft_3m_Field", "ft_6m_Field", "ft_9m_Field", "ft_12m_Field", "ft_15m_Field",
                                 "ft_18m_Field", "ftAltitudeField", "ftDepthField"})
            setText(formControl(QString::fromLatin1(name)), w.lengthUnit);
        setText(formControl(QStringLiteral("sncDrawer")), w.sncDrawer);
        // QString::number ignores the locale, so counts appear as plain digits without group
        // separators.
        setText(formControl(QStringLiteral("SLOW_CountField")), QString::number(w.profile.slow));
        setText(formControl(QStringLiteral("CEIL_CountField")), QString::number(w.profile.ceil));
        setText(formControl(QStringLiteral("SURF_CountField")), QString::number(w.profile.surf));
        setText(formControl(QStringLiteral("GAZ_CountField")), QString::number(w.profile.gazMarks));
        setText(formControl(QStringLiteral("gazInfoField")), w.gazInfo);
    }

    // A logbook may have no reports, hence the test.
    if (CarnetReportsPart *reports = _carnet.reportsPart())
        reports->refreshStatistics();
    if (editWindow)
        editWindow->setWindowTitle(w.editWindowTitle);
    // Sent last, so that listeners find the figures and the title already up to date; it is sent
    // even without an edit window.
    emit _carnet.recordCommandsChanged();
}
