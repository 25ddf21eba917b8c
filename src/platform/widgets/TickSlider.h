#pragma once
// A slider with tick marks; with tick values only it stops on the marks alone.

#include <QSlider>

class TickSlider : public QSlider {
    Q_OBJECT
public:
    explicit TickSlider(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);
    // As a window file makes it.
    explicit TickSlider(QWidget *parent) : TickSlider(Qt::Horizontal, parent) {}

    // n marks spread over the range (first at the minimum, last at the maximum); 0 for none.
    void setNumberOfTickMarks(int count);
    int numberOfTickMarks() const { return _ticks; }
    void setAllowsTickMarkValuesOnly(bool only);
    bool allowsTickMarkValuesOnly() const { return _ticksOnly; }
    // The mark nearest to value (the value itself without marks).
    int closestTickMarkValue(int value) const;

    int intValue() const { return value(); }
    void setIntValue(int v);

protected:
    void sliderChange(SliderChange change) override;

private:
    int _ticks = 0;
    bool _ticksOnly = false;
    bool _snapping = false;
};
