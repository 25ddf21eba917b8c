#pragma once
// The statistics bar chart: the shares of the seven depth bands and the four gas classes, drawn in a
// fixed chart space (origin bottom left, y upward). Screen and paper both draw through render().

#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <QWidget>

#include <array>

class QPainter;

class Graphes : public QWidget {
    Q_OBJECT
public:
    explicit Graphes(QWidget *parent = nullptr);

    // What the drawing uses: x up to 855 plus a label, y up to 450 plus a label.
    static constexpr QSizeF kChartSize{880, 480};
    static constexpr float grapheSizeX = 850;
    static constexpr float grapheSizeY = 400;
    static constexpr float grapheOffsetY = 23;

    // Shares in percent.
    float depth_level_1() const { return _values[0]; }
    float depth_level_2() const { return _values[1]; }
    float depth_level_3() const { return _values[2]; }
    float depth_level_4() const { return _values[3]; }
    float depth_level_5() const { return _values[4]; }
    float depth_level_6() const { return _values[5]; }
    float depth_level_7() const { return _values[6]; }
    float air() const { return _values[7]; }
    float nitrox() const { return _values[8]; }
    float trimix() const { return _values[9]; }
    float heliox() const { return _values[10]; }
    void setDepth_level_1(float v) { _values[0] = v; }
    void setDepth_level_2(float v) { _values[1] = v; }
    void setDepth_level_3(float v) { _values[2] = v; }
    void setDepth_level_4(float v) { _values[3] = v; }
    void setDepth_level_5(float v) { _values[4] = v; }
    void setDepth_level_6(float v) { _values[5] = v; }
    void setDepth_level_7(float v) { _values[6] = v; }
    void setAir(float v) { _values[7] = v; }
    void setNitrox(float v) { _values[8] = v; }
    void setTrimix(float v) { _values[9] = v; }
    void setHeliox(float v) { _values[10] = v; }

    // Chart space to the target's device coordinates: the chart's bottom left at the target's
    // bottom left, one chart point to one unit of the target's width over kChartSize.
    static QTransform chartToDevice(const QRectF &target);
    void render(QPainter &painter, const QRectF &target) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Axes, captions, ticks, grid and bars, in the order that puts the texts under the strokes.
    void drawGraphes(QPainter &painter, const QTransform &t) const;
    std::array<float, 11> _values{};
};
