#pragma once
// A popup menu whose items carry tags: the record stores the tag of the chosen item, and loading
// selects the item with the stored tag (or by position). No selection reads as code 0. A stored
// code that no item carries is kept, not turned into -1, until the user chooses an item.

#include <QComboBox>
#include <optional>

class PopUpButton : public QComboBox {
    Q_OBJECT
public:
    explicit PopUpButton(QWidget *parent = nullptr);

    // Items in order; a tag defaults to the item's position.
    void addItemWithTag(const QString &title, int tag);
    void addItemsWithTags(const QList<QPair<QString, int>> &items);
    void setItemTag(int index, int tag);
    int tagAt(int index) const;
    int indexOfItemWithTag(int tag) const;

    // False when no item has the tag: nothing is shown selected and the tag is kept.
    bool selectItemWithTag(int tag);
    void selectItemAtIndex(int index);
    int indexOfSelectedItem() const { return currentIndex(); }
    int selectedTag() const;
    // The code loaded with no item for it, while no item is chosen.
    std::optional<int> keptTag() const { return currentIndex() < 0 ? _keptTag : std::nullopt; }

signals:
    // The user chose an item (not a programmatic selection).
    void itemChosen(int tag);

private:
    std::optional<int> _keptTag;
};
