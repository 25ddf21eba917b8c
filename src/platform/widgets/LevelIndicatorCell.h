#pragma once
// A table cell drawn as a level indicator: the cell's text is its value (a number, "%f" as a rule) between
// 0 and a maximum, drawn as LevelIndicator draws its bar, with the value, rounded to a whole percent, written over it.

#include <QStyledItemDelegate>

class LevelIndicatorCell : public QStyledItemDelegate {
public:
    explicit LevelIndicatorCell(double maxValue, double warningValue, double criticalValue, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    double _max;
    double _warning;
    double _critical;
};
