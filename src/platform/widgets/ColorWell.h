#pragma once
// A colour swatch that opens the colour panel when clicked; the chosen colour is its value.

#include <QColor>
#include <QToolButton>

#include <functional>
#include <optional>

class ColorWell : public QToolButton {
    Q_OBJECT
public:
    explicit ColorWell(QWidget *parent = nullptr);

    QColor color() const { return _color; }
    void setColor(const QColor &color);

    // Test hook: answers the colour panel instead of a person (nullopt: cancelled).
    using PanelAnswer = std::function<std::optional<QColor>(const QColor &current)>;
    static void setPanelAnswerForTesting(PanelAnswer answer);

signals:
    // Only when the user chose another colour.
    void colorChosen(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void choose();
    QColor _color = Qt::black;
};
