// The document architecture driven through a small notes document: new, edit, save, reopen,
// exports as copies, refused files (damaged, too large), failed writes (a folder missing, a disk that
// fails its sync) and the unsaved-changes question.
#include "platform/Alert.h"
#include "platform/AtomicFile.h"
#include "platform/Defaults.h"
#include "platform/DocumentController.h"
#include "platform/FilePanel.h"
#include "platform/support/NoteDocument.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs notes documents through the shared DocumentController, with FilePanel and Alert answered by
// planted replies instead of a person. A typical test plants a save answer, opens an untitled
// document, edits and saves it, then checks the file's bytes, the edited state and the alert
// history. The controller, settings, alert queue, panel handlers and sync function belong to the
// whole process, so init() and cleanup() reset most of them around each test. Registered document
// types and the files in the temporary folder outlive a test, and the tests pick file names or
// remove files with that in mind.
class TestDocument : public QObject {
    Q_OBJECT
private:
    // One folder for the whole run, so a file written by one test or data row is still there for
    // the next unless it is removed.
    QTemporaryDir _dir;
    QString path(const QString &name) const { return _dir.filePath(name); }
    // Answers each later save request with this path and type, without a panel. The lambda copies
    // both, as it outlives this call; it stays in place until another handler is set or init()
    // clears it.
    static void answerSavePanel(const QString &path, const QString &type)
    {
        FilePanel::setSaveHandler([=](const FilePanel::SaveRequest &) {
            return std::optional<FilePanel::SaveAnswer>({path, type});
        });
    }
    // QVERIFY returns only from the function it stands in: after a failure here the test is marked
    // failed, but the caller carries on.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened gives empty bytes, the same as an empty file.
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The change count is cleared first, so that no document has edits to ask about when it
    // closes. No event loop runs between tests, so the posted deletions are delivered by hand;
    // otherwise closed documents would live on into the next test.
    static void closeAll()
    {
        for (Document *d : DocumentController::shared()->documents()) {
            d->updateChangeCount(Document::ChangeKind::Cleared);
            d->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    // Runs once, before the first test. init() does not register the type again, so a test that
    // replaces the shared controller has to do so itself.
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        NoteDocument::registerType();
    }
    void init()
    {
        Defaults::resetForTesting();
        Alert::clearAnswers();
        Alert::clearHistory();
        // With -1 an alert that has no queued answer comes up as a real message box, which
        // realQuestionAnsweredFromATimer needs. Tests that expect an alert queue an answer or set
        // the default to 0, the first button.
        Alert::setDefaultAnswerForTesting(-1);
        FilePanel::setSaveHandler({});
        FilePanel::setOpenHandler({});
    }
    // Runs after a failed test too, so a failing sync function planted by a test that stopped half
    // way does not spoil the saves of the next one.
    void cleanup()
    {
        closeAll();
        AtomicFile::setSyncFunctionForTesting(nullptr);
    }

    void newEditSaveReopen()
    {
        auto *controller = DocumentController::shared();
        auto *doc = qobject_cast<NoteDocument *>(controller->openUntitledDocumentAndDisplay());
        QVERIFY(doc);
        QVERIFY(doc->window()->isVisible());
        QCOMPARE(doc->fileType(), NoteDocument::kTypeName);
        QVERIFY(!doc->window()->isWindowModified());

        doc->addNote({QStringLiteral("reef"), 3, 12.5, QDateTime(QDate(2024, 5, 1), QTime(9, 30), Qt::UTC)});
        QVERIFY(doc->isDocumentEdited());
        QVERIFY(doc->window()->isWindowModified());

        const QString file = path(QStringLiteral("first.notes"));
        answerSavePanel(file, NoteDocument::kTypeName);
        QVERIFY(doc->saveDocument());
        QVERIFY(!doc->isDocumentEdited());
        QVERIFY(!doc->window()->isWindowModified());
        QCOMPARE(doc->fileName(), file);
        // windowTitle() gives back the raw title: [*] is Qt's placeholder for the modified mark,
        // shown on screen only while the window is modified.
        QCOMPARE(doc->window()->windowTitle(), QStringLiteral("first.notes[*]"));
        QCOMPARE(controller->recentDocumentPaths().value(0), file);

        // Copied now, because doc is gone once the posted deletions below have run.
        const QList<Note> saved = doc->notes();
        doc->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // With the first document closed and deleted, the notes compared here can only come from
        // the file.
        auto *again = qobject_cast<NoteDocument *>(controller->openDocumentWithContentsOfFile(file));
        QVERIFY(again);
        QCOMPARE(again->notes(), saved);
        QVERIFY(!again->isDocumentEdited());
        // Opening an open file brings its document forward instead of a second copy.
        QCOMPARE(controller->openDocumentWithContentsOfFile(file), again);
        QCOMPARE(controller->documents().size(), 1);
        // The whole round trip, with its second opening of the same file, raises no alert.
        QVERIFY(Alert::history().isEmpty());
    }

    void exportWritesACopy_data()
    {
        QTest::addColumn<bool>("throughSaveAs");
        QTest::newRow("save as, export type chosen") << true;
        QTest::newRow("save to") << false;
    }
    void exportWritesACopy()
    {
        QFETCH(bool, throughSaveAs);
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        const QString own = path(QStringLiteral("own.notes"));
        answerSavePanel(own, NoteDocument::kTypeName);
        QVERIFY(doc->saveDocument());
        doc->addNote({QStringLiteral("wreck"), 2, 0, {}});

        const QString csv = path(QStringLiteral("copy.csv"));
        answerSavePanel(csv, NoteDocument::kExportType);
        // Both ways must act alike: choosing an export type in Save As writes a copy and does not
        // bind the document to it.
        QVERIFY(throughSaveAs ? doc->saveDocumentAs() : doc->saveDocumentTo());
        // The export holds only title and priority; the other values of the note are left out.
        QCOMPARE(readFile(csv), QByteArray("title,priority\nwreck,2\n"));
        // Still the notes file, still edited, and saving goes to the notes file in its own type.
        QCOMPARE(doc->fileName(), own);
        QCOMPARE(doc->fileType(), NoteDocument::kTypeName);
        QVERIFY(doc->isDocumentEdited());
        // No handler is left to name a file, so this save must go straight to own.notes without
        // asking.
        FilePanel::setSaveHandler({});
        QVERIFY(doc->saveDocument());
        QVERIFY(readFile(own).startsWith("NOTES 1\nwreck\t2"));
    }

    // Saving onto a file another open document is bound to would leave that document showing, and
    // later writing back, what the file no longer holds; an export must not replace the own file.
    void noSaveOntoTheFileOfAnOpenDocument_data()
    {
        // The last row has a single document, which tries to export over its own file; in the
        // others a second document aims at the first one's file.
        QTest::addColumn<bool>("throughSaveAs");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("ontoItsOwnFile");
        QTest::newRow("save as onto another's file") << true << NoteDocument::kTypeName << false;
        QTest::newRow("save a copy onto another's file") << false << NoteDocument::kTypeName << false;
        QTest::newRow("export onto another's file") << false << NoteDocument::kExportType << false;
        QTest::newRow("export onto its own file") << true << NoteDocument::kExportType << true;
    }
    void noSaveOntoTheFileOfAnOpenDocument()
    {
        QFETCH(bool, throughSaveAs);
        QFETCH(QString, type);
        QFETCH(bool, ontoItsOwnFile);
        auto *controller = DocumentController::shared();
        auto *other = qobject_cast<NoteDocument *>(controller->openUntitledDocumentAndDisplay());
        const QString otherFile = path(QStringLiteral("other.notes"));
        answerSavePanel(otherFile, NoteDocument::kTypeName);
        other->addNote({QStringLiteral("other's dive"), 1, 0, {}});
        QVERIFY(other->saveDocument());
        // Taken after the first save, to show below that the refused one left every byte alone.
        const QByteArray otherBytes = readFile(otherFile);

        auto *doc = ontoItsOwnFile ? other
                                   : qobject_cast<NoteDocument *>(controller->openUntitledDocumentAndDisplay());
        doc->addNote({QStringLiteral("this one's dive"), 2, 0, {}});
        // Empty for the untitled document, other.notes when the document is its own target; a
        // refusal must leave either unchanged.
        const QString docFile = doc->fileName();
        answerSavePanel(otherFile, type);
        Alert::setDefaultAnswerForTesting(0);
        QVERIFY(!(throughSaveAs ? doc->saveDocumentAs() : doc->saveDocumentTo()));
        QCOMPARE(readFile(otherFile), otherBytes);
        QCOMPARE(doc->fileName(), docFile);
        QVERIFY(doc->isDocumentEdited());
        // Exactly one alert: the refusal. The save that created other.notes raised none.
        QCOMPARE(Alert::history().size(), 1);
        QVERIFY(Alert::history()[0].informativeText.contains(QStringLiteral("other.notes")));
        // The file must still lead to the document that was bound to it first.
        QCOMPARE(controller->documentForFile(otherFile), other);
    }

    // The real panel: the question about replacing a file is about the name with the extension the
    // panel adds, and a name ending otherwise gets the type's extension.
    void savePanelAsksAboutTheFileItWillWrite_data()
    {
        // The answers are button positions: 0 replaces, 1 does not. In the last row .05 must not
        // pass for an extension, so .notes is added after it.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("replaceAnswer");   // -1: no question expected
        QTest::addColumn<QString>("written");     // empty: nothing chosen
        QTest::newRow("existing name typed bare, not replaced") << "kept" << 1 << "";
        QTest::newRow("existing name typed bare, replaced") << "kept" << 0 << "kept.notes";
        QTest::newRow("existing name typed whole, not replaced") << "kept.notes" << 1 << "";
        QTest::newRow("new name with a dot") << "Red Sea 2024.05" << -1 << "Red Sea 2024.05.notes";
    }
    void savePanelAsksAboutTheFileItWillWrite()
    {
        QFETCH(QString, typed);
        QFETCH(int, replaceAnswer);
        QFETCH(QString, written);
        writeFile(path(QStringLiteral("kept.notes")), "NOTES 1\nkept\t1\t0\t\n");
        // Queued only where a question is expected, so that an unexpected one does not find an
        // answer waiting.
        if (replaceAnswer >= 0)
            Alert::enqueueAnswer(replaceAnswer);
        int shown = 0;
        // runSavePanel() does not return until the panel is done, so the panel has to be worked
        // from a timer that fires inside its event loop. For "kept" with answer 1: the name is
        // typed and accepted, kept.notes exists, the question is answered, the panel shows again
        // and is rejected, and no path comes back.
        QTimer driver;
        driver.setInterval(10);
        connect(&driver, &QTimer::timeout, this, [&] {
            // A question of the panel's own would be about another name than the one written.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                // Closed before QFAIL, which leaves only this lambda: an open box would keep
                // runSavePanel() waiting.
                box->done(QMessageBox::No);
                QFAIL("the panel asked its own question");
            }
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // First showing: type and choose; showing again after "not replaced": give up.
            if (shown++ == 0) {
                // The object name of the name field in Qt's own file dialog. A native panel would
                // have no such child, and the check below would fail.
                auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                name->setText(typed);
                // accept() is protected in QFileDialog, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                dialog->reject();
            }
        });
        driver.start();
        FilePanel::SaveRequest request;
        request.directory = _dir.path();
        request.suggestedName = QStringLiteral("Untitled.notes");
        request.typeNames = {NoteDocument::kTypeName};
        request.extensions = {QStringLiteral("notes")};
        request.selectedType = NoteDocument::kTypeName;
        const std::optional<FilePanel::SaveAnswer> answer = FilePanel::runSavePanel(nullptr, request);
        driver.stop();

        QCOMPARE(Alert::history().size(), replaceAnswer >= 0 ? 1 : 0);
        if (replaceAnswer >= 0)
            QVERIFY(Alert::history()[0].message.contains(QStringLiteral("kept.notes")));
        // An empty expected name means that no answer may come back at all, not an answer with an
        // empty path.
        QCOMPARE(answer.has_value(), !written.isEmpty());
        if (answer)
            QCOMPARE(answer->path, path(written));
    }

    void fileChangedByAnotherProgramIsNotReplacedUnasked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("cancel") << 1 << false;
        QTest::newRow("save anyway") << 0 << true;
    }
    // A bound file whose state no longer matches our last save must raise a question. The test
    // saves, overwrites the file from outside, saves again, and follows both answers.
    void fileChangedByAnotherProgramIsNotReplacedUnasked()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        const QString file = path(QStringLiteral("shared.notes"));
        answerSavePanel(file, NoteDocument::kTypeName);
        doc->addNote({QStringLiteral("mine"), 1, 0, {}});
        QVERIFY(doc->saveDocument());
        // The first save had nothing to ask about, so the alert counted later belongs to the
        // outside change.
        QVERIFY(Alert::history().isEmpty());

        const QByteArray theirs("NOTES 1\ntheirs\t3\t0\t\n");
        writeFile(file, theirs);
        {
            // Another program's write, later than ours whatever the clock's grain.
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Two writes close together could carry the same time stamp; five seconds ahead makes
            // the difference certain.
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        }
        doc->addNote({QStringLiteral("mine too"), 2, 0, {}});
        Alert::enqueueAnswer(answer);
        QCOMPARE(doc->saveDocument(), saved);
        QCOMPARE(Alert::history().size(), 1);
        QVERIFY(Alert::history()[0].message.contains(QStringLiteral("shared.notes")));
        // Two booleans are compared: the other program's bytes are there exactly when the save was
        // cancelled, and the document is still edited in that same case.
        QCOMPARE(readFile(file) == theirs, !saved);
        QCOMPARE(doc->isDocumentEdited(), !saved);
        if (!saved)
            return;
        // Once saved, the file is ours again: the next save asks nothing.
        doc->addNote({QStringLiteral("third"), 3, 0, {}});
        // No answer is queued here; the history must stay at the one question from before.
        QVERIFY(doc->saveDocument());
        QCOMPARE(Alert::history().size(), 1);
    }

    void writableTypesListOwnTypeFirst()
    {
        Document *doc = DocumentController::shared()->openUntitledDocumentAndDisplay(false);
        // The lists are compared in order, so this checks that the own type leads, not just that
        // both are present.
        QCOMPARE(doc->writableTypes(), (QStringList{NoteDocument::kTypeName, NoteDocument::kExportType}));
    }

    void unreadableFileOpensNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("damaged header") << "damaged.notes" << QByteArray("garbage\n")
                                        << "The file is damaged: its header is missing.";
        QTest::newRow("damaged line") << "badline.notes" << QByteArray("NOTES 1\nx\tnot a number\t0\t\n")
                                      << "The file is damaged: a line cannot be read.";
        QTest::newRow("unknown kind of file") << "photo.jpeg" << QByteArray("\xff\xd8")
                                              << "Its kind of file is not one this application opens.";
        // Empty bytes mean that no file is made. The empty reason stands for a text that is not
        // fixed here, only required to be there.
        QTest::newRow("missing file") << "absent.notes" << QByteArray() << "";
    }
    void unreadableFileOpensNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString file = path(name);
        // The folder is shared by the whole run, so the missing-file row first makes sure that
        // nothing has this name.
        QFile::remove(file);
        if (!bytes.isEmpty())
            writeFile(file, bytes);
        Alert::setDefaultAnswerForTesting(0);
        // Hidden windows count as well, so a window built for the document and left behind by the
        // refusal would show up in the second count.
        const int before = int(QApplication::topLevelWidgets().size());

        QVERIFY(!DocumentController::shared()->openDocumentWithContentsOfFile(file));
        QVERIFY(DocumentController::shared()->documents().isEmpty());
        // The recent paths live in the settings, which init() has reset, so any entry here would
        // come from the refused file.
        QVERIFY(DocumentController::shared()->recentDocumentPaths().isEmpty());
        QCOMPARE(QApplication::topLevelWidgets().size(), before);
        const QList<Alert::Shown> shown = Alert::history();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].message.contains(name), qPrintable(shown[0].message));
        if (!reason.isEmpty())
            QCOMPARE(shown[0].informativeText, reason);
        else
            QVERIFY(!shown[0].informativeText.isEmpty());
    }

    void failedWriteKeepsTheDocumentEdited()
    {
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        doc->addNote({QStringLiteral("a"), 1, 0, {}});
        answerSavePanel(path(QStringLiteral("no/such/folder/x.notes")), NoteDocument::kTypeName);
        Alert::setDefaultAnswerForTesting(0);
        QVERIFY(!doc->saveDocument());
        QVERIFY(doc->isDocumentEdited());
        // The document must not be bound to a path it failed to write; it stays untitled and
        // edited.
        QVERIFY(doc->fileName().isEmpty());
        QCOMPARE(Alert::history().size(), 1);
        QVERIFY(Alert::history()[0].message.contains(QStringLiteral("x.notes")));
    }

    void failedWriteLeavesThePreviousFileWhole()
    {
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        const QString file = path(QStringLiteral("whole.notes"));
        answerSavePanel(file, NoteDocument::kTypeName);
        doc->addNote({QStringLiteral("kept"), 1, 0, {}});
        QVERIFY(doc->saveDocument());
        const QByteArray before = readFile(file);
        // A type the document cannot write fails before the old file is touched.
        QString reason;
        // Calls the write step directly, without a panel or an alert, so the failure comes back
        // only through the result and the reason.
        QVERIFY(!doc->writeToFile(file, QStringLiteral("no such type"), Document::SaveOperation::Save, &reason));
        QVERIFY(!reason.isEmpty());
        QCOMPARE(readFile(file), before);
        QCOMPARE(doc->fileType(), NoteDocument::kTypeName);
    }

    // A disk that fills up part way through the write: the save fails, the old file stays, and the alert
    // says why. A small save reaches the disk when the file is flushed, a large one during the write.
    // A file size limit stands in for the full disk: the kernel writes up to it, then raises SIGXFSZ,
    // whose default ends the process. The save runs in a child, so that a platform that does not guard
    // against the signal fails the test instead of ending it.
    void writeCutShortByTheDiskNamesWhy_data()
    {
        // Both sizes exceed the limit set below, which leaves room for ten bytes more than the old
        // file.
        QTest::addColumn<int>("textSize");
        QTest::newRow("flushed") << 200;
        QTest::newRow("written") << 200000;
    }
    void writeCutShortByTheDiskNamesWhy()
    {
        QFETCH(int, textSize);
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        // The row's name is part of the file name, so the second row does not meet the first one's
        // file.
        const QString name = QStringLiteral("full-%1.notes").arg(QLatin1String(QTest::currentDataTag()));
        const QString file = path(name);
        answerSavePanel(file, NoteDocument::kTypeName);
        doc->addNote({QStringLiteral("kept"), 1, 0, {}});
        QVERIFY(doc->saveDocument());
        const QByteArray before = readFile(file);

        doc->addNote({QString(textSize, QLatin1Char('x')), 2, 0, {}});
        Alert::setDefaultAnswerForTesting(0);
        // After fork() the child works on its own copy of the document and of the alert history,
        // so the parent sees neither change. The pipe, made beforehand, carries the outcome back.
        int channel[2];
        QCOMPARE(::pipe(channel), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(channel[0]);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit is lowered, and only in the child; the parent can go on writing
            // files of any size. The old content plus ten bytes fits, the new note of at least 200
            // characters does not.
            const rlimit small{rlim_t(before.size() + 10), limit.rlim_max};
            setrlimit(RLIMIT_FSIZE, &small);
            const bool saved = doc->saveDocument();
            // Three lines: the result, the edited state and the alert's reason. The parent splits
            // them at the line breaks, so their order matters.
            const QByteArray report = QByteArray(saved ? "saved" : "failed") + '\n'
                                      + (doc->isDocumentEdited() ? "edited" : "clean") + '\n'
                                      + (Alert::history().isEmpty() ? QByteArray()
                                                                    : Alert::history().constLast().informativeText.toUtf8());
            // The size limit applies to files, not to pipes, so the report gets through. The child
            // then ends at once with _exit: returning would make it run the remaining tests a
            // second time, in the folder it shares with the parent.
            [[maybe_unused]] const ssize_t sent = ::write(channel[1], report.constData(), size_t(report.size()));
            ::_exit(0);
        }
        ::close(channel[1]);
        // The parent has just closed its own write end: read() reports the end only when no writer
        // is left, so an open one here would block the loop for good. An interrupted read is tried
        // again.
        QByteArray report;
        char piece[256];
        for (ssize_t got; (got = ::read(channel[0], piece, sizeof piece)) != 0;)
            if (got > 0)
                report.append(piece, qsizetype(got));
            else if (errno != EINTR)
                break;
        ::close(channel[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // Without a guard SIGXFSZ would have ended the child; the message then names the signal.
        QVERIFY2(WIFEXITED(status), WIFSIGNALED(status) ? qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))) : "");

        const QList<QByteArray> lines = report.split('\n');
        // value() gives an empty array for a line that never came, so a short report fails the
        // comparison instead of indexing out of range.
        QCOMPARE(lines.value(0), QByteArray("failed"));
        QCOMPARE(lines.value(1), QByteArray("edited"));
        // With the signal handled, the write past the limit fails with EFBIG, and the text of that
        // error must reach the alert.
        QCOMPARE(QString::fromUtf8(lines.value(2)), QString::fromLocal8Bit(strerror(EFBIG)));
        QCOMPARE(readFile(file), before);
        // Nothing of the failed save is left beside the document, hidden or not.
        QCOMPARE(QDir(_dir.path()).entryList({QStringLiteral("*") + name + QLatin1Char('*')},
                                             QDir::Files | QDir::Hidden),
                 QStringList{name});
        // The platform's guard is a handler, which programs Lumare starts do not inherit as SIG_IGN is.
        struct sigaction current {};
        // A null new action changes nothing and only reads the handler in place.
        QCOMPARE(::sigaction(SIGXFSZ, nullptr, &current), 0);
        QVERIFY(current.sa_handler != SIG_IGN && current.sa_handler != SIG_DFL);
    }

    // A save killed before its rename leaves its hidden temporary; the next save of that document removes
    // it, and nothing else: not a file of the user's that looks alike, not another document's, not one of
    // a save still running (it holds its lock), not one made after this save began.
    void saveRemovesOnlyLeftoversOfItsOwnDocument()
    {
        // The document is saved once, so that it has a file. Five files are then planted beside
        // it, of which the next save may remove only the first.
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        const QString file = path(QStringLiteral("tidy.notes"));
        answerSavePanel(file, NoteDocument::kTypeName);
        doc->addNote({QStringLiteral("first"), 1, 0, {}});
        QVERIFY(doc->saveDocument());

        const QString prefix = AtomicFile::temporaryPrefix(QStringLiteral("tidy.notes"));
        // A minute back, well before the save that is to do the tidying.
        const QDateTime past = QDateTime::currentDateTime().addSecs(-60);
        // The time is set after the contents, since writing would move it to the present again.
        auto make = [&](const QString &name, const QDateTime &modified) {
            writeFile(path(name), "half a save");
            QFile f(path(name));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
        };
        // leftover, live and later end in six letters or digits after the prefix. usersOwn shares
        // the prefix but ends in nine characters with a dot, and otherDocument has the prefix of
        // another file name.
        const QString leftover = prefix + QStringLiteral("Ab12Cd");
        const QString live = prefix + QStringLiteral("Zz99Yy");
        const QString later = prefix + QStringLiteral("Later1");
        const QString usersOwn = prefix + QStringLiteral("notes.txt");
        const QString otherDocument = AtomicFile::temporaryPrefix(QStringLiteral("neighbour.notes")) + QStringLiteral("Ab12Cd");
        make(leftover, past);
        make(live, past);
        // An hour ahead, to stand for a temporary made after this save began.
        make(later, QDateTime::currentDateTime().addSecs(3600));
        make(usersOwn, past);
        make(otherDocument, past);
        // An flock lock belongs to the open file, not to the process, so a second open of the same
        // file conflicts with it even here. The test can thus play the other running save itself;
        // the descriptor must stay open until saveDocument() returns.
        const int liveFd = ::open(QFile::encodeName(path(live)).constData(), O_RDONLY);
        QVERIFY(liveFd >= 0);
        QCOMPARE(::flock(liveFd, LOCK_EX), 0);

        doc->addNote({QStringLiteral("second"), 2, 0, {}});
        QVERIFY(doc->saveDocument());
        ::close(liveFd);

        // Everything but leftover. The directory listing comes back sorted by name, so this list
        // is sorted too.
        QStringList expected{QStringLiteral("tidy.notes"), live, later, usersOwn, otherDocument};
        expected.sort();
        QCOMPARE(QDir(_dir.path()).entryList({QStringLiteral("*tidy.notes*"), QStringLiteral("*neighbour.notes*")},
                                             QDir::Files | QDir::Hidden, QDir::Name),
                 expected);
        // The planted files are taken away again, as the folder serves the tests that follow.
        for (const QString &name : std::as_const(expected))
            if (name != QStringLiteral("tidy.notes"))
                QFile::remove(path(name));
    }

    void failedDiskSyncIsAFailedSave()
    {
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        const QString file = path(QStringLiteral("synced.notes"));
        answerSavePanel(file, NoteDocument::kTypeName);
        doc->addNote({QStringLiteral("kept"), 1, 0, {}});
        QVERIFY(doc->saveDocument());
        const QByteArray before = readFile(file);

        // The disk answers the sync with an I/O error: the bytes may never have reached it.
        AtomicFile::setSyncFunctionForTesting([](int) {
            errno = EIO;
            return -1;
        });
        doc->addNote({QStringLiteral("not on disk"), 2, 0, {}});
        Alert::setDefaultAnswerForTesting(0);
        QVERIFY(!doc->saveDocument());
        QVERIFY(doc->isDocumentEdited());
        QVERIFY(doc->window()->isWindowModified());
        // The new bytes went to a temporary file, so a failure at the sync leaves the old contents
        // under the real name.
        QCOMPARE(readFile(file), before);
        QCOMPARE(QDir(_dir.path()).entryList({QStringLiteral("*synced.notes*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("synced.notes")});   // no temporary file left behind
        QCOMPARE(Alert::history().size(), 1);
        QVERIFY(Alert::history()[0].message.contains(QStringLiteral("synced.notes")));
        QVERIFY2(Alert::history()[0].informativeText.contains(QString::fromLocal8Bit(strerror(EIO))),
                 qPrintable(Alert::history()[0].informativeText));

        // With the sync working again, the same document saves without further edits: the failure
        // cost it none of its notes.
        AtomicFile::setSyncFunctionForTesting(nullptr);
        QVERIFY(doc->saveDocument());
        QVERIFY(!doc->isDocumentEdited());
        QVERIFY(readFile(file).contains("not on disk"));
    }

    void fileOverTheArchiveLimitIsRefusedUnread_data()
    {
        QTest::addColumn<qint64>("size");
        // The shift is done in 64 bits: 3 << 30 is 3221225472, more than a 32-bit int holds.
        QTest::newRow("3 GB") << (qint64(3) << 30);
        QTest::newRow("exactly 1 GB") << (qint64(1) << 30);
    }
    void fileOverTheArchiveLimitIsRefusedUnread()
    {
        QFETCH(qint64, size);
        // Sparse: the test machine need not have the space, and reading it would take gigabytes of memory.
        const QString file = path(QStringLiteral("huge.notes"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Growing the file by resize() sets its length without writing that many bytes.
            QVERIFY(f.resize(size));
        }
        Alert::setDefaultAnswerForTesting(0);
        QVERIFY(!DocumentController::shared()->openDocumentWithContentsOfFile(file));
        // Removed before the checks, because a failing one leaves the function and the file would
        // stay in the shared folder.
        QFile::remove(file);
        QVERIFY(DocumentController::shared()->documents().isEmpty());
        QCOMPARE(Alert::history().size(), 1);
        QVERIFY(Alert::history()[0].message.contains(QStringLiteral("huge.notes")));
        QCOMPARE(Alert::history()[0].informativeText,
                 QStringLiteral("This file is too large to open: a document holds at most 1 GB."));
    }

    void unsavedChangesQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        // The answers are positions in the list of buttons checked below: Save, Don't Save,
        // Cancel.
        QTest::newRow("save") << 0 << true << true;
        QTest::newRow("don't save") << 1 << true << false;
        QTest::newRow("cancel") << 2 << false << false;
    }
    void unsavedChangesQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        auto *controller = DocumentController::shared();
        auto *clean = qobject_cast<NoteDocument *>(controller->openUntitledDocumentAndDisplay());
        auto *edited = qobject_cast<NoteDocument *>(controller->openUntitledDocumentAndDisplay());
        edited->addNote({QStringLiteral("unsaved"), 1, 0, {}});
        // Read beforehand, since the document may already be closed when the alert's text is
        // checked.
        const QString name = edited->displayName();
        const QString file = path(QStringLiteral("quit.notes"));
        // A row that must not write would otherwise find the file saved by the first row.
        QFile::remove(file);
        // Needed for the answer Save: the edited document is untitled, so saving it asks for a
        // file.
        answerSavePanel(file, NoteDocument::kTypeName);
        Alert::enqueueAnswer(answer);

        QCOMPARE(controller->closeAllDocuments(), closes);
        QCOMPARE(Alert::history().size(), 1);   // the clean document asks nothing
        QCOMPARE(Alert::history()[0].buttons,
                 (QStringList{QStringLiteral("Save"), QStringLiteral("Don't Save"), QStringLiteral("Cancel")}));
        QVERIFY(Alert::history()[0].message.contains(name));
        QCOMPARE(QFile::exists(file), written);
        // Only the pointer is looked up, nothing is read through it, as the document may be closed
        // by now.
        QCOMPARE(controller->documents().contains(edited), !closes);
        Q_UNUSED(clean);
    }

    void closingTheWindowAsksFirst()
    {
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        doc->addNote({QStringLiteral("unsaved"), 1, 0, {}});
        // Position 2 is Cancel: the close is refused, and both window and document stay.
        Alert::enqueueAnswer(2);
        QVERIFY(!doc->window()->close());
        QVERIFY(doc->window()->isVisible());
        QVERIFY(DocumentController::shared()->documents().contains(doc));

        // Position 1 is Don't Save, so the window closes with the edits dropped.
        Alert::enqueueAnswer(1);
        // A QPointer turns null when its object is destroyed, which tells a deleted document from
        // one merely taken off the list.
        QPointer<NoteDocument> watched(doc);
        doc->window()->close();
        QVERIFY(!DocumentController::shared()->documents().contains(doc));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watched.isNull());
    }

    void realQuestionAnsweredFromATimer()
    {
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        doc->addNote({QStringLiteral("unsaved"), 1, 0, {}});
        // Queued before canClose() brings up the box, and run by the event loop of that box while
        // canClose() is still waiting. No answer is planted, so this is the one test here that
        // clicks a button of the real question.
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QLatin1String("Cancel"))
                    b->click();
        });
        QVERIFY(!doc->canClose());
        QVERIFY(doc->isDocumentEdited());
    }

    void defaultTypeAndItsOverride()
    {
        auto *controller = DocumentController::shared();
        // The factory makes the same class as the notes type, so the two differ only in name and
        // extension. init() does not take the type back, and the next tests still find it on the
        // controller.
        controller->addDocumentType({.id = QStringLiteral("other"), .name = QStringLiteral("Other"),
                                     .extensions = {QStringLiteral("other")}, .iconPath = {},
                                     .factory = [] { return std::make_unique<NoteDocument>(); },
                                     .extraSaveTypes = {}});
        // Adding a type does not change the default, which is still the one registered first.
        QCOMPARE(controller->defaultType(), NoteDocument::kTypeName);
        controller->setDefaultType(QStringLiteral("Other"));
        Document *a = controller->openUntitledDocumentAndDisplay(false);
        Document *b = controller->openUntitledDocumentAndDisplay(false);
        // Each call makes a new document; an untouched untitled one is not reused.
        QVERIFY(a && b && a != b);
        QCOMPARE(a->fileType(), QStringLiteral("Other"));
        // An empty name lifts the override.
        controller->setDefaultType(QString());
        QCOMPARE(controller->defaultType(), NoteDocument::kTypeName);
        QString error;
        // An unknown type gives null and a filled error text, not a document of the default type.
        QVERIFY(!controller->openUntitledDocumentOfType(QStringLiteral("error !"), true, &error));
        QVERIFY(!error.isEmpty());
        // The first filter gathers the extensions of both types, in the order they were added.
        QVERIFY(controller->openPanelFilters().value(0).contains(QStringLiteral("*.notes *.other")));
    }

    void commandLineOpensEachFileOrAnUntitledDocument()
    {
        auto *controller = DocumentController::shared();
        controller->openFilesFromCommandLine({});
        QCOMPARE(controller->documents().size(), 1);
        QVERIFY(controller->documents()[0]->fileName().isEmpty());
        // Closes the untitled document, so that the count below covers only what the second call
        // opens.
        closeAll();

        const QString file = path(QStringLiteral("cli.notes"));
        writeFile(file, "NOTES 1\ndive\t1\t0\t\n");
        controller->openFilesFromCommandLine({file});
        QCOMPARE(controller->documents().size(), 1);
        QCOMPARE(controller->documents()[0]->fileName(), file);
    }

    void openPanelOpensEveryChosenFile()
    {
        const QString a = path(QStringLiteral("panel-a.notes"));
        const QString b = path(QStringLiteral("panel-b.notes"));
        writeFile(a, "NOTES 1\n");
        writeFile(b, "NOTES 1\nx\t1\t0\t\n");
        QStringList offered;
        // The lambda holds references to locals of this test. It stays set after the test ends,
        // and init() clears it before the next one could call it.
        FilePanel::setOpenHandler([&](const QString &, const QStringList &filters) {
            offered = filters;
            return QStringList{a, b};
        });
        DocumentController::shared()->openDocument();
        QCOMPARE(DocumentController::shared()->documents().size(), 2);
        QCOMPARE(offered, DocumentController::shared()->openPanelFilters());
        // The files are opened in the order given, so b, opened last, comes first.
        QCOMPARE(DocumentController::shared()->recentDocumentPaths().mid(0, 2), (QStringList{b, a}));
    }

    void theShellsControllerIsTheSharedOne()
    {
        // The notes type was declared on a controller made on demand; one made now takes over.
        DocumentController *onDemand = DocumentController::shared();
        {
            // The first controller made explicitly replaces the one shared() had made on demand;
            // the second must leave it in place.
            DocumentController shell;
            QCOMPARE(DocumentController::shared(), &shell);
            DocumentController second;   // only the first one made takes over
            QCOMPARE(DocumentController::shared(), &shell);
        }
        QVERIFY(DocumentController::shared());
        QVERIFY(DocumentController::shared() != onDemand);
        // The controller now shared is a different one and does not know the notes type, which the
        // tests after this one need.
        NoteDocument::registerType();
    }

    void recentDocumentsAreKeptMostRecentFirst()
    {
        auto *controller = DocumentController::shared();
        // Twelve different paths, at least as many as the list may hold, since its size must equal
        // the maximum below. None of these files exists, so paths are kept without a look at the
        // disk.
        for (int i = 0; i < 12; ++i)
            controller->noteRecentDocument(path(QStringLiteral("r%1.notes").arg(i)));
        // Noted a second time, r5 must move to the front and appear once, whether or not it was
        // still on the list.
        controller->noteRecentDocument(path(QStringLiteral("r5.notes")));
        QStringList recent = controller->recentDocumentPaths();
        QCOMPARE(recent.size(), controller->maximumRecentDocumentCount());
        QCOMPARE(recent.value(0), path(QStringLiteral("r5.notes")));
        QCOMPARE(recent.count(path(QStringLiteral("r5.notes"))), 1);
        // Reading the settings from the store again shows that the list was saved in the same
        // order, not just kept in memory.
        Defaults::reloadForTesting();   // as the next launch reads them
        QCOMPARE(controller->recentDocumentPaths(), recent);
    }

    void everyWindowGetsTheApplicationMenu()
    {
        auto *controller = DocumentController::shared();
        // Set before the document is opened, so that its new window gets the bar. The window is
        // the bar's parent and deletes it.
        controller->setMenuBarFactory([](QWidget *window) {
            auto *bar = new QMenuBar(window);
            bar->addMenu(QStringLiteral("File"));
            return bar;
        });
        auto *doc = qobject_cast<NoteDocument *>(controller->openUntitledDocumentAndDisplay());
        QCOMPARE(doc->window()->menuBar()->actions().value(0)->text(), QStringLiteral("File"));
        // The factory sits on the shared controller, and init() does not reset it.
        controller->setMenuBarFactory({});
    }
};

// Windows, panels and message boxes need a full QApplication, which this macro creates.
QTEST_MAIN(TestDocument)
#include "tst_Document.moc"
