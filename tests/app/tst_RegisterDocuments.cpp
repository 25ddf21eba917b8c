// The nine registers' files: each reads only its own type, and a file it cannot take is refused.
#include "directories/AdressesEts.h"
#include "directories/AdressesStruct.h"
#include "directories/RepEpaves.h"
#include "platform/Defaults.h"
#include "platform/archive/Archiver.h"
#include "registers/DiversDocuments.h"
#include "registers/InvConso.h"
#include "registers/InvMateriel.h"
#include "registers/MaintComp.h"
#include "registers/PreviBudget.h"
#include "registers/RebreatherServ.h"
#include "settings/ReferenceLists.h"

#include <QTest>

#include <functional>
#include <memory>

using Factory = std::function<RegisterDocument *()>;
// Puts the std::function in Qt's meta-type system, through which addColumn<Factory> and QFETCH
// carry one constructor per row.
Q_DECLARE_METATYPE(Factory)

class TestRegisterDocuments : public QObject {
    Q_OBJECT
private slots:
    // QTest calls init() before each data row, so a preference written by one test, such as the
    // "activite" list below, does not reach the next.
    void init() { Defaults::resetForTesting(); }

    // Title and window file are separate columns because they differ in the looked-up rows:
    // InvMateriel saves as "Equipment inventory" but loads the window "Materiel".
    void fileTypes_data()
    {
        QTest::addColumn<Factory>("make");
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QString>("nib");
        QTest::newRow("wrecks") << Factory([] { return new RepEpaves; }) << "Epaves" << "Epaves";
        QTest::newRow("firms") << Factory([] { return new AdressesEts; }) << "Entreprises" << "Entreprises";
        QTest::newRow("structures") << Factory([] { return new AdressesStruct; }) << "Structures" << "Structures";
        QTest::newRow("equipment: looked up") << Factory([] { return new InvMateriel; })
                                              << "Equipment inventory" << "Materiel";
        QTest::newRow("consumables") << Factory([] { return new InvConso; }) << "Consommables" << "Consommables";
        QTest::newRow("compressor") << Factory([] { return new MaintComp; }) << "Compresseur" << "Compresseur";
        QTest::newRow("rebreather: looked up") << Factory([] { return new RebreatherServ; })
                                               << "Rebreather service log" << "Rebreather";
        QTest::newRow("budget") << Factory([] { return new PreviBudget; }) << "Budget" << "Budget";
        QTest::newRow("personal documents: looked up") << Factory([] { return new DiversDocuments; })
                                                       << "Personal documents" << "Documents";
    }
    void fileTypes()
    {
        QFETCH(Factory, make);
        QFETCH(QString, typeName);
        QFETCH(QString, nib);
        // The factory returns a bare new object; the unique_ptr owns it, so it is freed even when
        // a failing check leaves the function early.
        std::unique_ptr<RegisterDocument> document(make());
        QCOMPARE(document->typeName(), typeName);
        QCOMPARE(document->windowNibName(), nib);

        const std::optional<QByteArray> empty = document->dataRepresentationOfType(typeName);
        // Must come before the reads through -> and *, which are undefined on an empty optional.
        QVERIFY(empty.has_value());
        // The \x0b escape ends at the s because s is not a hexadecimal digit, so the text after it
        // stays whole.
        QVERIFY(empty->startsWith("\x04\x0bstreamtyped"));
        QVERIFY(document->loadDataRepresentation(*empty, typeName));
        QCOMPARE(document->dataRepresentationOfType(typeName), empty);   // byte for byte

        // Another register's type is refused, even for a file this register could read.
        const QString other = typeName == QLatin1String("Budget") ? QStringLiteral("Epaves") : QStringLiteral("Budget");
        // The Budget row uses Epaves and the other rows use Budget, so this type never equals the
        // row's own. The same bytes loaded a few lines up, which leaves the type as the reason for
        // refusal.
        QVERIFY(!document->loadDataRepresentation(*empty, other));
        QVERIFY(!document->lastError().isEmpty());
        // Saving keeps the same rule as loading: a foreign type yields no data at all, not an
        // empty file.
        QVERIFY(!document->dataRepresentationOfType(other).has_value());
    }

    void unreadableFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A well-formed archive of an empty array. It is also the source of the "cut short" row,
        // which lacks just its last byte.
        const QByteArray empty = archivedDataWithRootValue(ArchiveValue::array({}, true));
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("not an archive") << QByteArray("Epaves\n1;2;3\n");
        QTest::newRow("cut short") << empty.left(empty.size() - 1);
        QTest::newRow("a string, not an array") << archivedDataWithRootValue(ArchiveValue::string("Epaves"));
        // The root is an array as expected, but its element is a plain string, so the refusal has
        // to come from decoding the records.
        QTest::newRow("records it cannot decode")
            << archivedDataWithRootValue(ArchiveValue::array({ArchiveValue::string("x")}, true));
    }
    void unreadableFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        RepEpaves directory;
        // The directory's own type is passed, so the type check cannot be what refuses the file;
        // the bytes must be.
        QVERIFY(!directory.loadDataRepresentation(bytes, RepEpaves::documentTypeName()));
        QVERIFY(!directory.lastError().isEmpty());
        // A refused file leaves no partly read records behind.
        QCOMPARE(directory.recordCount(), 0);
    }

    void firmDirectoryReloadsActivities()
    {
        // The list has to be in the defaults before the directory is constructed, since
        // construction is what reloads the shared activities table.
        Defaults::standard().setStringArray(QStringLiteral("activite"), {"Club"});
        AdressesEts first;
        QCOMPARE(ReferenceLists::tableauDesActivites().entries(), QStringList{"Club"});
        Defaults::standard().setStringArray(QStringLiteral("activite"), {"Club", "Shop"});
        AdressesEts second;
        // Two entries show that the table is replaced: adding Club and Shop to the earlier Club
        // would give three. The first directory is still alive here, so the reload does not wait
        // for it to go.
        QCOMPARE(ReferenceLists::tableauDesActivites().count(), 2);
    }
};

QTEST_MAIN(TestRegisterDocuments)
#include "tst_RegisterDocuments.moc"
