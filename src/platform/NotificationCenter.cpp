/*
 * Delivers named notifications to callbacks that are each registered under an owner QObject. An
 * entry shares its callback and an alive flag with the snapshots post takes, so removing the entry
 * and clearing the flag also stops a delivery already under way. The owner's destroyed signal
 * triggers the same removal. Nothing is locked, so calls have to stay on one thread.
 */
#include "platform/NotificationCenter.h"

#include <QSet>

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::NotificationCenter(QObject *parent) : QObject(parent) {}

NotificationCenter::~NotificationCenter()
{
    // If a callback destroys the center, the post still running holds its own snapshot and skips
    // the rest.
    for (Entry &e : _entries)
        *e.alive = false;
}

void NotificationCenter::watch(QObject *owner)
{
    // One connection per owner, however many names it observes.
    for (const Entry &e : std::as_const(_entries))
        if (e.owner == owner)
            return;
    connect(owner, &QObject::destroyed, this, [this](QObject *gone) { ownerDestroyed(gone); });
}

quint64 NotificationCenter::addObserver(QObject *owner, const QString &name, Callback callback,
                                        const QObject *sender)
{
    // 0 tells the caller that nothing was registered.
    if (!owner || !callback)
        return 0;
    // This has to come before the append: watch takes an existing entry of the owner as proof of a
    // connection and would otherwise find the new one and never connect.
    watch(owner);
    const quint64 id = _nextId++;
    _entries.append({id, owner, name, sender != nullptr, QPointer<QObject>(const_cast<QObject *>(sender)),
                     std::make_shared<Callback>(std::move(callback)), std::make_shared<bool>(true)});
    return id;
}

void NotificationCenter::ownerDestroyed(QObject *owner)
{
    // The QPointer is already null by now, so match on the raw address the signal carries.
    _entries.removeIf([owner](const Entry &e) {
        // A null owner counts as gone too, so entries of any owner already destroyed are dropped
        // along the way.
        if (e.owner && e.owner != owner)
            return false;
        *e.alive = false;
        return true;
    });
}

void NotificationCenter::removeObserver(QObject *owner)
{
    if (!owner)
        return;
    _entries.removeIf([owner](const Entry &e) {
        if (e.owner != owner)
            return false;
        *e.alive = false;
        return true;
    });
    // With no entries left, a later addObserver connects afresh, so the old connection must go or
    // the two would add up.
    disconnect(owner, &QObject::destroyed, this, nullptr);
}

// The name is matched literally: an empty name removes only the entries registered for all names.
// The destroyed connection stays, since other entries of the owner may need it.
void NotificationCenter::removeObserver(QObject *owner, const QString &name)
{
    if (!owner)
        return;
    _entries.removeIf([owner, &name](const Entry &e) {
        if (e.owner != owner || e.name != name)
            return false;
        *e.alive = false;
        return true;
    });
}

void NotificationCenter::removeObserver(quint64 id)
{
    _entries.removeIf([id](const Entry &e) {
        if (e.id != id)
            return false;
        *e.alive = false;
        return true;
    });
}

void NotificationCenter::post(const QString &name, QObject *sender)
{
    // Deliver from a snapshot: a callback may add or remove observers, or destroy owners.
    struct Target {
        // Sharing the callback keeps it alive while it runs, even if it removes its own entry.
        std::shared_ptr<Callback> callback;
        std::shared_ptr<bool> alive;
    };
    QList<Target> targets;
    for (const Entry &e : std::as_const(_entries)) {
        if (!e.owner)
            continue;
        // An entry with an empty name receives every notification.
        if (!e.name.isEmpty() && e.name != name)
            continue;
        // hasSender remembers that a sender was asked for. Without it, an entry whose sender has
        // been destroyed would look like one that accepts any sender.
        if (e.hasSender && (e.sender.isNull() || e.sender.data() != sender))
            continue;
        targets.append({e.callback, e.alive});
    }
    const Notification notification{name, sender};
    // The flag is read just before each call, so an observer removed by an earlier callback is
    // skipped; one added meanwhile waits for the next post.
    for (const Target &t : std::as_const(targets))
        if (*t.alive)
            (*t.callback)(notification);
}

// Counts registrations, not owners: one owner observing two names counts as 2.
int NotificationCenter::observerCount() const
{
    return int(_entries.size());
}
