#pragma once
// The dialog in which the user adds, removes and reorders a toolbar's items, or goes back to
// its default set. It edits a list of identifiers; the toolbar applies it when accepted.

#include <QDialog>
#include <QStringList>

class QListWidget;
class Toolbar;

class ToolbarCustomizationDialog : public QDialog {
    Q_OBJECT
public:
    explicit ToolbarCustomizationDialog(Toolbar *toolbar, QWidget *parent = nullptr);

    QStringList itemIdentifiers() const { return _current; }
    QStringList availableItemIdentifiers() const { return _allowed; }

    // The dialog's buttons, callable from tests. Items other than the standard ones appear once:
    // adding one already there does nothing.
    bool addItem(const QString &itemIdentifier, int index = -1);
    void removeItemAt(int index);
    void moveItem(int from, int to);
    void useDefaultSet();

private:
    void refreshLists();
    QString paletteLabel(const QString &itemIdentifier) const;

    Toolbar *_toolbar;
    QStringList _allowed;
    QStringList _current;
    QListWidget *_availableList;
    QListWidget *_currentList;
};
