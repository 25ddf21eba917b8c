/*
 * Keeps the buttons twice: the button group holds their tags and exclusive state, and the cell
 * list holds their order. Public calls adopt waiting child buttons before they look at cells, so
 * buttons made after the group are found in time. A tag without a cell is remembered by
 * selectCellWithTag() and returned by selectedTag() until a click or another selection replaces
 * it.
 */
#include "platform/widgets/RadioGroup.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

RadioGroup::RadioGroup(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), _orientation(orientation), _group(new QButtonGroup(this))
{
    _group->setExclusive(true);
    // Checking a button by code does not send idClicked, so loading a record does not emit
    // cellChosen().
    connect(_group, &QButtonGroup::idClicked, this, [this](int tag) {
        _keptTag.reset();
        emit cellChosen(tag);
    });
}

void RadioGroup::addToGroup(QAbstractButton *cell, int tag) const
{
    _group->addButton(cell, tag);
    _cells.append(cell);
}

void RadioGroup::adoptCells() const
{
    // Runs often, so buttons already in the list are skipped. Direct children without a "tag"
    // property are left out of the group.
    for (QAbstractButton *cell : findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
        if (!_cells.contains(cell) && cell->property("tag").isValid())
            addToGroup(cell, cell->property("tag").toInt());
}

void RadioGroup::showEvent(QShowEvent *event)
{
    adoptCells();
    QWidget::showEvent(event);
}

void RadioGroup::addCell(const QString &title, int tag)
{
    // Existing children join first, so they keep the lower indexes and the new cell comes last.
    adoptCells();
    // A window file lays out its own cells; cells added by code get a box of their own.
    auto *box = qobject_cast<QBoxLayout *>(layout());
    // The box stays null when the group has a layout of another kind, such as a grid; the cell is
    // then added through the general layout call below.
    if (!layout()) {
        box = new QBoxLayout(_orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
        box->setContentsMargins(0, 0, 0, 0);
    }
    auto *cell = new QRadioButton(title, this);
    cell->setProperty("tag", tag);
    addToGroup(cell, tag);
    if (box)
        box->addWidget(cell);
    else
        layout()->addWidget(cell);
}

int RadioGroup::cellCount() const
{
    adoptCells();
    return int(_cells.size());
}

QAbstractButton *RadioGroup::cellAt(int index) const
{
    adoptCells();
    // An index out of range gives null.
    return _cells.value(index);
}

int RadioGroup::indexOfCellWithTag(int tag) const
{
    adoptCells();
    for (int i = 0; i < _cells.size(); ++i)
        if (_group->id(_cells[i]) == tag)
            return i;
    return -1;
}

void RadioGroup::clearSelection()
{
    // An exclusive group never unchecks its last button by itself.
    _group->setExclusive(false);
    // Exclusiveness is off only for this loop and must come back, or several cells could be
    // checked at once.
    for (QAbstractButton *cell : std::as_const(_cells))
        cell->setChecked(false);
    _group->setExclusive(true);
}

bool RadioGroup::selectCellWithTag(int tag)
{
    const int index = indexOfCellWithTag(tag);
    if (index < 0) {
        // The old choice must go, since selectedTag() prefers a checked cell to the kept tag.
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
    adoptCells();
    _keptTag.reset();
    // An index out of range clears the choice, and with the kept tag gone selectedTag() then reads
    // 0.
    if (index < 0 || index >= _cells.size())
        clearSelection();
    else
        _cells[index]->setChecked(true);
}

int RadioGroup::indexOfSelectedCell() const
{
    adoptCells();
    QAbstractButton *checked = _group->checkedButton();
    return checked ? int(_cells.indexOf(checked)) : -1;
}

int RadioGroup::selectedTag() const
{
    adoptCells();
    if (QAbstractButton *checked = _group->checkedButton())
        return _group->id(checked);
    return _keptTag.value_or(0);
}

std::optional<int> RadioGroup::keptTag() const
{
    return indexOfSelectedCell() < 0 ? _keptTag : std::nullopt;
}
