#pragma once
// One process-wide, ordered list of strings mirrored whole under one user-defaults key.
// It is a model so that every combo box and list editor showing it follows a change at once.
#include <QAbstractListModel>
#include <QLatin1String>
#include <QStringList>

class ReferenceList : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ReferenceList(QLatin1String key, QObject *parent = nullptr);

    QString key() const { return _key; }

    // Replaces the entries with those stored under the key (none when nothing is stored).
    // The model object itself stays, so the views holding it keep working.
    void reload();
    // False until the first load: the activities list has no entries before it.
    bool isLoaded() const { return _loaded; }

    int count() const { return int(_entries.size()); }
    QString at(int row) const;
    const QStringList &entries() const { return _entries; }
    bool containsEntry(const QString &text) const;   // exact equality

    void append(const QString &text);
    // Removes the entries at the given rows; rows out of range are ignored.
    void removeEntries(QList<int> rows);
    // The platform's plain comparison: UTF-16 code units, case-sensitive.
    void sortEntries();
    // Writes the list under its key, entry by entry: what was added or deleted here since the list was
    // last read or stored, so that what another running Lumare added or deleted meanwhile stays.
    void store();
    // Replaces every entry at once (a reset of the views); the next store writes the list whole.
    void setEntries(const QStringList &entries);

    // What the list editors do with an added text: append, sort, store.
    void addEntry(const QString &text);

    static bool lessThan(const QString &a, const QString &b);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void resetEntries(const QStringList &entries);

    QString _key;
    QStringList _entries;
    QStringList _storedEntries;   // as last read from the key or stored under it
    bool _replaced = false;       // set whole since: stored whole
    bool _loaded = false;
};
