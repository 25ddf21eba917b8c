// What users do to the logbook and the nine registers, as sequences of operations through their real windows,
// each starting from a file our own writer wrote: a record changes only when the user changes it.
#include "platform/Defaults.h"
#include "RecordFixtures.h"

#include <QDir>
#include "directories/AdressesEts.h"
#include "directories/AdressesStruct.h"
#include "directories/EntreprisesLayout.h"
#include "directories/EpavesLayout.h"
#include "directories/RepEpaves.h"
#include "directories/StructuresLayout.h"
#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "logbook/CarnetList.h"
#include "logbook/PlongeeArchive.h"
#include "logbook/PlongeeLayout.h"
#include "platform/Alert.h"
#include "platform/Clock.h"
#include "registers/BudgetLayout.h"
#include "registers/CompresseurLayout.h"
#include "registers/ConsommablesLayout.h"
#include "registers/DiversDocsLayout.h"
#include "registers/DiversDocuments.h"
#include "registers/InvConso.h"
#include "registers/InvMateriel.h"
#include "registers/MaintComp.h"
#include "registers/MaterielLayout.h"
#include "registers/PreviBudget.h"
#include "registers/RebreatherLayout.h"
#include "registers/RebreatherServ.h"
#include "settings/ReferenceLists.h"
#include "logbook_reports/CarnetReports.h"
#include "platform/ProgressPanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMainWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QValidator>
#include <QFile>
#include <QItemSelectionModel>

#include <functional>
#include <limits>
#include <memory>

namespace {

using Tweaks = QList<std::pair<QString, QVariant>>;   // record key, value: set in the first record of a file

// One document kind, driven the way its windows drive it.
class Sheet {
public:
    // The tests own their sheets through std::unique_ptr<Sheet>, so the destructor must be virtual
    // for the document and its windows to go with the sheet.
    virtual ~Sheet() = default;
    // The document opened on a file (a new one for none), its list window shown.
    virtual void open(const QByteArray &file) = 0;
    // This and the other calls that act on the document or its windows need an earlier open(), as
    // no document exists before it. The calls that take a file's bytes work without one.
    virtual Document &document() = 0;
    virtual QTableView *table() = 0;
    virtual QMainWindow *editWindow() = 0;
    // Binds the opened document to a file, as opening it from there would.
    virtual void bindTo(const QString &path) = 0;
    virtual QWidget *formControl(const QString &name) = 0;
    virtual void openEditWindow() = 0;
    virtual void add() = 0;
    virtual void erase() = 0;
    virtual void removeSelected() = 0;   // Delete, confirmed
    virtual int count() = 0;
    // A save: what was typed goes in first, then the kind's own writer.
    virtual QByteArray save() = 0;
    // Three records whose every field holds its own value, the tweaks in the first, as the kind's writer writes them.
    virtual QByteArray distinctFile(const Tweaks &tweaks) = 0;
    // Each record of a file archived alone, and one field of one record.
    virtual QList<QByteArray> records(const QByteArray &file) = 0;
    // A row past the end, or a file that can't be read, gives an invalid QVariant. It reads as an
    // empty text or 0, so a test that expects a blank should check the number of records as well.
    virtual QVariant value(const QByteArray &file, int row, const QString &key) = 0;
    // The record of that row with one field set, archived alone.
    virtual QByteArray recordWith(const QByteArray &file, int row, const QString &key, const QVariant &v) = 0;

    // The object name of the button that writes the form into the record. The logbook's window has
    // its own name for it, which LogbookSheet sets.
    const char *updateButton = "updateButton";
    // True where Erase also clears the selection in the list. What is typed afterwards is then a
    // new record; where it is false, the typing goes into the record that was selected. The tests
    // of Erase choose their expected results by this flag.
    bool eraseDeselects = false;
    const char *textField = nullptr;   // a line field of the form and its key
    const char *textKey = nullptr;
    QString blankText;                 // what a blank form puts there
    // Empty for the logbook, so the loops over these keys compare nothing there.
    QStringList nowKeys;               // dates a blank form sets to now
};

// Archives each record in a list of its own, so that two files can be compared record by record. A
// test can then say that one record changed and its neighbours did not, which the bytes of a whole
// file can't show.
template <typename R>
QList<QByteArray> eachAlone(const QList<R> &records)
{
    QList<QByteArray> alone;
    for (const R &r : records)
        alone.append(archivedDataWithRootObject(QList<R>{r}));
    return alone;
}

template <typename D, typename R>
class RegisterSheet final : public Sheet {
public:
    // The layout and the key table are kept as references, not copied, so they must outlive the
    // sheet. The sheets get them from the layout functions, which return references themselves.
    RegisterSheet(const RecordLayout::Layout<R> &layout, const KeyValue<R> &keys) : _layout(layout), _keys(keys) {}
    void open(const QByteArray &file) override
    {
        // Each open starts a new document, and the one before it is destroyed with its windows.
        // Pointers to its table or its controls must not be kept across a second open().
        _d = std::make_unique<D>();
        // QVERIFY2 leaves this function only, not the test that called it. After a failed load the
        // failure is recorded, but the windows are not shown and the test goes on.
        if (!file.isEmpty())
            QVERIFY2(_d->loadDataRepresentation(file, _d->typeName()), qPrintable(_d->lastError()));
        _d->showWindows();
    }
    Document &document() override { return *_d; }
    QTableView *table() override { return _d->recordTable(); }
    QMainWindow *editWindow() override { return _d->editWindow(); }
    void bindTo(const QString &path) override
    {
        // With a name and a type set, saveDocument() and the question on closing can write
        // straight to the path.
        _d->setFileName(path);
        _d->setFileType(_d->typeName());
    }
    QWidget *formControl(const QString &name) override { return _d->form()->control(name); }
    void openEditWindow() override { _d->openEditWindow(); }
    void add() override { _d->addRecord(); }
    void erase() override { _d->blankFields(); }
    void removeSelected() override
    {
        // The answer must wait in the queue before the deletion asks; 0 confirms it.
        Alert::enqueueAnswer(0);
        _d->deleteRecords();
    }
    int count() override { return _d->recordCount(); }
    QByteArray save() override
    {
        // What still sits in the form's controls is written into the records first. Without this
        // step the bytes would lack the last typing.
        _d->commitEditing();
        // A writer that fails gives an empty array, so the comparison with a real file fails
        // instead of the test stopping on an empty optional.
        return _d->dataRepresentationOfType(_d->typeName()).value_or(QByteArray());
    }
    QByteArray distinctFile(const Tweaks &tweaks) override
    {
        QList<R> records;
        // The seeds 1, 2 and 3 give each record its own values, so a record that was swapped,
        // copied or written over by its neighbour shows up in a comparison.
        for (int seed = 1; seed <= 3; ++seed)
            records.append(RecordFixtures::distinct(_layout.fields, seed, 0.25f));
        for (const auto &[key, v] : tweaks)
            _keys.setValue(records[0], key, v);
        // The records pass once through a document that shows no window, so the file holds what
        // the register's writer produces and no form has touched the values. An unchanged save can
        // then be compared byte for byte.
        D writer;
        if (!writer.loadDataRepresentation(archivedDataWithRootObject(records), writer.typeName()))
            return {};
        return writer.dataRepresentationOfType(writer.typeName()).value_or(QByteArray());
    }
    QList<QByteArray> records(const QByteArray &file) override { return eachAlone(read(file)); }
    QVariant value(const QByteArray &file, int row, const QString &key) override
    {
        const QList<R> all = read(file);
        return row < all.size() ? _keys.value(all[row], key) : QVariant();
    }
    QByteArray recordWith(const QByteArray &file, int row, const QString &key, const QVariant &v) override
    {
        QList<R> all = read(file);
        if (row >= all.size())
            return {};
        // Changes a copy read from the bytes. The document on show is not involved, so the result
        // can serve as the expected record for an edit made through the form.
        _keys.setValue(all[row], key, v);
        return archivedDataWithRootObject(QList<R>{all[row]});
    }

private:
    // Bytes that can't be read give an empty list, so records() comes back empty and value()
    // invalid. The tests check the count, or that the file is not empty, where this could hide a
    // failure.
    QList<R> read(const QByteArray &file) { return unarchiveObjectWithData<R>(file).value.value_or(QList<R>()); }
    const RecordLayout::Layout<R> &_layout;
    const KeyValue<R> &_keys;
    std::unique_ptr<D> _d;
};

// Does for the logbook what RegisterSheet does for the registers. It is a class of its own because
// the dives have their own archive and the work is shared out: the list holds the table, and the
// form adds, erases and deletes.
class LogbookSheet final : public Sheet {
public:
    LogbookSheet() { updateButton = "updateDiveButton"; }
    void open(const QByteArray &file) override
    {
        _c = std::make_unique<Carnet>();
        if (!file.isEmpty())
            QVERIFY2(_c->loadDataRepresentation(file, Carnet::typeName()), qPrintable(_c->lastError()));
        _c->showWindows();
    }
    Document &document() override { return *_c; }
    QTableView *table() override { return _c->list().plongeesTableView(); }
    QMainWindow *editWindow() override { return _c->editWindowWidget(); }
    void bindTo(const QString &path) override
    {
        _c->setFileName(path);
        _c->setFileType(Carnet::typeName());
    }
    QWidget *formControl(const QString &name) override { return _c->form().formControl(name); }
    void openEditWindow() override { _c->form().openEditWindow(); }
    void add() override { _c->form().addDive(); }
    void erase() override { _c->form().blankFields(); }
    void removeSelected() override
    {
        Alert::enqueueAnswer(0);
        _c->form().deleteDive();
    }
    int count() override { return int(_c->carnet().size()); }
    QByteArray save() override
    {
        _c->commitEditing();
        return _c->dataRepresentationOfType(Carnet::typeName()).value_or(QByteArray());
    }
    QByteArray distinctFile(const Tweaks &tweaks) override
    {
        // Built the same way as the registers' files: three distinct dives, the tweaks in the
        // first, then one pass through the logbook's own writer.
        QList<Plongee> dives;
        for (int seed = 1; seed <= 3; ++seed)
            dives.append(RecordFixtures::distinct(PlongeeLayout::layout().fields, seed, 0.25f));
        for (const auto &[key, v] : tweaks)
            PlongeeLayout::keyValue().setValue(dives[0], key, v);
        Carnet writer;
        if (!writer.loadDataRepresentation(PlongeeArchive::archive(dives), Carnet::typeName()))
            return {};
        return writer.dataRepresentationOfType(Carnet::typeName()).value_or(QByteArray());
    }
    QList<QByteArray> records(const QByteArray &file) override
    {
        QList<QByteArray> alone;
        for (const Plongee &d : read(file))
            alone.append(PlongeeArchive::archive({d}));
        return alone;
    }
    QVariant value(const QByteArray &file, int row, const QString &key) override
    {
        const QList<Plongee> all = read(file);
        return row < all.size() ? PlongeeLayout::keyValue().value(all[row], key) : QVariant();
    }
    QByteArray recordWith(const QByteArray &file, int row, const QString &key, const QVariant &v) override
    {
        QList<Plongee> all = read(file);
        if (row >= all.size())
            return {};
        PlongeeLayout::keyValue().setValue(all[row], key, v);
        return PlongeeArchive::archive({all[row]});
    }

private:
    // Needs no open logbook, so a test may read any file's dives while another one is on show.
    static QList<Plongee> read(const QByteArray &file)
    {
        return PlongeeArchive::unarchive(file).dives.value_or(QList<Plongee>());
    }
    std::unique_ptr<Carnet> _c;
};

using MakeSheet = std::function<std::unique_ptr<Sheet>()>;

// Gives back a factory and not a sheet, since the test data is built for all the rows before any
// of them runs. Each row then makes its own sheet and shares no document with the others.
template <typename D, typename R>
MakeSheet registerSheet(const RecordLayout::Layout<R> &(*layout)(), const KeyValue<R> &(*keys)(), const char *field,
                        const char *key, QStringList nowKeys, bool eraseDeselects, QString blank = QString())
{
    // Everything is captured by copy, as the factory outlives this call. The field and key are
    // bare pointers, so they must point to string literals, as they do in kinds().
    return [=] {
        auto s = std::make_unique<RegisterSheet<D, R>>(layout(), keys());
        s->textField = field;
        s->textKey = key;
        s->nowKeys = nowKeys;
        s->eraseDeselects = eraseDeselects;
        s->blankText = blank;
        return s;
    };
}

struct Kind {
    const char *name;
    MakeSheet make;
};

// The order counts: some tests pick a kind by its index, 0 for the logbook, 5 for the consumables
// and 8 for the budget. A new kind belongs at the end of the list.
QList<Kind> kinds()
{
    return {
        {"logbook",
         [] {
             // The logbook keeps the sheet's defaults for the rest: Erase leaves the selection,
             // and no date key is checked against the clock.
             auto s = std::make_unique<LogbookSheet>();
             s->textField = "notesField";
             s->textKey = "notes";
             return s;
         }},
        {"wrecks", registerSheet<RepEpaves>(EpavesLayout::layout, EpavesLayout::keyValue, "nomEpaveField", "nom",
                                            {"miseAJour", "dateVisite"}, false)},
        {"firms", registerSheet<AdressesEts>(EntreprisesLayout::layout, EntreprisesLayout::keyValue, "nomField",
                                             "entreprise", {"miseAJour"}, false)},
        {"structures", registerSheet<AdressesStruct>(StructuresLayout::layout, StructuresLayout::keyValue, "nomField",
                                                     "nom", {"miseAJour"}, true)},
        {"equipment", registerSheet<InvMateriel>(MaterielLayout::layout, MaterielLayout::keyValue, "serieMatosField",
                                                 "serieMatos", {"dateAchat"}, true)},
        {"consumables", registerSheet<InvConso>(ConsommablesLayout::layout, ConsommablesLayout::keyValue,
                                                "referenceField", "reference", {"dateInventaire"}, true)},
        {"compressor", registerSheet<MaintComp>(CompresseurLayout::layout, CompresseurLayout::keyValue,
                                                "modeleField", "modele", {"date"}, true)},
        {"rebreather", registerSheet<RebreatherServ>(RebreatherLayout::layout, RebreatherLayout::keyValue,
                                                     "notesField", "notes", {"date"}, true)},
        {"budget", registerSheet<PreviBudget>(BudgetLayout::layout, BudgetLayout::keyValue, "prestationField",
                                              "prestation", {"miseAJour"}, true)},
        {"documents", registerSheet<DiversDocuments>(DiversDocsLayout::layout, DiversDocsLayout::keyValue,
                                                     "titreField", "titre", {"date", "dateRenouvellement"}, false)},
    };
}

// The file a fault was seen on: stored values the form would correct if it wrote them back.
Tweaks faultValues(const QString &kind)
{
    if (kind == u"compressor")
        return {{QStringLiteral("anHuile"), -2.0f}, {QStringLiteral("anCO2"), -2.0f}};
    if (kind == u"equipment")
        return {{QStringLiteral("noInspection"), 1}, {QStringLiteral("bloc"), 1}, {QStringLiteral("tiv"), 1}};
    if (kind == u"logbook")   // an eCCR dive, its diluent trimix 18/45
        return {{QStringLiteral("rebreather"), 2}, {QStringLiteral("gaz"), 2}, {QStringLiteral("o2Mix"), 18},
                {QStringLiteral("heMix"), 45}};
    // An empty list means that the kind has no such values, and lookingChangesNothing_data then
    // adds no second set of rows for it.
    return {};
}

// The ways of going through the records. AddThenDelete is the one that really changes the
// document, so it alone is expected to leave it marked as edited.
enum class Look { SelectEach, NextThenPrevious, EditWindowButtons, CloseBox, Return, AddThenDelete };

// Two moments with different days and times. The document opens at the first and the clock moves
// to the second just before an Add, so a date taken when the window opened or the form was blanked
// can't pass for the moment of the Add.
const QDateTime kOpened(QDate(2026, 6, 1), QTime(9, 0));
const QDateTime kLater(QDate(2026, 6, 3), QTime(17, 45));

// Looks by object name, and in the edit window only. A wrong name is written to the log before the
// caller uses the result.
QAbstractButton *button(Sheet &s, const char *name)
{
    auto *b = s.editWindow()->findChild<QAbstractButton *>(QLatin1String(name));
    if (!b)
        qWarning() << "no button" << name;
    return b;
}

void clickRow(Sheet &s, int row)
{
    QTableView *t = s.table();
    // visualRect() gives coordinates within the viewport, so the click must go to the viewport and
    // not to the table itself. A real click takes the path a user's does, which a selection set by
    // code might not.
    const QRect cell = t->visualRect(t->model()->index(row, 0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
}

// Replaces what the field holds by selecting it all and typing over it. Key events pass through
// the field's validator and count as a user's edit, neither of which setText() would do.
void typeInto(Sheet &s, const char *field, const QString &text)
{
    QWidget *w = s.formControl(QLatin1String(field));
    if (auto *notes = qobject_cast<QPlainTextEdit *>(w)) {
        notes->selectAll();
        QTest::keyClicks(notes, text);
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(w);
    // A combo box is no QLineEdit, so the cast above gives null for it, and the line inside the
    // box takes the keys.
    if (auto *box = qobject_cast<QComboBox *>(w))
        edit = box->lineEdit();
    QVERIFY2(edit, field);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void pressReturn(Sheet &s)
{
    QTableView *t = s.table();
    t->window()->activateWindow();
    // A widget receives the keyboard focus only in an active window, and activation takes the
    // window system a moment. Without the wait the key could arrive before the list has the focus.
    QVERIFY(QTest::qWaitForWindowActive(t->window()));
    t->setFocus();
    QTest::keyClick(t, Qt::Key_Return);
}

} // namespace

// QTest::addColumn and QFETCH carry these types in a QVariant, so they must be declared as
// metatypes. The declarations specialise a Qt template and therefore stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(MakeSheet)
Q_DECLARE_METATYPE(Tweaks)
Q_DECLARE_METATYPE(Look)

class TestRecordSequences : public QObject {
    Q_OBJECT
private slots:
    // Runs before each row as well as each test, so no setting, queued answer or recorded alert
    // passes from one row to the next. eraseTypeThenSaveOrClose counts the alerts and depends on
    // the history starting empty.
    void init()
    {
        Defaults::resetForTesting();
        ReferenceLists::loadAtStartup();
        Alert::clearAnswers();
        Alert::clearHistory();
        Clock::setFixedNow(kOpened);
    }
    void cleanup()
    {
        // A test may queue an answer that is never asked for, as the row with an Erase and no
        // typing does. It must not answer a question of the next test.
        Alert::clearAnswers();
        Clock::setFixedNow({});
    }

    // Looking through the records, in every way the windows offer, leaves the file byte for byte as it was
    // and marks nothing edited; Add then Delete of the new record marks the document, nothing more.
    void lookingChangesNothing_data()
    {
        QTest::addColumn<MakeSheet>("make");
        QTest::addColumn<Tweaks>("tweaks");
        QTest::addColumn<Look>("look");
        const std::pair<const char *, Look> looks[] = {
            {"select each", Look::SelectEach},       {"next to the end, previous back", Look::NextThenPrevious},
            {"edit window and Close", Look::EditWindowButtons}, {"edit window and its close box", Look::CloseBox},
            {"Return on each row", Look::Return},    {"add then delete", Look::AddThenDelete}};
        for (const Kind &k : kinds()) {
            // Six ways for each of the ten kinds make 60 rows. The three kinds with fault values
            // run all six again on those, which adds 18.
            for (const auto &[name, look] : looks)
                QTest::addRow("%s: %s", k.name, name) << k.make << Tweaks() << look;
            if (const Tweaks t = faultValues(QLatin1String(k.name)); !t.isEmpty())
                for (const auto &[name, look] : looks)
                    QTest::addRow("%s, stored values the form corrects: %s", k.name, name) << k.make << t << look;
        }
    }
    void lookingChangesNothing()
    {
        QFETCH(MakeSheet, make);
        QFETCH(Tweaks, tweaks);
        QFETCH(Look, look);
        std::unique_ptr<Sheet> s = make();
        const QByteArray file = s->distinctFile(tweaks);
        QVERIFY(!file.isEmpty());
        s->open(file);
        // The edit window is open before the first click, so each selected row is loaded into the
        // form. The form is where stored values could be corrected and written back by mistake.
        s->openEditWindow();
        switch (look) {
        case Look::SelectEach:
            // Goes down and back up, so that the middle record is entered and left in both
            // directions.
            for (int row : {0, 1, 2, 1, 0})
                clickRow(*s, row);
            break;
        case Look::NextThenPrevious:
            clickRow(*s, 0);
            // Three records need two steps. The third click comes with the last record already on
            // show, and the third click back with the first one, so the ends of the list are tried
            // too.
            for (int i = 0; i < 3; ++i)
                button(*s, "nextButton_1")->click();
            for (int i = 0; i < 3; ++i)
                button(*s, "prevButton_1")->click();
            break;
        case Look::EditWindowButtons:
            for (int row : {0, 2}) {
                clickRow(*s, row);
                s->openEditWindow();
                button(*s, "closeEditWindowButton")->click();
            }
            break;
        case Look::CloseBox:
            clickRow(*s, 1);
            s->openEditWindow();
            // Takes the path of the window's close box, which does not go through the Close
            // button.
            s->editWindow()->close();
            break;
        case Look::Return:
            for (int row : {0, 1, 2}) {
                clickRow(*s, row);
                pressReturn(*s);
                QVERIFY(s->editWindow()->isVisible());
            }
            button(*s, "closeEditWindowButton")->click();
            break;
        case Look::AddThenDelete:
            clickRow(*s, 1);
            s->add();
            QCOMPARE(s->count(), 4);
            // The new record is the fourth, at index 3. The click makes sure that it is the one
            // deleted, and not one of the three from the file.
            clickRow(*s, 3);
            s->removeSelected();
            QCOMPARE(s->count(), 3);
            break;
        }
        // Checked before the save and again after it, because save() first commits the form, and
        // that step must not mark an untouched document either.
        QCOMPARE(s->document().isDocumentEdited(), look == Look::AddThenDelete);
        const QByteArray saved = s->save();
        // Compares the records before the whole file, so that a failure points to the record that
        // changed. The comparison of the bytes then covers what lies outside the records.
        QCOMPARE(s->records(saved), s->records(file));
        QCOMPARE(saved, file);
        QCOMPARE(s->document().isDocumentEdited(), look == Look::AddThenDelete);
    }

    // Files of every older layout, built from the layout tables rather than by our writer: looked through, then
    // Add and Delete of a new record, then saved, they hold every record as it was read.
    void olderFilesLookedThroughKeepTheirRecords_data()
    {
        QTest::addColumn<MakeSheet>("make");
        QTest::addColumn<QString>("path");
        // Ties each kind to the folder and the file name prefix of its fixtures. The first column
        // must match a name in kinds(), or the kind gets no rows.
        const struct {
            const char *kind;
            const char *folder;
            const char *prefix;
        } sources[] = {{"logbook", "logbook", "plongee-v"},       {"wrecks", "directories", "epaves-v"},
                       {"firms", "directories", "entreprises-v"}, {"structures", "directories", "structures-v"},
                       {"equipment", "registers", "materiel-v"},  {"consumables", "registers", "consommables-v"},
                       {"compressor", "registers", "compresseur-v"}, {"rebreather", "registers", "rebreather-v"},
                       {"budget", "registers", "budget-v"},      {"documents", "registers", "documents-v"}};
        for (const auto &source : sources) {
            const QDir folder(RecordFixtures::fixturePath(source.folder, QString()));
            const QStringList names = folder.entryList({QLatin1String(source.prefix) + QLatin1Char('*')}, QDir::Files);
            // A folder that is missing or empty would give no rows, and the kind would pass
            // without being tested.
            QVERIFY2(!names.isEmpty(), source.prefix);
            for (const Kind &k : kinds())
                if (qstrcmp(k.name, source.kind) == 0)
                    for (const QString &name : names)
                        QTest::addRow("%s: %s", k.name, qPrintable(name)) << k.make << folder.filePath(name);
        }
    }
    void olderFilesLookedThroughKeepTheirRecords()
    {
        QFETCH(MakeSheet, make);
        QFETCH(QString, path);
        std::unique_ptr<Sheet> s = make();
        const QByteArray file = RecordFixtures::fixtureBytes(path);
        QVERIFY(!file.isEmpty());
        s->open(file);
        const int count = s->count();
        // With no records the loops below would do nothing and the test would prove nothing.
        QVERIFY(count > 0);
        s->openEditWindow();
        for (int row = 0; row < count; ++row)
            clickRow(*s, row);
        clickRow(*s, 0);
        // From the first row, count - 1 steps reach the last one: a file of three records needs
        // two clicks.
        for (int i = 1; i < count; ++i)
            button(*s, "nextButton_1")->click();
        button(*s, "closeEditWindowButton")->click();
        QVERIFY(!s->document().isDocumentEdited());
        s->add();
        // Add puts the new record after the others, so its index is the count taken before the
        // Add.
        clickRow(*s, count);
        s->removeSelected();
        QCOMPARE(s->count(), count);
        // Compares records and not whole files, because the save writes the present layout while
        // the fixture holds an older one. records() reads both and archives each record in the
        // same way, so only a change in a value makes a difference.
        QCOMPARE(s->records(s->save()), s->records(file));
    }

    // Delete then Add gives a blank record dated at the Add, not the deleted one back; the rebreather's new
    // intervention takes the cells of the log's last one.
    void deleteThenAddGivesABlankRecord_data()
    {
        QTest::addColumn<MakeSheet>("make");
        for (const Kind &k : kinds())
            QTest::newRow(k.name) << k.make;
    }
    void deleteThenAddGivesABlankRecord()
    {
        QFETCH(MakeSheet, make);
        std::unique_ptr<Sheet> s = make();
        const QByteArray file = s->distinctFile({});
        s->open(file);
        s->openEditWindow();
        clickRow(*s, 1);
        s->removeSelected();
        // The clock moves between the deletion and the Add. A date left in the form when the
        // deletion blanked it would still show the earlier moment.
        Clock::setFixedNow(kLater);
        s->add();
        QCOMPARE(s->count(), 3);
        const QByteArray saved = s->save();
        QCOMPARE(s->records(saved).mid(0, 1), s->records(file).mid(0, 1));
        // With the middle record gone, the third has moved up to index 1 and the new one stands at
        // index 2.
        QCOMPARE(s->records(saved).at(1), s->records(file).at(2));
        QCOMPARE(s->value(saved, 2, QLatin1String(s->textKey)).toString(), s->blankText);
        for (const QString &key : std::as_const(s->nowKeys))
            QCOMPARE(s->value(saved, 2, key).toDateTime(), kLater);
        // Finds the rebreather by the type of its sheet. It is the one register here whose new
        // record is not wholly blank.
        if (dynamic_cast<RegisterSheet<RebreatherServ, Rebreather> *>(s.get())) {
            // The last intervention's cells are all fitted (a blank form fits none), typed and put in service.
            for (const char *key : {"cell1", "cell5"})
                QCOMPARE(s->value(saved, 2, QLatin1String(key)).toInt(), 1);
            // Row 2 of the original file is the last intervention both before and after the
            // deletion, so it is the one whose cells are carried over.
            for (const char *key : {"typeCell2", "cell3_in"})
                QCOMPARE(s->value(saved, 2, QLatin1String(key)), s->value(file, 2, QLatin1String(key)));
        }
    }

    // Add on a new register, and after opening one emptied, stamps the moment of the Add.
    void addOnANewRegisterIsDatedNow_data() { deleteThenAddGivesABlankRecord_data(); }
    void addOnANewRegisterIsDatedNow()
    {
        QFETCH(MakeSheet, make);
        std::unique_ptr<Sheet> s = make();
        s->open({});
        // The form was blanked when the windows opened, at the earlier moment. Add must not store
        // that date.
        Clock::setFixedNow(kLater);
        s->add();
        const QByteArray saved = s->save();
        for (const QString &key : std::as_const(s->nowKeys))
            QCOMPARE(s->value(saved, 0, key).toDateTime(), kLater);
    }

    // After an Erase the selected record takes the blank values where the register keeps the selection, and
    // stays as it was where Erase clears it.
    void eraseThen_data()
    {
        QTest::addColumn<MakeSheet>("make");
        QTest::addColumn<QString>("then");
        for (const Kind &k : kinds())
            for (const char *then : {"Update", "Next", "Close"})
                QTest::addRow("%s: Erase then %s", k.name, then) << k.make << QString::fromLatin1(then);
    }
    void eraseThen()
    {
        QFETCH(MakeSheet, make);
        QFETCH(QString, then);
        std::unique_ptr<Sheet> s = make();
        const QByteArray file = s->distinctFile({});
        s->open(file);
        s->openEditWindow();
        clickRow(*s, 1);
        // Erase blanks the form only. Whether the blanks reach a record depends on the step that
        // follows and on whether a row is still selected.
        s->erase();
        if (then == u"Update")
            button(*s, s->updateButton)->click();
        else if (then == u"Next")
            button(*s, "nextButton_1")->click();
        else
            button(*s, "closeEditWindowButton")->click();
        const QByteArray saved = s->save();
        QCOMPARE(s->records(saved).size(), 3);
        QCOMPARE(s->records(saved).at(0), s->records(file).at(0));
        QCOMPARE(s->records(saved).at(2), s->records(file).at(2));
        if (s->eraseDeselects) {
            // With no row selected, Update, Next and Close have no record to write to, so the file
            // must come out unchanged and the document unmarked.
            QCOMPARE(saved, file);
            QVERIFY(!s->document().isDocumentEdited());
        } else {
            QCOMPARE(s->value(saved, 1, QLatin1String(s->textKey)).toString(), s->blankText);
            // Makes sure that the record was really written to. Comparing the text field alone
            // would not show a record that kept its other values.
            QVERIFY(s->records(saved).at(1) != s->records(file).at(1));
        }
    }

    // One field typed, then Next: that field alone differs in a record the form itself wrote.
    void oneFieldTypedThenNext_data() { deleteThenAddGivesABlankRecord_data(); }
    void oneFieldTypedThenNext()
    {
        QFETCH(MakeSheet, make);
        std::unique_ptr<Sheet> s = make();
        s->open({});
        s->openEditWindow();
        // The three records are entered through the form and not taken from distinctFile(). The
        // form may adjust stored values when it writes a record back, and such a change would hide
        // whether the typing alone made the difference.
        for (const char *text : {"Alpha", "Bravo", "Charlie"}) {
            s->add();
            typeInto(*s, s->textField, QLatin1String(text));
            button(*s, s->updateButton)->click();
        }
        const QByteArray file = s->save();
        QCOMPARE(s->records(file).size(), 3);

        s->open(file);
        s->openEditWindow();
        clickRow(*s, 0);
        typeInto(*s, s->textField, QStringLiteral("Delta"));
        button(*s, "nextButton_1")->click();
        QVERIFY(s->document().isDocumentEdited());
        const QByteArray saved = s->save();
        // The expected record is the old one with a single field set outside the form, so anything
        // else the form changed on its way shows up as different bytes.
        QCOMPARE(s->records(saved).at(0), s->recordWith(file, 0, QLatin1String(s->textKey), QStringLiteral("Delta")));
        QCOMPARE(s->records(saved).mid(1), s->records(file).mid(1));
    }

    // A closed-circuit dive shows oxygen 100 in tank 1; written back with a note typed, its diluent keeps its helium.
    void closedCircuitDiveKeepsItsHelium()
    {
        std::unique_ptr<Sheet> s = kinds().at(0).make();
        const QByteArray file = s->distinctFile(faultValues(QStringLiteral("logbook")));
        s->open(file);
        s->openEditWindow();
        clickRow(*s, 0);
        // The typing is what makes Next write the dive back. A dive that was merely looked at is
        // not written, and its helium would then prove nothing.
        typeInto(*s, "notesField", QStringLiteral("Cave"));
        button(*s, "nextButton_1")->click();
        const QByteArray saved = s->save();
        QCOMPARE(s->value(saved, 0, QStringLiteral("notes")).toString(), QStringLiteral("Cave"));
        QCOMPARE(s->value(saved, 0, QStringLiteral("heMix")).toInt(), 45);
    }

    // A dive without a date (one imported so) keeps none when a note is typed into it.
    void aDiveWithoutADateKeepsNone()
    {
        LogbookSheet s;
        // An invalid QDateTime in both keys stands for a dive without a date or time. The form has
        // to show something for them, and must not store that.
        const QByteArray file = s.distinctFile({{QStringLiteral("date"), QDateTime()}, {QStringLiteral("heure"), QDateTime()}});
        s.open(file);
        s.openEditWindow();
        clickRow(s, 0);
        typeInto(s, "notesField", QStringLiteral("Night"));
        button(s, "nextButton_1")->click();
        // The cast holds because LogbookSheet opens nothing but a Carnet. The concrete type is
        // needed to reach the renumbering.
        auto &c = static_cast<Carnet &>(s.document());
        // Renumbering goes through the dives as well, so it is tried on the undated one before the
        // save.
        c.form().renumDives();
        const QByteArray saved = s.save();
        QCOMPARE(s.value(saved, 0, QStringLiteral("notes")).toString(), QStringLiteral("Night"));
        QVERIFY(!s.value(saved, 0, QStringLiteral("date")).toDateTime().isValid());
        QVERIFY(!s.value(saved, 0, QStringLiteral("heure")).toDateTime().isValid());
    }

    // Typing into a window already open, then Return on its row in the list: the typing is kept, not reloaded over.
    void returnKeepsTheTyping_data() { deleteThenAddGivesABlankRecord_data(); }
    void returnKeepsTheTyping()
    {
        QFETCH(MakeSheet, make);
        std::unique_ptr<Sheet> s = make();
        const QByteArray file = s->distinctFile({});
        s->open(file);
        clickRow(*s, 0);
        pressReturn(*s);
        typeInto(*s, s->textField, QStringLiteral("Typed"));
        // The first Return opened the window on this row. The second finds it open on the same
        // record with typing not yet stored, where a plain reload of the form would lose it.
        pressReturn(*s);
        const QByteArray saved = s->save();
        QCOMPARE(s->value(saved, 0, QLatin1String(s->textKey)).toString(), QStringLiteral("Typed"));
    }

    // Typing into a record, then a click on another row of the list: the typing goes into the record it was
    // typed into, as a move does, and the record clicked is shown as stored.
    void aClickOnAnotherRowKeepsTheTyping_data() { deleteThenAddGivesABlankRecord_data(); }
    void aClickOnAnotherRowKeepsTheTyping()
    {
        QFETCH(MakeSheet, make);
        std::unique_ptr<Sheet> s = make();
        const QByteArray file = s->distinctFile({});
        s->open(file);
        s->openEditWindow();
        clickRow(*s, 0);
        typeInto(*s, s->textField, QStringLiteral("Typed"));
        // The click moves the selection before anything has been committed by a button, so the
        // form must still know which record its typing belongs to.
        clickRow(*s, 1);
        const QByteArray saved = s->save();
        QCOMPARE(s->value(saved, 0, QLatin1String(s->textKey)).toString(), QStringLiteral("Typed"));
        // The other two records must be unchanged, which also shows that the typing did not land
        // in the row that was clicked.
        QCOMPARE(s->records(saved).mid(1), s->records(file).mid(1));
    }

    // A new entry typed after an Erase, or into a new register, is the record Add makes.
    void addKeepsATypedNewEntry_data()
    {
        QTest::addColumn<MakeSheet>("make");
        QTest::addColumn<bool>("erased");
        // The logbook's Add keeps its own rule: only an erased form is a new dive.
        for (const Kind &k : kinds()) {
            QTest::addRow("%s: after Erase", k.name) << k.make << true;
            // The logbook gets the erased row alone and the nine registers get both, which makes
            // 19 rows.
            if (qstrcmp(k.name, "logbook") != 0)
                QTest::addRow("%s: new register", k.name) << k.make << false;
        }
    }
    void addKeepsATypedNewEntry()
    {
        QFETCH(MakeSheet, make);
        QFETCH(bool, erased);
        std::unique_ptr<Sheet> s = make();
        const QByteArray file = erased ? s->distinctFile({}) : QByteArray();
        s->open(file);
        s->openEditWindow();
        if (erased) {
            clickRow(*s, 1);
            s->erase();
        }
        typeInto(*s, s->textField, QStringLiteral("New entry"));
        s->add();
        const QByteArray saved = s->save();
        // After an Erase the new entry follows the three stored records, at index 3. In a new
        // register it is the first, at index 0.
        const int last = erased ? 3 : 0;
        QCOMPARE(s->records(saved).size(), last + 1);
        QCOMPARE(s->value(saved, last, QLatin1String(s->textKey)).toString(), QStringLiteral("New entry"));
        // The row selected before the Erase must not take the new entry or the blanks. This holds
        // even for the kinds where Erase leaves it selected, since Add turns the typing into a
        // record of its own.
        if (erased)
            QCOMPARE(s->records(saved).mid(0, 3), s->records(file));
    }


    // A new entry typed after an Erase reaches the file by a save, or by the close question answered Save: into
    // the selected record where Erase keeps the selection, as a new record where it clears it. An Erase alone
    // asks nothing and writes nothing.
    void eraseTypeThenSaveOrClose_data()
    {
        QTest::addColumn<MakeSheet>("make");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("then");
        for (const Kind &k : kinds()) {
            QTest::addRow("%s: Erase, type, Save", k.name) << k.make << true << "Save";
            QTest::addRow("%s: Erase, type, close, Save", k.name) << k.make << true << "Close";
            QTest::addRow("%s: Erase, type, close, Don't Save", k.name) << k.make << true << "Don't Save";
            QTest::addRow("%s: Erase, close", k.name) << k.make << false << "Close";
        }
    }
    void eraseTypeThenSaveOrClose()
    {
        QFETCH(MakeSheet, make);
        QFETCH(bool, typed);
        QFETCH(QString, then);
        std::unique_ptr<Sheet> s = make();
        const QByteArray file = s->distinctFile({});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("register"));
        {
            QFile f(path);
            // The inner block destroys the QFile at its end, which closes it, so the bytes are on
            // disk before the document saves to the same path.
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file) == file.size());
        }
        s->open(file);
        // The document must know its path before the save, or it would have no file to write to.
        s->bindTo(path);
        s->openEditWindow();
        clickRow(*s, 1);
        s->erase();
        if (typed)
            typeInto(*s, s->textField, QStringLiteral("New entry"));
        if (then == u"Save") {
            QVERIFY(s->document().saveDocument());
        } else {
            // Queued in the row without typing too, although no question is expected there. If one
            // came up, the count of alerts below would show it.
            Alert::enqueueAnswer(then == u"Close" ? 0 : 1);   // Save, Don't Save
            QVERIFY(s->document().canClose());
        }
        // One question is expected, and only when something was typed and the document is being
        // closed. A direct save asks nothing, and an Erase alone leaves nothing to ask about.
        QCOMPARE(Alert::history().size(), then != u"Save" && typed ? 1 : 0);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Reads the file from disk and not from the document, so the test sees what really was
        // written.
        const QByteArray saved = f.readAll();
        if (!typed || then == u"Don't Save") {
            QCOMPARE(saved, file);
            return;
        }
        const QList<QByteArray> before = s->records(file);
        const QList<QByteArray> after = s->records(saved);
        // Where Erase clears the selection, as for the structures, the entry becomes a fourth
        // record at index 3. Where it keeps it, as for the wrecks, there are still three and the
        // entry replaces the one at index 1.
        const int row = s->eraseDeselects ? 3 : 1;
        QCOMPARE(after.size(), s->eraseDeselects ? 4 : 3);
        QCOMPARE(s->value(saved, row, QLatin1String(s->textKey)).toString(), QStringLiteral("New entry"));
        QCOMPARE(after.at(0), before.at(0));
        QCOMPARE(after.at(2), before.at(2));
        if (s->eraseDeselects)
            QCOMPARE(after.at(1), before.at(1));
        // Once saved, the entry is a record like any other: Add starts a new one instead of copying it.
        s->add();
        QCOMPARE(s->count(), after.size() + 1);
        // The index after.size() is the record this Add has just made, as the earlier ones run
        // from 0 to after.size() - 1.
        QVERIFY(s->value(s->save(), after.size(), QLatin1String(s->textKey)).toString() != u"New entry");
    }

    // An import, a renumbering and a deletion of scattered dives, met with a dive on show untouched, typed
    // into or erased: the dives nobody touched stay as stored, what was typed is kept, and a save read
    // back and looked through gives the same bytes again.
    void importRenumberDelete_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("then");
        // Four states of the form and five sequences give 20 rows. The sequences are told apart
        // below by how their names begin and end, so a renamed one may fall into another branch.
        for (const char *form : {"untouched", "typed", "erased", "erased and typed"})
            for (const char *then : {"import", "import renumber", "cancelled import add", "delete renumber",
                                     "delete add next"})
                QTest::addRow("%s: %s", form, then) << QString::fromLatin1(form) << QString::fromLatin1(then);
    }
    void importRenumberDelete()
    {
        QFETCH(QString, form);
        QFETCH(QString, then);
        // Sets one answer for whatever these sequences ask, instead of queuing an answer for each
        // question.
        Alert::setDefaultAnswerForTesting(0);
        LogbookSheet s;
        const QByteArray file = s.distinctFile({});
        s.open(file);
        auto &c = static_cast<Carnet &>(s.document());
        CarnetReports &reports = CarnetReports::attach(c);   // its exports and imports
        // The logbook exports its own three dives before anything is typed or erased, so the
        // import that follows adds three to the three already there.
        const std::optional<QByteArray> uddf =
            c.dataRepresentationOfType(QStringLiteral("Export UDDF (Universal Dive Data Format)"));
        QVERIFY(uddf);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dives.uddf"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(*uddf);
        // Closing flushes the buffer. The import opens the file by its path and would otherwise
        // find it incomplete.
        out.close();
        s.openEditWindow();
        clickRow(s, 1);
        if (form == u"typed")
            typeInto(s, "notesField", QStringLiteral("Typed"));
        else if (form.startsWith(u"erased"))
            s.erase();
        if (form == u"erased and typed")
            typeInto(s, "notesField", QStringLiteral("Typed"));
        // True for "typed" and "erased and typed", false for "untouched" and "erased".
        const bool typed = form.endsWith(u"typed");
        const QList<QByteArray> before = s.records(file);
        if (then.startsWith(u"import")) {
            QCOMPARE(reports.readUDDF(path), 3);
            QCOMPARE(s.count(), 6);
            if (then.endsWith(u"renumber"))
                c.form().renumDives();
        } else if (then == u"cancelled import add") {
            // Stops the import at its first progress step. It must then report 0 dives and leave
            // none behind, so the Add that follows makes the fourth dive and not the fifth.
            ProgressPanel::cancelAtUpdateForTesting(1);
            QCOMPARE(reports.readUDDF(path), 0);
            s.add();
            QCOMPARE(s.count(), 4);
        } else {
            // The first and third dives are selected through the selection model and the one
            // between them is not. The deletion must therefore cope with rows that do not adjoin,
            // and must leave the dive on show.
            c.list().plongeesTableView()->selectionModel()->select(c.list().plongeesTableView()->model()->index(0, 0),
                                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            c.list().plongeesTableView()->selectionModel()->select(c.list().plongeesTableView()->model()->index(2, 0),
                                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
            s.removeSelected();
            QCOMPARE(s.count(), 1);
            if (then.endsWith(u"renumber"))
                c.form().renumDives();
            else {
                s.add();
                // Goes from the new dive back to the one that is left, and forward again, so that
                // each is loaded into the form once more after the deletion.
                button(s, "prevButton_1")->click();
                button(s, "nextButton_1")->click();
            }
        }
        const QByteArray saved = s.save();
        const QList<QByteArray> after = s.records(saved);
        if (then.startsWith(u"import")) {
            // What was typed went into the form's dive, an erased form only once typed into.
            QCOMPARE(s.value(saved, 1, QStringLiteral("notes")).toString(),
                     typed ? QStringLiteral("Typed") : s.value(file, 1, QStringLiteral("notes")).toString());
            // Checked for the plain import only, since renumbering may rightly change a stored
            // dive.
            if (then == u"import") {
                QCOMPARE(after.at(0), before.at(0));
                QCOMPARE(after.at(2), before.at(2));
                if (!typed)
                    QCOMPARE(after.at(1), before.at(1));
            }
        } else if (then == u"cancelled import add") {
            if (form == u"untouched")
                QCOMPARE(after.at(1), before.at(1));
            // Typing into a dive goes into it; typing into an erased form is the new dive.
            QCOMPARE(s.value(saved, form == u"typed" ? 1 : 3, QStringLiteral("notes")).toString(),
                     typed ? QStringLiteral("Typed") : QString());
        } else if (then == u"delete add next") {
            // The dive that was at index 1 is now at 0. It holds "Typed" only if it was typed into
            // directly: after an Erase the typing belongs to the new dive, and this one keeps its
            // stored note.
            QCOMPARE(s.value(saved, 0, QStringLiteral("notes")).toString(),
                     form == u"typed" ? QStringLiteral("Typed") : s.value(file, 1, QStringLiteral("notes")).toString());
            if (form == u"untouched")
                QCOMPARE(after.at(0), before.at(1));
        }
        // Read back and looked through, the saved logbook saves as it was.
        s.open(saved);
        s.openEditWindow();
        for (int row = 0; row < s.count(); ++row)
            clickRow(s, row);
        button(s, "closeEditWindowButton")->click();
        QVERIFY(!s.document().isDocumentEdited());
        // Looking through the saved file must not alter it. What the form and the import wrote has
        // to be values the form leaves alone when it shows them again.
        QCOMPARE(s.save(), saved);
    }


    // What a load shows in a number field is a text the field itself accepts, so that it can be edited
    // from there as typed.
    void numberFieldsAcceptWhatTheyShow_data()
    {
        QTest::addColumn<MakeSheet>("make");
        QTest::addColumn<Tweaks>("tweaks");
        for (const Kind &k : kinds())
            QTest::newRow(k.name) << k.make << Tweaks();
        // Values an import or another program's file may hold, at the ends of what a float shows.
        QTest::newRow("logbook: exponents, infinities, not a number, negatives")
            << kinds().at(0).make
            << Tweaks{{QStringLiteral("profondeur"), 3.0e38f}, {QStringLiteral("lestage"), -std::numeric_limits<float>::infinity()},
                      {QStringLiteral("flow"), std::numeric_limits<float>::quiet_NaN()}, {QStringLiteral("tempEau"), -5},
                      {QStringLiteral("temps"), -3}, {QStringLiteral("decoDepth_Level_2"), 1.0e-7f}};
    }
    void numberFieldsAcceptWhatTheyShow()
    {
        QFETCH(MakeSheet, make);
        QFETCH(Tweaks, tweaks);
        std::unique_ptr<Sheet> s = make();
        const QByteArray file = s->distinctFile(tweaks);
        s->open(file);
        s->openEditWindow();
        for (int row : {0, 1, 2}) {
            clickRow(*s, row);
            // The search goes through the whole window, so fields on pages that are not on show
            // are checked as well.
            for (QLineEdit *e : s->editWindow()->findChildren<QLineEdit *>()) {
                if (!e->validator())
                    continue;
                // validate() takes the text by reference and may change it, so it works on a copy
                // while the message quotes what the field shows.
                QString text = e->text();
                int pos = 0;
                // Intermediate is not enough: such a text could be typed on but not left as it
                // stands.
                QVERIFY2(e->validator()->validate(text, pos) == QValidator::Acceptable,
                         qPrintable(QStringLiteral("%1 shows \"%2\"").arg(e->parent()->objectName() + "/" + e->objectName(), e->text())));
            }
        }
    }

    // A word typed into a number field is refused there, not stored as 0 behind the field's back.
    void numberFieldsRefuseWords_data()
    {
        QTest::addColumn<MakeSheet>("make");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // These positions follow the order of the list in kinds().
        const MakeSheet budget = kinds().at(8).make;
        const MakeSheet consumables = kinds().at(5).make;
        const MakeSheet logbook = kinds().at(0).make;
        QTest::newRow("budget quantity: a word") << budget << "quantite_0Field" << "trois" << "";
        QTest::newRow("budget quantity: a number") << budget << "quantite_0Field" << "3" << "3";
        // Each key is judged on its own. The point is refused in a field for whole numbers while
        // the digits on both sides pass, so "1.5" ends up as "15".
        QTest::newRow("budget quantity: no decimals") << budget << "quantite_0Field" << "1.5" << "15";
        QTest::newRow("consumables stock: letters") << consumables << "stockField" << "abc" << "";
        QTest::newRow("consumables stock: decimal comma") << consumables << "stockField" << "2,5" << "2,5";
        QTest::newRow("consumables stock: exponent") << consumables << "stockField" << "1e3" << "1e3";
        // The digits are accepted and the letter after them is refused, so the field keeps "12"
        // and does not drop the whole entry.
        QTest::newRow("logbook depth: a word after the number") << logbook << "profondeurField" << "12m" << "12";
        QTest::newRow("logbook depth: negative") << logbook << "profondeurField" << "-3" << "-3";
    }
    void numberFieldsRefuseWords()
    {
        QFETCH(MakeSheet, make);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        std::unique_ptr<Sheet> s = make();
        s->open({});
        s->openEditWindow();
        auto *edit = qobject_cast<QLineEdit *>(s->formControl(field));
        QVERIFY(edit);
        // The field may show a value of its own in a new document. Cleared first, it holds nothing
        // but what the keys below put there.
        edit->clear();
        // Typed key by key, because a validator acts on what the user enters and setText() would
        // go past it.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
    }
};

QTEST_MAIN(TestRecordSequences)
#include "tst_RecordSequences.moc"
