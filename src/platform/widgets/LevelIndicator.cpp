/*
 * Turns a value and its limits into a filled fraction and a colour, and paints both. The setters
 * store what they are given and ask for a repaint, so limits and value may be set in any order.
 * fillFraction() and fillColor() work from the stored numbers alone and can be used without
 * showing the widget.
 */
#include "platform/Numbers.h"
#include "platform/widgets/LevelIndicator.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

LevelIndicator::LevelIndicator(QWidget *parent) : QWidget(parent) { setMinimumSize(40, 10); }

int LevelIndicator::intValue() const
{
    return Numbers::saturated<int>(_value);
}

void LevelIndicator::setMinValue(double v)
{
    _min = v;
    update();
}
void LevelIndicator::setMaxValue(double v)
{
    _max = v;
    update();
}
void LevelIndicator::setWarningValue(double v)
{
    _warning = v;
    update();
}
void LevelIndicator::setCriticalValue(double v)
{
    _critical = v;
    update();
}
void LevelIndicator::setDoubleValue(double v)
{
    _value = v;
    update();
}

void LevelIndicator::setNumberOfTickMarks(int count)
{
    _tickMarks = std::max(count, 0);
    updateGeometry();
    update();
}

double LevelIndicator::fillFraction() const
{
    // Written as a negated comparison so that a NaN limit also ends here. With limits 0 and 200, a
    // value of 50 gives 0.25.
    if (!(_max > _min) || std::isnan(_value))
        return 0;
    return std::clamp((_value - _min) / (_max - _min), 0.0, 1.0);
}

QColor LevelIndicator::fillColor() const
{
    const QColor green(40, 205, 65), yellow(255, 204, 0), red(255, 59, 48);
    // Equal thresholds, as in a new gauge where both are 0, mean no thresholds at all.
    if (_warning == _critical)
        return green;
    // With warning 70 and critical 90, 75 is yellow and 90 is already red. Critical is tested
    // first because such a value also passes the warning.
    if (_warning < _critical) {
        if (_value >= _critical)
            return red;
        if (_value >= _warning)
            return yellow;
        return green;
    }
    // Reversed: low values are the bad ones.
    if (_value <= _critical)
        return red;
    if (_value <= _warning)
        return yellow;
    return green;
}

void LevelIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int strip = _tickMarks > 0 ? kTickStrip : 0;
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5 - strip);
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRoundedRect(frame, 3, 3);
    const double filled = fillFraction() * (frame.width() - 2);
    if (filled > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? fillColor() : palette().color(QPalette::Disabled, QPalette::Mid));
        p.drawRoundedRect(QRectF(frame.left() + 1, frame.top() + 1, filled, frame.height() - 2), 2, 2);
    }
    if (strip == 0)
        return;
    // Marks closer than a pixel would only fill the strip: a range of thousands draws as a band.
    const int width = std::max(this->width() - 1, 1);
    // One mark per pixel column at most: a widget 120 wide draws no more than 120 marks.
    const int marks = std::min(_tickMarks, width + 1);
    p.setPen(QPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText), 1));
    const int top = height() - strip + 1;
    for (int i = 0; i < marks; ++i) {
        // A single mark sits in the middle, as the spacing would divide by zero. Five marks in a
        // widget 101 wide fall at 0, 25, 50, 75 and 100.
        const int x = marks == 1 ? width / 2 : int(std::lround(double(i) * width / (marks - 1)));
        p.drawLine(x, top, x, height() - 1);
    }
}
