#include "platform/widgets/RadioGroup.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

RadioGroup::RadioGroup(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), _group(new QButtonGroup(this)),
      _layout(new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this))
{
    _layout->setContentsMargins(0, 0, 0, 0);
    _group->setExclusive(true);
    connect(_group, &QButtonGroup::idClicked, this, [this](int tag) {
        _keptTag.reset();
        emit cellChosen(tag);
    });
}

void RadioGroup::addCell(const QString &title, int tag)
{
    auto *cell = new QRadioButton(title, this);
    _group->addButton(cell, tag);
    _layout->addWidget(cell);
    _cells.append(cell);
}

int RadioGroup::cellCount() const { return int(_cells.size()); }
QAbstractButton *RadioGroup::cellAt(int index) const { return _cells.value(index); }

int RadioGroup::indexOfCellWithTag(int tag) const
{
    for (int i = 0; i < _cells.size(); ++i)
        if (_group->id(_cells[i]) == tag)
            return i;
    return -1;
}

void RadioGroup::clearSelection()
{
    // An exclusive group never unchecks its last button by itself.
    _group->setExclusive(false);
    for (QAbstractButton *cell : std::as_const(_cells))
        cell->setChecked(false);
    _group->setExclusive(true);
}

bool RadioGroup::selectCellWithTag(int tag)
{
    const int index = indexOfCellWithTag(tag);
    if (index < 0) {
        clearSelection();
        _keptTag = tag;
        return false;
    }
    _keptTag.reset();
    _cells[index]->setChecked(true);
    return true;
}

void RadioGroup::selectCellAtIndex(int index)
{
    _keptTag.reset();
    if (index < 0 || index >= _cells.size())
        clearSelection();
    else
        _cells[index]->setChecked(true);
}

int RadioGroup::indexOfSelectedCell() const
{
    QAbstractButton *checked = _group->checkedButton();
    return checked ? int(_cells.indexOf(checked)) : -1;
}

int RadioGroup::selectedTag() const
{
    if (QAbstractButton *checked = _group->checkedButton())
        return _group->id(checked);
    return _keptTag.value_or(0);
}
