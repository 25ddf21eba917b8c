/*
 * Paints a cell in two layers: the style draws the ordinary item background, then the bar and its
 * text go on top. The cell's display text is parsed to a number on each paint, and a temporary
 * LevelIndicator that is never shown supplies the fraction and colour.
 */
#include "platform/widgets/LevelIndicatorCell.h"

#include "platform/Numbers.h"
#include "platform/widgets/LevelIndicator.h"

#include <QApplication>
#include <QPainter>

#include <cmath>

LevelIndicatorCell::LevelIndicatorCell(double maxValue, double warningValue, double criticalValue, QObject *parent)
    : QStyledItemDelegate(parent), _max(maxValue), _warning(warningValue), _critical(criticalValue)
{
}

void LevelIndicatorCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // Without this the style would write the raw cell text under the bar.
    background.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const double value = Numbers::doubleValue(index.data(Qt::DisplayRole).toString());
    // One indicator does the colouring and the fill, so the cell and the form's gauge agree.
    LevelIndicator gauge;
    // The minimum is left at the gauge's default of 0.
    gauge.setMaxValue(_max);
    gauge.setWarningValue(_warning);
    gauge.setCriticalValue(_critical);
    gauge.setDoubleValue(value);
    const QRect bar = option.rect.adjusted(3, 3, -3, -3);
    // The view's painter is used for other cells too, so its pen and brush are put back
    // afterwards.
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->setBrush(option.palette.color(QPalette::Base));
    // An outlined rectangle reaches one pixel past its width and height, hence the shrink to stay
    // within the bar.
    painter->drawRect(bar.adjusted(0, 0, -1, -1));
    QRect filled = bar.adjusted(1, 1, -1, -1);
    // An inner width of 80 at fraction 0.25 fills 20 pixels; the value written over it is not
    // clamped.
    filled.setWidth(int(std::lround(filled.width() * gauge.fillFraction())));
    painter->fillRect(filled, gauge.fillColor());
    painter->setPen(option.palette.color(QPalette::Text));
    // Rounded as the equipment form writes its share, so the list and the form agree.
    const QString text = std::isfinite(value) ? Numbers::formatDouble(QStringLiteral("%.0f %%"), value) : QString();
    painter->drawText(bar, Qt::AlignCenter, text);
    painter->restore();
}
