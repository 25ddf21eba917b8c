/*
 * Adds integer tags to a combo box under an item role of their own. Loading goes through
 * selectItemWithTag(), which remembers a tag that no item carries, and selectedTag() gives it back
 * while nothing is selected. A user's choice or a selection by position forgets it.
 */
#include "platform/widgets/PopUpButton.h"

namespace {
constexpr int kTagRole = Qt::UserRole + 1;
}

PopUpButton::PopUpButton(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    // The activated signal comes from the user's choice and not from setCurrentIndex(), so loading
    // a record emits no itemChosen().
    connect(this, &QComboBox::activated, this, [this](int index) {
        _keptTag.reset();
        emit itemChosen(tagAt(index));
    });
}

void PopUpButton::addItemWithTag(const QString &title, int tag)
{
    addItem(title, QVariant(tag));
    setItemData(count() - 1, tag, kTagRole);
}

void PopUpButton::addItemsWithTags(const QList<QPair<QString, int>> &items)
{
    for (const auto &[title, tag] : items)
        addItemWithTag(title, tag);
}

void PopUpButton::setItemTag(int index, int tag) { setItemData(index, tag, kTagRole); }

int PopUpButton::tagAt(int index) const
{
    if (index < 0 || index >= count())
        return 0;
    const QVariant tag = itemData(index, kTagRole);
    // An item added without a tag answers with its position.
    return tag.isValid() ? tag.toInt() : index;
}

int PopUpButton::indexOfItemWithTag(int tag) const
{
    for (int i = 0; i < count(); ++i)
        if (tagAt(i) == tag)
            return i;
    // When items share a tag, the first one is found.
    return -1;
}

bool PopUpButton::selectItemWithTag(int tag)
{
    const int index = indexOfItemWithTag(tag);
    setCurrentIndex(index);
    if (index < 0)
        _keptTag = tag;
    else
        _keptTag.reset();
    return index >= 0;
}

void PopUpButton::selectItemAtIndex(int index)
{
    _keptTag.reset();
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

int PopUpButton::selectedTag() const
{
    if (currentIndex() >= 0)
        return tagAt(currentIndex());
    return _keptTag.value_or(0);
}
