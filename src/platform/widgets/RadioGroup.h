#pragma once
// A group of radio buttons with tags (a matrix of cells): the same reading as a tagged popup —
// the chosen cell's tag, 0 with none chosen, a stored code with no cell kept as it is.
// Cells are added by code, or come from a window file: radio buttons placed inside the group, each
// with its code in the property "tag", become its cells in their order.

#include <QWidget>
#include <optional>

class QAbstractButton;
class QButtonGroup;

class RadioGroup : public QWidget {
    Q_OBJECT
public:
    explicit RadioGroup(Qt::Orientation orientation = Qt::Vertical, QWidget *parent = nullptr);
    // As a window file makes it: cells one below the other, unless the file lays them out.
    explicit RadioGroup(QWidget *parent) : RadioGroup(Qt::Vertical, parent) {}

    void addCell(const QString &title, int tag);
    int cellCount() const;
    QAbstractButton *cellAt(int index) const;
    int indexOfCellWithTag(int tag) const;

    bool selectCellWithTag(int tag);
    void selectCellAtIndex(int index);
    int indexOfSelectedCell() const;
    int selectedTag() const;
    // The code loaded with no cell for it, while no cell is chosen.
    std::optional<int> keptTag() const;

signals:
    void cellChosen(int tag);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The window file's buttons are made after the group; they join it on first use.
    void adoptCells() const;
    void addToGroup(QAbstractButton *cell, int tag) const;
    void clearSelection();
    Qt::Orientation _orientation;
    QButtonGroup *_group;
    mutable QList<QAbstractButton *> _cells;
    std::optional<int> _keptTag;
};
