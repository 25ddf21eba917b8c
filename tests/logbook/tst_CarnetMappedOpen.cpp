// A logbook file opened as File > Open opens it, through its mapping: every dive as the file holds it, for a
// file of every stored version and one large enough that the pages read are handed back on the way; and a
// file cut short under the read leaves the open logbook as it was.
#include "logbook/Carnet.h"
#include "logbook/PlongeeArchive.h"
#include "platform/MappedFile.h"
#include "support/PlongeeFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace PlongeeFixtures;

namespace {

QList<Plongee> manyDives(int count)
{
    QList<Plongee> dives;
    for (int n = 1; n <= count; ++n) {
        Plongee d = expectedAfterReading(distinctDive(n % 40 + 1), 27);
        d.noPlongee = n;
        NumberArray depth, flags;
        for (int i = 0; i < 30; ++i) {
            depth.append(0.25 * (i + n % 7), 'd');
            flags.appendInteger(i % 5 == 0, 'i');
        }
        d.profilProfondeur = depth;
        d.ASC_Flag = flags;
        dives.append(d);
    }
    return dives;
}

} // namespace

class TestCarnetMappedOpen : public QObject {
    Q_OBJECT
    QTemporaryDir _dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = _dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void everyDiveAsTheFileHoldsIt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<Plongee>>("expected");
        for (int version : {23, 24, 25, 26, 27}) {
            const QList<Plongee> written = {distinctDive(1), distinctDive(2), distinctDive(3)};
            QList<Plongee> expected;
            for (const Plongee &d : written)
                expected.append(expectedAfterReading(d, version));
            QTest::addRow("version %d", version) << archiveAtVersion(written, version) << expected;
        }
        // Several megabytes: the read hands back the pages it passed, and still finds what it meets again
        // (the class and type names written once at the start).
        const QList<Plongee> many = manyDives(6000);
        QTest::newRow("6,000 dives") << PlongeeArchive::archive(many) << many;
    }
    void everyDiveAsTheFileHoldsIt()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<Plongee>, expected);
        const QString path = write(QStringLiteral("open.carnet"), bytes);
        Carnet carnet;
        QString error;
        QVERIFY2(carnet.readFromFile(path, Carnet::typeName(), &error), qPrintable(error));
        QCOMPARE(carnet.carnet().size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(carnet.carnet()[i] == expected[i],
                     qPrintable(QStringLiteral("dive %1: %2").arg(i).arg(firstDifference(carnet.carnet()[i], expected[i]))));
    }

    void aFileCutShortUnderTheReadChangesNothing()
    {
        const QList<Plongee> open = {expectedAfterReading(distinctDive(7), 27)};
        Carnet carnet;
        QVERIFY(carnet.loadDataRepresentation(PlongeeArchive::archive(open), Carnet::typeName()));

        const QString path = write(QStringLiteral("cut.carnet"), PlongeeArchive::archive(manyDives(600)));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        MappedFile mapped(file);
        QVERIFY(mapped.isMapped());
        // Another program cuts the file short as the read begins.
        QVERIFY(QFile::resize(path, 4096));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^logbook not read: ")));
        QVERIFY(!carnet.loadMappedFile(mapped, Carnet::typeName()));
        QVERIFY(mapped.failed());
        QCOMPARE(carnet.carnet(), open);
        QVERIFY(!carnet.lastError().isEmpty());
    }
};

QTEST_MAIN(TestCarnetMappedOpen)
#include "tst_CarnetMappedOpen.moc"
