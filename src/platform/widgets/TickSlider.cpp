/*
 * Snaps a slider's value to evenly spread marks when only tick values are allowed. setIntValue()
 * rounds before setting, while sliderChange() catches values that arrive by other ways, such as
 * dragging.
 */
#include "platform/widgets/TickSlider.h"

#include <cmath>

TickSlider::TickSlider(Qt::Orientation orientation, QWidget *parent) : QSlider(orientation, parent) {}

void TickSlider::setNumberOfTickMarks(int count)
{
    _ticks = std::max(0, count);
    if (_ticks >= 2) {
        setTickPosition(orientation() == Qt::Horizontal ? QSlider::TicksBelow : QSlider::TicksRight);
        setTickInterval(std::max(1, (maximum() - minimum()) / (_ticks - 1)));
    } else {
        setTickPosition(QSlider::NoTicks);
    }
    // Sets the current value again so that it moves onto a mark of the new spacing.
    setIntValue(value());
}

void TickSlider::setAllowsTickMarkValuesOnly(bool only)
{
    _ticksOnly = only;
    setIntValue(value());
}

void TickSlider::setIntValue(int v)
{
    setValue(_ticksOnly ? closestTickMarkValue(v) : v);
}

int TickSlider::closestTickMarkValue(int v) const
{
    if (_ticks < 2 || maximum() <= minimum())
        return v;
    const double step = double(maximum() - minimum()) / (_ticks - 1);
    // With range 0 to 10 and 5 marks the step is 2.5: a value of 4 lies at 1.6 steps, rounds to
    // mark 2 and gives 5.
    const double mark = std::round((v - minimum()) / step);
    return std::clamp(int(std::lround(minimum() + mark * step)), minimum(), maximum());
}

void TickSlider::sliderChange(SliderChange change)
{
    if (change == SliderValueChange && _ticksOnly && !_snapping) {
        const int snapped = closestTickMarkValue(value());
        if (snapped != value()) {
            // setValue() enters this method again; the flag lets that inner call pass the change
            // on to QSlider, so the outer one returns.
            _snapping = true;
            setValue(snapped);
            _snapping = false;
            return;
        }
    }
    QSlider::sliderChange(change);
}
