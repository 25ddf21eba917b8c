// File > Open of a file that cannot be read, for each of the ten kinds of document, through the window's menu
// and the document controller as the diver goes: one alert that names the file and says which refusal it was,
// nothing left half open, and the document already open left as it was.
#include "app/AppDelegate.h"
#include "app/MyDocumentController.h"
#include "app/support/AppSession.h"
#include "logbook/Carnet.h"
#include "logbook/Plongee.h"
#include "logbook_reports/CarnetReports.h"
#include "platform/Alert.h"
#include "platform/FilePanel.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "platform/archive/ArchiveDecoder.h"
#include "recordkit/RegisterDocument.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The ways in which a good file is spoilt. Each has its own row in the data table and its own case
// in the switch that builds the bad bytes.
enum class Damage { Cut, OtherKind, ClassName, Empty, NotAnArchive, TooLarge };

struct Kind {
    QString typeId;
    const char *fixture;   // a real file of that kind, under tests/fixtures
};

// The tests refer to a kind by its index here, and the other-kind case takes the next entry as its
// foreign file. Neighbours must therefore hold different record classes.
const Kind kKinds[] = {
    {MyDocumentController::carnetId, "logbook/carnet-three-dives.carnet"},
    {MyDocumentController::epavesId, "directories/epaves-two-wrecks.epaves"},
    {MyDocumentController::entreprisesId, "directories/entreprises-two-firms.entreprises"},
    {MyDocumentController::structuresId, "directories/structures-two-structures.structures"},
    {MyDocumentController::materielId, "registers/materiel-own-writer.materiel"},
    {MyDocumentController::consommablesId, "registers/consommables-own-writer.consommables"},
    {MyDocumentController::compresseurId, "registers/compresseur-two-services.compresseur"},
    {MyDocumentController::rebreatherId, "registers/rebreather-two-interventions.rebreather"},
    {MyDocumentController::budgetId, "registers/budget-two-entries.budget"},
    {MyDocumentController::diversDocumentsId, "registers/documents-two-documents.divdocs"},
};

// An unreadable fixture gives an empty array, which the caller must rule out, because an empty
// file is itself one of the cases tested.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(LUMARE_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if every byte was accepted. Empty input counts as success, as 0 equals 0, and leaves a
// file of no length, which the empty and too-large cases need.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Register documents name their own record class. The logbook isn't one of them, so whatever fails
// the cast is taken to hold dives.
QString recordClassOf(Document *document)
{
    if (auto *records = qobject_cast<RegisterDocument *>(document))
        return records->recordClass();
    return QLatin1String(Plongee::kClassName);
}

// With visibleOnly false the set also includes hidden windows, which is how a window built for a
// refused document and never shown would be found.
QSet<QWidget *> topLevels(bool visibleOnly)
{
    QSet<QWidget *> set;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!visibleOnly || w->isVisible())
            set.insert(w);
    return set;
}

} // namespace

// Lets Damage travel through the test data columns. It stands outside the unnamed namespace
// because the macro specialises a Qt template, and ahead of the class whose functions use it.
Q_DECLARE_METATYPE(Damage)

class TestOpenFailures : public QObject {
    Q_OBJECT
    AppSession _app;

private slots:
    void init() { _app.setUp(); }
    void cleanup()
    {
        _app.tearDown();
        // Events posted during the teardown are delivered now, so they don't reach the next row
        // while it compares its sets of windows.
        QApplication::processEvents();
    }

    void refusedWithItsReason_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QString>("reasonKey");
        // The foreign file and the damaged class name share one reason: in both, the archive can
        // be followed but the records it names aren't those of this kind.
        const struct {
            const char *name;
            Damage damage;
            const char *reasonKey;
        } damages[] = {
            {"cut in half", Damage::Cut, "File cut short"},
            {"a file of another kind", Damage::OtherKind, "File records of another kind"},
            {"a damaged class name", Damage::ClassName, "File records of another kind"},
            {"empty", Damage::Empty, "File empty"},
            {"text of another program", Damage::NotAnArchive, "File not in document format"},
            {"too large", Damage::TooLarge, "File too large"},
        };
        // Ten kinds times six damages make sixty rows. The kind is passed as its index, which
        // needs no metatype of its own.
        for (int k = 0; k < int(std::size(kKinds)); ++k)
            for (const auto &d : damages)
                QTest::addRow("%s: %s", qPrintable(kKinds[k].typeId), d.name) << k << d.damage << QString::fromLatin1(d.reasonKey);
    }
    void refusedWithItsReason()
    {
        QFETCH(int, kind);
        QFETCH(Damage, damage);
        QFETCH(QString, reasonKey);
        const Kind &k = kKinds[kind];
        const DocumentType *type = _app.controller()->typeForId(k.typeId);
        QVERIFY(type);
        // The bad file gets the proper extension of its kind, so it gets as far as the reader.
        // With an undeclared one it would be refused earlier and for another reason.
        const QString extension = type->extensions.first();
        QTemporaryDir dir;
        const QByteArray good = fixture(k.fixture);
        QVERIFY(!good.isEmpty());
        const QString goodPath = dir.filePath(QStringLiteral("good.") + extension);
        QVERIFY(writeFile(goodPath, good));
        Document *held = _app.controller()->openDocumentWithContentsOfFile(goodPath, true);
        QVERIFY(held);
        QVERIFY(Alert::history().isEmpty());
        // The document's own output is kept rather than the bytes of the fixture, because the two
        // may differ even when nothing has changed. The later comparison is then between two
        // outputs of the same writer.
        const QByteArray heldBytes = held->dataRepresentationOfType(held->fileType()).value_or(QByteArray());
        QVERIFY(!heldBytes.isEmpty());

        QByteArray bad;
        switch (damage) {
        case Damage::Cut:
            // Integer division: a file of 1001 bytes is cut to its first 500.
            bad = good.left(good.size() / 2);
            break;
        case Damage::OtherKind:
            // The remainder wraps round the table: kind 0 gets the wreck directory at 1, and kind
            // 9 gets (9 + 1) % 10 = 0, the logbook.
            bad = fixture(kKinds[(kind + 1) % std::size(kKinds)].fixture);
            break;
        case Damage::ClassName: {
            // One letter changed in the record class's name, where the archive introduces the class.
            const QByteArray name = recordClassOf(held).toLatin1();
            // The last letter becomes x, or y if it was x already, so it always changes while the
            // length stays the same. The name is searched for with its length byte in front, a
            // seven-letter name as 7 and then its letters, so a longer name that merely contains
            // it isn't touched.
            QByteArray damaged = name;
            damaged.back() = damaged.back() == 'x' ? 'y' : 'x';
            bad = good;
            bad.replace(char(name.size()) + name, char(name.size()) + damaged);
            // If the name were stored in some other way, nothing would be replaced and the row
            // would go on to open a good file. This stops it here.
            QVERIFY(bad != good);
            break;
        }
        case Damage::Empty:
            break;
        case Damage::NotAnArchive:
            bad = "lieu;site;profondeur\nCassis;La Gabiniere;38\n";
            break;
        case Damage::TooLarge:
            break;
        }
        const QString badPath = dir.filePath(QStringLiteral("bad.") + extension);
        QVERIFY(writeFile(badPath, bad));
        if (damage == Damage::TooLarge) {
            QFile sparse(badPath);   // nothing of it is read, so it costs no disk
            // Growing the empty file sets its length without writing data. The size is exactly
            // kMaxBytes, so the row also fixes the limit itself as already too large.
            QVERIFY(sparse.resize(ArchiveDecoder::kMaxBytes));
        }

        // Taken once the good document is open and just before the attempt, so any difference
        // afterwards comes from the refused file alone.
        const QSet<QWidget *> shownBefore = topLevels(true);
        const QSet<QWidget *> windowsBefore = topLevels(false);
        const int beeps = Alert::beepCount();
        // Forgets lookups that failed earlier, so the check further down speaks only for this
        // attempt.
        Strings::clearMissingLookups();
        FilePanel::setOpenHandler([&](const QString &, const QStringList &) { return QStringList{badPath}; });
        auto *openItem = held->mainWindow()->findChild<QAction *>(QStringLiteral("openDocument"));
        QVERIFY(openItem);
        openItem->trigger();
        // A half-built document may be discarded through deferred deletion. Carrying that out now
        // keeps windows already on their way out from counting as left behind.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // One alert, naming the file and saying why, in the string tables' words.
        QCOMPARE(Alert::history().size(), 1);
        const Alert::Shown alert = Alert::history().first();
        // The expected text is built from the same table and placeholder as the alert, so
        // rewording the table doesn't break the test.
        QCOMPARE(alert.message, TextFormat::format(Strings::localized("Document not opened", "Main", "missing"),
                                                   {QStringLiteral("bad.") + extension}));
        QCOMPARE(alert.informativeText, Strings::localized(reasonKey, QStringLiteral("Main"), QStringLiteral("missing")));
        QCOMPARE(Alert::beepCount(), beeps + 1);
        // The lookups made by this test count as well. A key without an entry would be noted here,
        // even if the alert and the expected text agreed on a fallback.
        QCOMPARE(Strings::missingLookups(), (QList<QPair<QString, QString>>()));

        // Nothing half open: no document, no window, not even a hidden one, and no recent entry.
        QCOMPARE(_app.controller()->documents(), QList<Document *>{held});
        QCOMPARE(topLevels(true), shownBefore);
        QCOMPARE(topLevels(false), windowsBefore);
        // The path is made absolute first; comparing a differently written path would let an
        // unwanted recent entry go unnoticed.
        QVERIFY(!_app.controller()->recentDocumentPaths().contains(QFileInfo(badPath).absoluteFilePath()));

        // The document of the same kind already open is as it was.
        QCOMPARE(QFileInfo(held->fileName()).fileName(), QFileInfo(goodPath).fileName());
        QVERIFY(!held->isDocumentEdited());
        QCOMPARE(held->dataRepresentationOfType(held->fileType()).value_or(QByteArray()), heldBytes);
        QVERIFY(held->mainWindow()->isVisible());
    }

    // The platform's other refusals, met on the way to the reader: a file of no kind Lumare opens, chosen in the
    // panel, and a recent document that has gone since.
    void refusedBeforeAnyReader_data()
    {
        QTest::addColumn<bool>("fromRecent");
        QTest::addColumn<QString>("name");
        QTest::newRow("a file of no declared kind") << false << QStringLiteral("notes.txt");
        QTest::newRow("a recent document removed since") << true << QStringLiteral("gone.epaves");
    }
    // Covers refusals decided from the name or the absence of the file. Both rows start from the
    // same readable wreck directory, so the contents can't be the cause.
    void refusedBeforeAnyReader()
    {
        QFETCH(bool, fromRecent);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // For notes.txt the bytes are those of a real wreck directory, which leaves the extension
        // as the only ground for refusal.
        QVERIFY(writeFile(path, fixture("directories/epaves-two-wrecks.epaves")));
        Document *held = _app.controller()->newDocumentWithTypeId(MyDocumentController::carnetId);
        QVERIFY(held);
        Strings::clearMissingLookups();
        if (fromRecent) {
            _app.controller()->noteRecentDocument(path);
            // The file is removed after it has been noted, so the recent list still holds a path
            // that no longer leads anywhere.
            QVERIFY(QFile::remove(path));
            auto *recent = held->mainWindow()->findChild<QMenu *>(QStringLiteral("recentMenu"));
            QVERIFY(recent);
            // The menu isn't popped up in the test, so the signal that announces its opening is
            // sent by hand before its entries are read.
            emit recent->aboutToShow();
            QVERIFY(!recent->actions().isEmpty());
            recent->actions().first()->trigger();
        } else {
            FilePanel::setOpenHandler([&](const QString &, const QStringList &) { return QStringList{path}; });
            held->mainWindow()->findChild<QAction *>(QStringLiteral("openDocument"))->trigger();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(Alert::history().size(), 1);
        const Alert::Shown alert = Alert::history().first();
        QCOMPARE(alert.message, TextFormat::format(Strings::localized("Document not opened", "Main", "missing"), {name}));
        if (fromRecent) {
            // The system's own words say why, inside the table's sentence.
            const QString sentence = Strings::localized("File not readable", "Main", "missing");
            // The system's wording varies, so only the part of the sentence before %@ is compared.
            // The length shows that something was filled in: for a sentence like "Why: %@", seven
            // characters, the text must begin with "Why: " and be longer than seven.
            QVERIFY2(alert.informativeText.startsWith(sentence.left(sentence.indexOf(QLatin1String("%@"))))
                         && alert.informativeText.size() > sentence.size(),
                     qPrintable(alert.informativeText));
        } else {
            QCOMPARE(alert.informativeText,
                     Strings::localized("Its kind of file is not one this application opens.", "Main", "missing"));
        }
        QCOMPARE(Strings::missingLookups(), (QList<QPair<QString, QString>>()));
        QCOMPARE(_app.controller()->documents(), QList<Document *>{held});
    }

    // What is not a file is refused the moment it is opened, whichever way it comes: a named pipe would
    // otherwise hang the whole interface waiting for a writer, and a link to /dev/zero be read without end.
    void notAFileRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("reasonKey");
        // The link to /dev/zero expects the same reason as the device, because the check has to
        // look at what a link leads to and not at the link.
        const struct {
            const char *what;
            const char *reasonKey;
        } whats[] = {
            {"pipe", "Not a file: pipe"},
            {"device", "Not a file: device"},
            {"folder", "Not a file: folder"},
            {"link to /dev/zero", "Not a file: device"},
        };
        // Four routes times four targets make sixteen rows, so each way in is tried with each kind
        // of thing that isn't a file.
        for (const char *route : {"File > Open", "command line", "UDDF import", "UDCF import"})
            for (const auto &w : whats)
                QTest::addRow("%s: %s", route, w.what)
                    << QString::fromLatin1(w.what) << QString::fromLatin1(route) << QString::fromLatin1(w.reasonKey);
    }
    void notAFileRefusedAtOnce()
    {
        QFETCH(QString, what);
        QFETCH(QString, route);
        QFETCH(QString, reasonKey);
        QTemporaryDir dir;
        const QString extension = _app.controller()->typeForId(MyDocumentController::carnetId)->extensions.first();
        // The logbook extension keeps File > Open from refusing the path for its kind before it
        // finds out what the path leads to.
        const QString path = dir.filePath(QStringLiteral("dives.") + extension);
        // The pipe is created without a writer, so an ordinary blocking open for reading would
        // wait on it. The two devices are reached by links, because creating a device node needs
        // special rights.
        if (what == u"pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (what == u"device")
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
        else if (what == u"folder")
            QVERIFY(QDir().mkdir(path));
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));

        auto *held = qobject_cast<Carnet *>(_app.controller()->newDocumentWithTypeId(MyDocumentController::carnetId));
        QVERIFY(held);
        // The imports add to the open logbook, so its number of dives is noted to show that a
        // refused import left nothing in it.
        const qsizetype dives = held->carnet().size();
        Strings::clearMissingLookups();
        // This answer serves File > Open and both imports. The command line route uses no panel
        // and is handed the path directly.
        FilePanel::setOpenHandler([&](const QString &, const QStringList &) { return QStringList{path}; });
        if (route == u"File > Open") {
            held->mainWindow()->findChild<QAction *>(QStringLiteral("openDocument"))->trigger();
        } else if (route == u"command line") {
            _app.controller()->openAtLaunch({path});
        } else {
            const bool uddf = route == u"UDDF import";
            // The warning must be announced before the import runs. Qt Test also fails the row if
            // it never comes, so this line checks that the import reported having read nothing.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(uddf ? "^UDDF import: nothing read" : "^UDCF import: nothing read"));
            if (uddf)
                CarnetReports::of(*held)->importUDDF();
            else
                CarnetReports::of(*held)->importUDCF();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(Alert::history().size(), 1);
        const QString sentence = TextFormat::format(Strings::localized(reasonKey, QStringLiteral("Main"), QStringLiteral("missing")),
                                                {QFileInfo(path).fileName()});
        const QString said = Alert::history().first().informativeText;
        // The link is named as the user named it, or as what it leads to.
        const QString kind = sentence.mid(sentence.indexOf(u'”') + 1);
        // Only the words after the closing quotation mark are required: from “dives.x” is a pipe,
        // that would be " is a pipe". With no such mark, indexOf gives -1, mid starts at 0 and the
        // whole sentence must match.
        QVERIFY2(said.contains(kind), qPrintable(said));
        QCOMPARE(Strings::missingLookups(), (QList<QPair<QString, QString>>()));
        // Holds for the command line too: with a logbook already open, a refused launch file
        // doesn't bring up a second, untitled one.
        QCOMPARE(_app.controller()->documents(), QList<Document *>{held});
        QCOMPARE(held->carnet().size(), dives);
    }
};

QTEST_MAIN(TestOpenFailures)
#include "tst_OpenFailures.moc"
