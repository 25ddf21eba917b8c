#pragma once
// A continuous level gauge between a minimum and a maximum, drawn green, then yellow past the
// warning value and red past the critical value (reversed when critical lies below warning), with
// evenly spaced tick marks below the bar, the first at the minimum and the last at the maximum.

#include <QWidget>

class LevelIndicator : public QWidget {
    Q_OBJECT
public:
    explicit LevelIndicator(QWidget *parent = nullptr);

    double minValue() const { return _min; }
    double maxValue() const { return _max; }
    double warningValue() const { return _warning; }
    double criticalValue() const { return _critical; }
    double doubleValue() const { return _value; }
    int intValue() const;
    void setMinValue(double v);
    void setMaxValue(double v);
    void setWarningValue(double v);
    void setCriticalValue(double v);
    // Shown clamped to the range; the value itself is kept as given.
    void setDoubleValue(double v);
    void setIntValue(int v) { setDoubleValue(v); }
    int numberOfTickMarks() const { return _tickMarks; }
    void setNumberOfTickMarks(int count);   // none below 1

    // The fraction of the bar filled, 0 to 1 (0 for an empty or reversed range, or NaN).
    double fillFraction() const;
    // The colour the bar is drawn in for the current value.
    QColor fillColor() const;

    QSize sizeHint() const override { return {120, 16 + kTickStrip}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int kTickStrip = 5;   // below the bar: 1 pixel of gap, then the marks
    double _min = 0;
    double _max = 100;
    double _warning = 0;
    double _critical = 0;
    double _value = 0;
    int _tickMarks = 0;
};
