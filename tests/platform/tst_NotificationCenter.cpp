// Synchronous notifications: matching by name and sender, and observers that go with their owner,
// also while a notification is being delivered.
#include "platform/NotificationCenter.h"

#include <QTest>

// Posts named notifications to lambdas that write to a local list or counter, so calls and their
// order can be checked as soon as post() returns. Each observer belongs to an owner object and
// ends with it, or earlier through removeObserver. The tests use centers of their own, except the
// owner test, which works on the shared default center and counts from the state it finds there.
class TestNotificationCenter : public QObject {
    Q_OBJECT
private slots:
    void deliversSynchronouslyByNameAndSender();
    void observerGoesWithItsOwner();
    void removalDuringDelivery();
    void explicitRemoval();
};

void TestNotificationCenter::deliversSynchronouslyByNameAndSender()
{
    NotificationCenter center;
    QObject owner, preferences, other;
    QStringList seen;
    center.addObserver(&owner, u"updateTableView"_qs, [&](const Notification &n) {
        // Records which observer ran and which sender it saw. This one has no sender filter, so
        // the object may be preferences, another object or null.
        seen << u"any:"_qs + n.name + (n.object == &preferences ? u"@prefs"_qs : n.object ? u"@other"_qs : u"@none"_qs);
    });
    center.addObserver(&owner, u"updateTableView"_qs,
                       [&](const Notification &) { seen << u"prefs only"_qs; }, &preferences);
    // An empty name is no filter at all: this is the only observer that hears renumDives below.
    center.addObserver(&owner, QString(), [&](const Notification &n) { seen << u"all:"_qs + n.name; });

    center.post(u"updateTableView"_qs, &preferences);
    // The list comparison also fixes the order: observers run in the order they were added.
    QCOMPARE(seen, (QStringList{u"any:updateTableView@prefs"_qs, u"prefs only"_qs, u"all:updateTableView"_qs}));
    seen.clear();
    center.post(u"updateTableView"_qs, &other);
    center.post(u"updateTableView"_qs);
    center.post(u"renumDives"_qs);
    QCOMPARE(seen, (QStringList{u"any:updateTableView@other"_qs, u"all:updateTableView"_qs,
                                u"any:updateTableView@none"_qs, u"all:updateTableView"_qs, u"all:renumDives"_qs}));
}

void TestNotificationCenter::observerGoesWithItsOwner()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // The shared center may already hold observers, so the later check is against this count and
    // not against 0.
    const int before = center.observerCount();
    int calls = 0;
    {
        // Leaving the inner block destroys logbook, and both its observers must go with it without
        // a removal call.
        QObject logbook;
        center.addObserver(&logbook, u"profile"_qs, [&](const Notification &) { ++calls; });
        center.addObserver(&logbook, u"updateDeco"_qs, [&](const Notification &) { ++calls; });
        center.post(u"profile"_qs);
        QCOMPARE(calls, 1);
    }
    QCOMPARE(center.observerCount(), before);
    center.post(u"profile"_qs);   // would use the dead owner's captures
    QCOMPARE(calls, 1);

    // A sender filter on a sender that has gone matches nothing, not a new object at its address.
    QObject owner;
    auto *sender = new QObject;
    center.addObserver(&owner, u"profile"_qs, [&](const Notification &) { ++calls; }, sender);
    delete sender;
    center.post(u"profile"_qs);
    QCOMPARE(calls, 1);
    // Takes the observer off the shared center before the counter it refers to goes out of scope.
    center.removeObserver(&owner);
}

void TestNotificationCenter::removalDuringDelivery()
{
    NotificationCenter center;
    // Heap objects, so that each can be destroyed at a chosen moment: second inside a callback,
    // first at the end of the test.
    auto *first = new QObject;
    auto *second = new QObject;
    QStringList seen;
    center.addObserver(first, u"renumDives"_qs, [&](const Notification &) {
        seen << u"first"_qs;
        delete second;   // a window closed by the first observer must not be called
        // Added while the delivery is under way, so it is not called for this post; "late" must be
        // missing from the list.
        center.addObserver(first, u"renumDives"_qs, [&](const Notification &) { seen << u"late"_qs; });
    });
    center.addObserver(second, u"renumDives"_qs, [&](const Notification &) { seen << u"second"_qs; });
    center.post(u"renumDives"_qs);
    QCOMPARE(seen, QStringList{u"first"_qs});

    // An observer that destroys its own owner while it runs.
    NotificationCenter center2;
    auto *self = new QObject;
    int calls = 0;
    // Counts before the delete and touches nothing captured after it. The second observer has the
    // same owner, so it must be skipped and calls stays at 1.
    center2.addObserver(self, u"x"_qs, [&](const Notification &) { ++calls; delete self; });
    center2.addObserver(self, u"x"_qs, [&](const Notification &) { ++calls; });
    center2.post(u"x"_qs);
    QCOMPARE(calls, 1);
    QCOMPARE(center2.observerCount(), 0);
    delete first;
}

void TestNotificationCenter::explicitRemoval()
{
    NotificationCenter center;
    QObject owner;
    int profile = 0, deco = 0;
    const quint64 id = center.addObserver(&owner, u"profile"_qs, [&](const Notification &) { ++profile; });
    center.addObserver(&owner, u"updateDeco"_qs, [&](const Notification &) { ++deco; });
    // Owner and name together remove only this observer; the same owner's profile observer has to
    // keep working.
    center.removeObserver(&owner, u"updateDeco"_qs);
    center.post(u"updateDeco"_qs);
    center.post(u"profile"_qs);
    QCOMPARE(deco, 0);
    QCOMPARE(profile, 1);
    // The id from addObserver removes that single observer while its owner lives on.
    center.removeObserver(id);
    center.post(u"profile"_qs);
    QCOMPARE(profile, 1);
    // Without an owner nothing is registered: the id is 0 and the count stays at 0.
    QCOMPARE(center.addObserver(nullptr, u"profile"_qs, [](const Notification &) {}), quint64(0));
    QCOMPARE(center.observerCount(), 0);
}

QTEST_GUILESS_MAIN(TestNotificationCenter)
#include "tst_NotificationCenter.moc"
