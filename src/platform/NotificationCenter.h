#pragma once
// In-process notifications by name, delivered synchronously on the posting thread (the main
// thread). An observer belongs to an owner QObject and goes when the owner is destroyed.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

struct Notification {
    QString name;
    QObject *object = nullptr;   // the sender given to post(); may be null
};

class NotificationCenter : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(const Notification &)>;

    static NotificationCenter &defaultCenter();

    explicit NotificationCenter(QObject *parent = nullptr);
    ~NotificationCenter() override;

    // An empty name observes every name; a null sender observes any sender. Returns an id for
    // removeObserver(id). An owner is required: without one the observer would outlive its target.
    quint64 addObserver(QObject *owner, const QString &name, Callback callback,
                        const QObject *sender = nullptr);
    void removeObserver(QObject *owner);
    void removeObserver(QObject *owner, const QString &name);
    void removeObserver(quint64 id);

    // Calls every matching observer before returning, in the order they were added. Observers
    // removed during delivery are not called; observers added during delivery wait for the next post.
    void post(const QString &name, QObject *sender = nullptr);

    int observerCount() const;

private:
    struct Entry {
        quint64 id;
        QPointer<QObject> owner;
        QString name;
        bool hasSender;
        QPointer<QObject> sender;
        std::shared_ptr<Callback> callback;
        std::shared_ptr<bool> alive;
    };
    void ownerDestroyed(QObject *owner);
    void watch(QObject *owner);

    QList<Entry> _entries;
    quint64 _nextId = 1;
};
