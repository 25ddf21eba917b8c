/*
 * Draws a button with a colour swatch and lets a click replace the colour. The click runs
 * choose(), which asks the process-wide test hook if one is set, otherwise the modal colour
 * dialog.
 */
#include "platform/widgets/ColorWell.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {
ColorWell::PanelAnswer &panelAnswer()
{
    static ColorWell::PanelAnswer answer;
    return answer;
}
} // namespace

ColorWell::ColorWell(QWidget *parent) : QToolButton(parent)
{
    setMinimumSize(44, 24);
    connect(this, &QToolButton::clicked, this, &ColorWell::choose);
}

void ColorWell::setColor(const QColor &color)
{
    _color = color;
    update();
}

void ColorWell::setPanelAnswerForTesting(PanelAnswer answer) { panelAnswer() = std::move(answer); }

void ColorWell::choose()
{
    std::optional<QColor> chosen;
    if (panelAnswer()) {
        chosen = panelAnswer()(_color);
    } else {
        const QColor picked = QColorDialog::getColor(_color, this, QString(), QColorDialog::ShowAlphaChannel);
        if (picked.isValid())
            chosen = picked;
    }
    // A cancelled panel or an unchanged colour stops here, so colorChosen is not emitted.
    if (!chosen || !chosen->isValid() || *chosen == _color)
        return;
    setColor(*chosen);
    emit colorChosen(_color);
}

void ColorWell::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    p.drawComplexControl(QStyle::CC_ToolButton, option);
    const QRect swatch = rect().adjusted(6, 5, -6, -5);
    p.fillRect(swatch, _color);
    p.setPen(palette().color(QPalette::Dark));
    // A one-pixel pen draws an outline one pixel wider and taller than its rectangle, so shrinking
    // by one keeps it on the swatch's edge.
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
}
