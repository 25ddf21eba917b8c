// A reference list is one shared model: a change made through it is seen by every reader and stored whole.
#include "platform/Defaults.h"
#include "settings/PreferenceDefaults.h"
#include "settings/ReferenceLists.h"

#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>

// Checks the shared lists reached through ReferenceLists and, for sorting and removal, separate
// ReferenceList objects filled by the test itself. Proxy models stand in for other readers, and
// the settings are read or written directly to compare them with the model.
class TestReferenceList : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        Defaults::resetForTesting();
        PreferenceDefaults::registerDefaults();
        // Loading comes last because the shared lists outlive a test and must take their entries
        // from the settings just reset.
        ReferenceLists::loadAtStartup();
    }

    void changeSeenByAnotherReaderAndStoredUnderItsKey()
    {
        // A second reader, as a combo box of another document would hold it.
        QSortFilterProxyModel otherReader;
        // The proxy has no sort or filter set, so its rows follow the order of the source model.
        otherReader.setSourceModel(&ReferenceLists::tableauDesLieux());
        // Added in reverse order on purpose: finding Banyuls at row 0 shows that addEntry keeps
        // the list sorted.
        ReferenceLists::tableauDesLieux().addEntry(QStringLiteral("Marseille"));
        ReferenceLists::tableauDesLieux().addEntry(QStringLiteral("Banyuls"));

        QCOMPARE(otherReader.rowCount(), 2);
        QCOMPARE(otherReader.index(0, 0).data().toString(), QStringLiteral("Banyuls"));
        QCOMPARE(Defaults::standard().stringArrayForKey(QStringLiteral("lieux")),
                 QStringList({"Banyuls", "Marseille"}));
        QVERIFY(Defaults::standard().stringArrayForKey(QStringLiteral("sites")).isEmpty());
    }

    void sortIsLiteralCodeUnitOrder()
    {
        ReferenceList list(QLatin1String("sites"));
        // By code unit, B is 66, Z 90, a 97, b 98 and é 233, which gives the expected order
        // whatever the locale.
        for (const char *s : {"b", "é", "B", "", "a", "Z", "b"})
            list.append(QString::fromUtf8(s));
        list.sortEntries();
        // Upper case before lower, accented letters after ASCII, empty first, duplicates kept.
        QCOMPARE(list.entries(), QStringList({"", "B", "Z", "a", "b", "b", QString::fromUtf8("é")}));
    }

    void sortKeepsPersistentRowsOnTheirEntries()
    {
        ReferenceList list(QLatin1String("sites"));
        list.setEntries({"c", "a", "b"});
        // A persistent index survives only if the sort reports moved rows; a model reset would
        // invalidate it. Here "c" goes from row 0 to row 2.
        QPersistentModelIndex c = list.index(0);
        QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
        list.sortEntries();
        QCOMPARE(resets.count(), 0);
        QCOMPARE(c.row(), 2);
        QCOMPARE(c.data().toString(), QStringLiteral("c"));
    }

    void reloadKeepsTheModelAndTakesTheStoredEntries()
    {
        ReferenceList &activites = ReferenceLists::tableauDesActivites();
        // Written straight to the settings, so the model takes these entries only at reload.
        Defaults::standard().setStringArray(QStringLiteral("activite"), {"Club", "Atelier"});
        QSortFilterProxyModel reader;
        reader.setSourceModel(&activites);
        activites.reload();
        QVERIFY(activites.isLoaded());
        QCOMPARE(reader.rowCount(), 2);
        QCOMPARE(activites.at(0), QStringLiteral("Club"));   // stored order kept on load
    }

    void removeEntriesIgnoresBadRowsAndDuplicates()
    {
        ReferenceList list(QLatin1String("sites"));
        list.setEntries({"a", "b", "c", "d"});
        // Rows refer to the list before any removal. Rows 3 and 0 take out "d" and "a"; the second
        // 0 must not then remove "b", and 7 and -1 match no row.
        list.removeEntries({3, 0, 0, 7, -1});
        QCOMPARE(list.entries(), QStringList({"b", "c"}));
        // A row past the end gives a null string, which differs from an entry that is merely
        // empty.
        QVERIFY(list.at(5).isNull());
    }

    void forKeyFindsEachList()
    {
        QCOMPARE(ReferenceLists::all().size(), 17);
        for (QLatin1String key : PreferenceDefaults::listKeys())
            QCOMPARE(ReferenceLists::forKey(key)->key(), QString(key));
        QCOMPARE(ReferenceLists::forKey(QStringLiteral("nope")), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestReferenceList)
#include "tst_ReferenceList.moc"
