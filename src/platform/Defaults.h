#pragma once
// The user's defaults: a persistent, typed store of preferences and reference lists, and an
// in-memory layer of registered values that is never written. Reads go to memory only. Changes
// are written atomically once the current event has been handled (a preferences save sets 49 keys,
// and each synced write costs milliseconds), at quit, or at once by synchronize(); without an
// application object every change is written at once.
// Each successful write also leaves a copy of the store beside it. A store that cannot be read is
// kept aside under a name of its own and the last good copy is read instead; the user is told in a
// window, as they are (once) when the store cannot be written.

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class Defaults {
public:
    // The one store of the process. Its file lives in LUMARE_DEFAULTS_DIR when that variable is set
    // (the tests set it), otherwise in the user's configuration folder.
    static Defaults &standard();

    // Kinds kept, as QVariant: bool, qint64 (qlonglong), double, QString, QByteArray, QDateTime,
    // QVariantList (elements of these kinds; a QStringList is kept as a list of texts), QVariantMap.
    // Other integer and floating types are widened on entry. An invalid QVariant means absent.
    QVariant objectForKey(const QString &key) const;
    bool hasValue(const QString &key) const { return objectForKey(key).isValid(); }
    // Whether the user's own store holds the key, whatever is registered for it.
    bool hasStoredValue(const QString &key) const { return _stored.contains(key); }

    // Readers coerce as the user's defaults of the original platform did; absent reads as off, 0,
    // a null string, an empty list, null bytes, no colour.
    bool boolForKey(const QString &key) const;          // number != 0; text "YES"/"true"/"Y"/"1"...
    qint64 integerForKey(const QString &key) const;     // number truncated; numeric text prefix
    float floatForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;      // "0.5" stored as text reads 0.5
    QString stringForKey(const QString &key) const;     // text, or a number's plain form
    QVariantList arrayForKey(const QString &key) const;
    QStringList stringArrayForKey(const QString &key) const;  // empty unless every element is text
    QByteArray dataForKey(const QString &key) const;
    QVariantMap dictionaryForKey(const QString &key) const;
    QColor colorForKey(const QString &key) const;       // data holding an archived colour

    // Writers. setObject with an invalid QVariant removes the key.
    void setObject(const QString &key, const QVariant &value);
    void setBool(const QString &key, bool value);
    void setInteger(const QString &key, qint64 value);
    void setDouble(const QString &key, double value);
    void setString(const QString &key, const QString &value);
    void setStringArray(const QString &key, const QStringList &value);
    void setData(const QString &key, const QByteArray &value);
    void setDictionary(const QString &key, const QVariantMap &value);
    void setColor(const QString &key, const QColor &color);   // stored as archived colour data
    void removeObjectForKey(const QString &key);
    // A list of texts that several running copies change at once (the reference lists), written entry
    // by entry: what changed from `from` (the list as the caller last read or wrote it) to `to` is
    // applied to the list the store holds when it is written, so that another copy's additions and
    // deletions stay. An added entry goes where the plain text order puts it when the list is in that
    // order, at the end otherwise; a deleted one goes once. A later whole write of the key replaces it.
    void updateStringArray(const QString &key, const QStringList &from, const QStringList &to);

    // Registered values answer for keys with nothing stored; later registrations replace earlier
    // ones key by key. They live in memory only.
    void registerDefaults(const QVariantMap &values);
    QVariantMap registeredDefaults() const { return toMap(_registered); }

    // Writes pending changes now; false when the file could not be written. The write holds a lock file
    // beside the store, reads the store and merges this copy's changes into it, so that two copies
    // writing at once keep each other's keys.
    bool synchronize();

    // Where the stored layer lives, and whether the last write reached the disk.
    QString storePath() const { return _path; }
    bool lastWriteSucceeded() const { return _lastWriteOk; }

    // Test hooks. resetForTesting forgets every registered and stored value and deletes the file, its
    // last good copy and every copy set aside;
    // reloadForTesting writes what is pending, drops the registered layer and re-reads the file,
    // as a quit and a new launch would.
    static void resetForTesting();
    static void reloadForTesting();

    Defaults(const Defaults &) = delete;
    Defaults &operator=(const Defaults &) = delete;

    // Brings a value to one of the kept kinds; invalid when it cannot be kept.
    static QVariant normalized(const QVariant &value);

    ~Defaults();

private:
    Defaults();
    void load();
    void save();
    void changed();
    QString lastGoodPath() const;
    // Problems with the store are told in a window once the current event is done.
    void tellUser(const QString &message, const QString &detail);
    void reportWriteFailure(const QString &reason);
    void showNotices();
    static QVariantMap toMap(const QHash<QString, QVariant> &hash);

    QHash<QString, QVariant> _stored;
    // Keys set or removed here since the last write: only these replace what the file holds, so the
    // changes another Lumare running at the same time wrote there are kept.
    QSet<QString> _changedKeys;
    // Lists changed entry by entry since the last write: each entry added (true) or deleted, in order.
    QHash<QString, QList<QPair<bool, QString>>> _listEdits;
    QHash<QString, QVariant> _registered;
    mutable QHash<QByteArray, QColor> _colorCache;
    QString _path;
    bool _lastWriteOk = true;
    bool _dirty = false;
    bool _flushScheduled = false;
    bool _writeFailureTold = false;
    bool _showingNotices = false;
    struct Notice {
        QString message;
        QString detail;
    };
    QList<Notice> _notices;
    QPointer<QCoreApplication> _scheduledOn;
    QPointer<QCoreApplication> _quitHookedOn;
};
