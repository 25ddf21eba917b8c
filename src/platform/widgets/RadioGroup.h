#pragma once
// A group of radio buttons with tags (a matrix of cells): the same reading as a tagged popup —
// the chosen cell's tag, 0 with none chosen, a stored code with no cell kept as it is.

#include <QWidget>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QBoxLayout;

class RadioGroup : public QWidget {
    Q_OBJECT
public:
    explicit RadioGroup(Qt::Orientation orientation = Qt::Vertical, QWidget *parent = nullptr);
    // As a window file makes it: cells one below the other.
    explicit RadioGroup(QWidget *parent) : RadioGroup(Qt::Vertical, parent) {}

    void addCell(const QString &title, int tag);
    int cellCount() const;
    QAbstractButton *cellAt(int index) const;
    int indexOfCellWithTag(int tag) const;

    bool selectCellWithTag(int tag);
    void selectCellAtIndex(int index);
    int indexOfSelectedCell() const;
    int selectedTag() const;

signals:
    void cellChosen(int tag);

private:
    void clearSelection();
    QButtonGroup *_group;
    QBoxLayout *_layout;
    QList<QAbstractButton *> _cells;
    std::optional<int> _keptTag;
};
