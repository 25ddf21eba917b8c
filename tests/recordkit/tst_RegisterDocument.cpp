// The register pattern itself, on a small register of its own: the deviations a register may choose (Erase
// that deselects, Add that ends unselected, Delete that clears the form, carry-over on Add), the toolbars and
// their enabling rule, and a reader that takes only its own record class.
#include "recordkit/RegisterDocument.h"
#include "recordkit/RegisterRecords.h"

#include "FreshDefaults.h"
#include "platform/Alert.h"
#include "platform/PrintOperation.h"
#include "platform/archive/ArchiveDecoder.h"
#include "platform/archive/ArchiveEncoder.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The record of the small register. Equality covers all three members, notes included, although
// the archive below carries only name and number.
struct Item {
    Item() = default;
    Item(QString n, qint32 no, QString text = {}) : name(std::move(n)), number(no), notes(std::move(text)) {}
    QString name;
    qint32 number = 0;
    QString notes;
    friend bool operator==(const Item &, const Item &) = default;
};

// Built once, at the first call, and then shared, so the reference handed to each ItemRegister
// stays valid for the whole run. The key strings are those that the third column of kItemFields
// uses.
const KeyValue<Item> &itemKeys()
{
    static const KeyValue<Item> kv = [] {
        KeyValue<Item> k;
        k.add(QStringLiteral("name"), &Item::name).add(QStringLiteral("number"), &Item::number);
        k.add(QStringLiteral("notes"), &Item::notes);
        return k;
    }();
    return kv;
}

// Ties each control to a record key: the first string is the object name loadWindowFiles gives the
// widget, the third a key of itemKeys. Only the number needs a pair of conversions, because its
// member is an integer while the field holds text.
const FormField kItemFields[] = {
    {"nameField", FormControlKind::Text, "name"},
    {"numberField", FormControlKind::Text, "number", FormCorrections::typedInt, FormCorrections::numberText},
    {"notesField", FormControlKind::Text, "notes"},
};

} // namespace

// Archive form of an Item. Values are read back in the order they were written, so encode and
// decode must change together. Notes are not written: an Item read from a file has empty ones, and
// the tests that compare notes look at the record in memory.
template <>
struct ArchivedClass<Item> {
    // The class comes first, then its ancestor, each with its version. The damaged-class test
    // searches the archived bytes for this name, so renaming it here means changing the pattern
    // there.
    static constexpr ArchiveClassLevel chain[] = {{"Item", 1}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &c, const Item &i)
    {
        c.encodeObject(i.name);
        // "i" is the Objective-C type code of a 32-bit int, which is what qint32 holds.
        c.encodeValueOfObjCType("i", i.number);
    }
    static void decode(ArchiveDecoder &c, Item &i)
    {
        c.decodeObject(i.name);
        c.decodeValueOfObjCType("i", i.number);
    }
};

namespace {

// A register that departs from the pattern wherever it may, as the diver's own registers do.
class ItemRegister : public RegisterDocument {
public:
    // _records works on _items itself, not on a copy, which is why the tests can read _items after
    // each action. _items is declared earlier, so it is constructed before _records and destroyed
    // after it.
    explicit ItemRegister(Deviations deviations)
        : RegisterDocument(QLatin1String("Item")), _deviations(deviations), _records(_items, itemKeys())
    {
    }
    // The windows go while this class is still whole. Left to the base destructor, they would go
    // after _items and _records, and virtual calls would no longer reach the overrides here.
    ~ItemRegister() override { deleteWindows(); }
    QString typeName() const override { return QStringLiteral("Items"); }
    QString windowNibName() const override { return QStringLiteral("Items"); }
    QList<Item> _items;
    // The three field pointers are null until loadWindowFiles has run; open shows the windows, so
    // the tests can use them at once.
    QLineEdit *nameField = nullptr;
    QLineEdit *numberField = nullptr;
    QPlainTextEdit *notesField = nullptr;

protected:
    Names names() const override
    {
        return {QStringLiteral("Missing table"), QStringLiteral("itemListToolbar"), QStringLiteral("itemEditToolbar"),
                QStringLiteral("addItem"), QStringLiteral("deleteItem"), QStringLiteral("Items"), QStringLiteral("Main")};
    }
    Deviations deviations() const override { return _deviations; }
    RegisterRecords &records() override { return _records; }
    std::span<const FormField> formFields() const override { return kItemFields; }
    // With a single column, column 0 of the table model is the name, as the delete test reads it.
    QList<RecordColumn> columns() const override { return {RecordColumn(QStringLiteral("name"), QStringLiteral("Name"))}; }
    void loadWindowFiles(Windows &w) override
    {
        // The base fills its share of w first; the edit window, its pages and its views are then
        // set here, so they replace anything it put in those members.
        RegisterDocument::loadWindowFiles(w);
        w.edit = new QMainWindow;
        w.pages = new QStackedWidget(w.edit);
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        nameField = new QLineEdit(page);
        nameField->setObjectName(QStringLiteral("nameField"));
        // Qt's default tab order is the order of creation. The notes are therefore made between
        // the name and the number, and tabLeavesTheNotes expects Tab to go from the notes to the
        // number.
        notesField = new QPlainTextEdit(page);
        notesField->setObjectName(QStringLiteral("notesField"));
        numberField = new QLineEdit(page);
        numberField->setObjectName(QStringLiteral("numberField"));
        layout->addWidget(nameField);
        layout->addWidget(notesField);
        layout->addWidget(numberField);
        w.pages->addWidget(page);
        w.views = {page};
        w.edit->setCentralWidget(w.pages);
    }
    // The next card number, one above the record the form held.
    void carryOverOnAdd() override
    {
        // Takes the last record of _items, and runs before the new one is appended: with a last
        // number of 4 the field gets 5, and the added record takes it from there. On an empty
        // list, as at a first Add, there is no last record to read and the field keeps its text.
        if (!_items.isEmpty())
            numberField->setText(QString::number(_items.last().number + 1));
    }

private:
    Deviations _deviations;
    RegisterRecordsOf<Item> _records;
};

// Gives a shown register holding items, or null when they do not load. An empty list skips the
// loading, so the register is a new one rather than one read from a file. After loading, a row is
// selected and the form holds the last record.
std::unique_ptr<ItemRegister> open(RegisterDocument::Deviations deviations, const QList<Item> &items)
{
    auto r = std::make_unique<ItemRegister>(deviations);
    if (!items.isEmpty() && !r->loadDataRepresentation(archivedDataWithRootObject(items), QStringLiteral("Items")))
        return nullptr;
    r->showWindows();
    return r;
}

} // namespace

class TestRegisterDocument : public QObject {
    Q_OBJECT
private slots:
    // Runs before each slot and each data row. It drops queued answers but not the alert history,
    // so a test that counts alerts clears the history itself.
    void init()
    {
        QVERIFY(_dir.isValid());
        Defaults::resetForTesting();
        Alert::clearAnswers();
    }

    // Add first writes the form into the record it holds, then appends a new one. The typed name
    // lands in the record numbered 4 without an Update, and the new record has no name but the
    // carried number 5.
    void addCarriesOverAndMayEndUnselected()
    {
        RegisterDocument::Deviations d;
        d.addEndsSelected = false;
        auto r = open(d, {{QStringLiteral("Regulator"), 4}});
        r->nameField->setText(QStringLiteral("Regulator 1st stage"));
        r->addRecord();
        QCOMPARE(r->_items, QList<Item>({{QStringLiteral("Regulator 1st stage"), 4}, {QString(u""_qs), 5}}));
        QCOMPARE(r->selectedRow(), -1);
        QVERIFY(r->isDocumentEdited());
    }

    // Here Erase lets go of the record as well as blanking the fields, so what is typed next
    // belongs to no record until Add makes one of it.
    void eraseThatDeselectsLeavesTheHeldRecordAlone()
    {
        RegisterDocument::Deviations d;
        d.eraseDeselects = true;
        auto r = open(d, {{QStringLiteral("Mask"), 1}});
        r->blankFields();
        // Both must be -1. selectedRow is the table's selection, currentIndex the record the form
        // stands for; losing the selection alone would still let Update write into the form's
        // record.
        QCOMPARE(r->selectedRow(), -1);
        QCOMPARE(r->currentIndex(), -1);
        r->nameField->setText(QStringLiteral("Fins"));
        r->updateRecord();   // no record selected: nothing written
        QCOMPARE(r->_items.first().name, QStringLiteral("Mask"));
        r->addRecord();      // the erased, retyped form is the new record
        QCOMPARE(r->_items.size(), 2);
        QCOMPARE(r->_items.last().name, QStringLiteral("Fins"));
        QCOMPARE(r->_items.first().name, QStringLiteral("Mask"));
    }

    void deleteMayClearTheForm()
    {
        RegisterDocument::Deviations d;
        d.deleteClearsForm = true;
        auto r = open(d, {{QStringLiteral("Mask"), 1}, {QStringLiteral("Fins"), 2}});
        // The question is asked inside deleteRecords, so its answer has to be queued beforehand; 0
        // confirms the deletion.
        Alert::enqueueAnswer(0);
        r->deleteRecords();
        QCOMPARE(r->_items.size(), 1);
        QCOMPARE(r->nameField->text(), QString());
    }

    // Ten records lose the first, a pair in the middle and the last, so runs of one and of several
    // rows are both met. Every other row of 100 gives fifty separate runs, the case in which the
    // model may reset once instead of removing each run.
    void deleteRemovesExactlyTheSelectedRecords_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("scattered runs") << 10 << QList<int>{0, 3, 4, 9};
        QTest::newRow("every other of 100, one reset") << 100 << [] {
            QList<int> rows;
            for (int r = 0; r < 100; r += 2)
                rows.append(r);
            return rows;
        }();
    }

    // The records that stay are the unselected ones in their order, each row the table knows shows its own, and
    // the form stays with what it showed while it stands for no record.
    void deleteRemovesExactlyTheSelectedRecords()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, rows);
        QList<Item> items;
        for (int n = 0; n < count; ++n)
            items.append({QStringLiteral("item %1").arg(n), n, QString()});
        auto r = open({}, items);
        QTableView *table = r->tableModel()->view();
        // Persistent indexes follow their rows through removals. With rows 0, 3, 4 and 9 deleted,
        // the index taken on row 5 must still read "item 5", now on row 2, and the one on row 3
        // must be invalid.
        QList<QPersistentModelIndex> before;
        for (int row = 0; row < count; ++row)
            before.append(QPersistentModelIndex(r->tableModel()->index(row, 0)));
        // Opening leaves a row selected; without this it would be deleted along with the rows
        // asked for.
        table->selectionModel()->clearSelection();
        for (int row : rows)
            table->selectionModel()->select(r->tableModel()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Read after the selecting, which may change what the form shows, and just before the
        // deletion it is compared across.
        const QString shown = r->nameField->text();
        QSignalSpy reset(r->tableModel(), &QAbstractItemModel::modelReset);

        Alert::enqueueAnswer(0);
        r->deleteRecords();

        QList<Item> expected;
        for (int n = 0; n < count; ++n)
            if (!rows.contains(n))
                expected.append(items[n]);
        QCOMPARE(r->_items, expected);
        QCOMPARE(r->tableModel()->rowCount(), expected.size());
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(r->tableModel()->index(row, 0).data().toString(), expected[row].name);
        // A reset invalidates every persistent index, kept rows included, so they are checked only
        // when rows were removed one run at a time.
        if (reset.isEmpty())
            for (int row = 0; row < count; ++row) {
                QCOMPARE(before[row].isValid(), !rows.contains(row));
                if (before[row].isValid())
                    QCOMPARE(before[row].data().toString(), items[row].name);
            }
        QCOMPARE(r->selectedRow(), -1);
        QCOMPARE(r->currentIndex(), -1);
        QCOMPARE(r->nameField->text(), shown);
        QVERIFY(r->isDocumentEdited());
    }

    // Follows one register from empty to one record and back. Delete and the card item need a
    // record, so both start disabled, come on after Add and go off after Delete. The item pointers
    // are fetched once, so it is the same items that must change state.
    void toolbarsAndTheirEnablingRule()
    {
        auto r = open({}, {});
        QCOMPARE(r->listToolbar()->itemIdentifiers(),
                 QStringList({"saveDocument", "imprimer", Toolbar::separatorItemIdentifier(), "addItem", "deleteItem",
                              "synthese", Toolbar::separatorItemIdentifier(), Toolbar::customizeItemIdentifier(),
                              Toolbar::flexibleSpaceItemIdentifier()}));
        QCOMPARE(r->editToolbar()->itemIdentifiers(),
                 QStringList({"addItem", "blankFields", "synthese", Toolbar::separatorItemIdentifier(),
                              Toolbar::customizeItemIdentifier(), Toolbar::flexibleSpaceItemIdentifier()}));
        ToolbarItem *del = r->listToolbar()->itemWithIdentifier(QStringLiteral("deleteItem"));
        ToolbarItem *card = r->editToolbar()->itemWithIdentifier(QStringLiteral("synthese"));
        QVERIFY(!del->isEnabled() && !card->isEnabled());
        // Triggered through the toolbar item, so the test also covers the link from the item to
        // the action, not just addRecord.
        r->listToolbar()->itemWithIdentifier(QStringLiteral("addItem"))->trigger();
        QCOMPARE(r->_items.size(), 1);
        QVERIFY(del->isEnabled() && card->isEnabled());
        QVERIFY(r->editToolbar()->itemWithIdentifier(QStringLiteral("blankFields"))->isEnabled());
        Alert::enqueueAnswer(0);
        del->trigger();
        QVERIFY(r->_items.isEmpty());
        QVERIFY(!del->isEnabled() && !card->isEnabled());
        QCOMPARE(r->listToolbar()->itemWithIdentifier(QStringLiteral("deleteItem"))->label(), QStringLiteral("Delete"));
        // An identifier this register does not have gives no item.
        QVERIFY(!r->toolbarItemForIdentifier(r->listToolbar(), QStringLiteral("addWreck"), true));
    }

    // Tab leaves the notes for the next field, as from any field, and writes nothing into them.
    void tabLeavesTheNotes()
    {
        auto r = open({}, {{QStringLiteral("Mask"), 1}});
        r->editWindow()->show();
        r->notesField->setFocus();
        QTest::keyClicks(r->notesField, QStringLiteral("Low volume"));
        QTest::keyClick(r->notesField, Qt::Key_Tab);
        // A QPlainTextEdit by default inserts a tab character and keeps the focus. The window's
        // focusWidget is asked because it answers even when the window is not the active one.
        QCOMPARE(r->editWindow()->focusWidget(), r->numberField);
        // Brings the notes into the record, where a tab left in the text would make the comparison
        // fail.
        r->updateRecord();
        QCOMPARE(r->_items.first().notes, QStringLiteral("Low volume"));
    }

    // Saving or closing with the edit window open takes what was typed there: nothing typed is dropped, and an
    // untouched form marks nothing.
    void typedFormReachesTheSaveAndTheCloseQuestion_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("saving");
        QTest::newRow("typed, save") << true << true;
        QTest::newRow("typed, close") << true << false;
        QTest::newRow("untouched, save") << false << true;
        QTest::newRow("untouched, close") << false << false;
    }
    void typedFormReachesTheSaveAndTheCloseQuestion()
    {
        QFETCH(bool, typed);
        QFETCH(bool, saving);
        auto r = open({}, {{QStringLiteral("Mask"), 1}, {QStringLiteral("Fins"), 2}});
        r->editWindow()->show();
        if (typed) {
            r->nameField->setText(QStringLiteral("Fins, long blades"));
            r->numberField->setText(QStringLiteral("7"));
        }
        // Typing alone does not mark the document as edited; the form is taken in only when the
        // document is saved or asked to close.
        QVERIFY(!r->isDocumentEdited());
        // The form holds the last record after opening, so the typing belongs to the second Item
        // and the first must stay as it was.
        const QList<Item> expected = {{QStringLiteral("Mask"), 1},
                                      typed ? Item{QStringLiteral("Fins, long blades"), 7} : Item{QStringLiteral("Fins"), 2}};
        if (saving) {
            const QString path = QDir(_dir.path()).filePath(QStringLiteral("items"));
            QVERIFY(r->writeToFile(path, QStringLiteral("Items"), Document::SaveOperation::Save));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Comparing whole files byte for byte also shows that nothing but the typed values
            // changed.
            QCOMPARE(file.readAll(), archivedDataWithRootObject(expected));
            QVERIFY(!r->isDocumentEdited());
        } else {
            Alert::clearHistory();
            // Queued for the untouched rows too, where no question is asked and it stays unused;
            // init drops it before the next row.
            Alert::enqueueAnswer(2);   // Cancel
            QCOMPARE(r->canClose(), !typed);
            QCOMPARE(Alert::history().size(), typed ? 1 : 0);
            // Cancel keeps the document open but does not undo the typing: canClose has already
            // written the form into the record before it asks.
            QCOMPARE(r->_items, expected);
        }
    }

    // Typing written by Update and then saved leaves nothing to ask about on closing.
    void updatedAndSavedFormAsksNothingMore()
    {
        auto r = open({}, {{QStringLiteral("Mask"), 1}});
        r->editWindow()->show();
        r->nameField->setText(QStringLiteral("Mask, clear skirt"));
        r->updateRecord();
        QVERIFY(r->writeToFile(QDir(_dir.path()).filePath(QStringLiteral("items")), QStringLiteral("Items"),
                               Document::SaveOperation::Save));
        // No answer is queued, since no question is expected; the empty history confirms that none
        // was asked.
        Alert::clearHistory();
        QVERIFY(r->canClose());
        QVERIFY(Alert::history().isEmpty());
    }

    // The list prints with no row highlighted, and a click beside the rows clears the selection; either way the form
    // still shows its record, and Update and Close write into it rather than dropping what was typed.
    void clearedSelectionLeavesTheFormWritingIntoItsRecord_data()
    {
        QTest::addColumn<bool>("printing");
        QTest::addColumn<bool>("closing");
        QTest::newRow("list print, update") << true << false;
        QTest::newRow("list print, close") << true << true;
        QTest::newRow("click beside the rows, update") << false << false;
        QTest::newRow("click beside the rows, close") << false << true;
    }
    void clearedSelectionLeavesTheFormWritingIntoItsRecord()
    {
        QFETCH(bool, printing);
        QFETCH(bool, closing);
        auto r = open({}, {{QStringLiteral("Mask"), 1}, {QStringLiteral("Fins"), 2}, {QStringLiteral("Knife"), 3}});
        // The middle record is chosen, neither the first nor the last, so a write that fell back
        // on either end of the list would show.
        r->selectAndShow(1, true);
        r->openEditWindow();
        if (printing) {
            PrintOperation::setPdfOutputForTesting(QDir(_dir.path()).filePath(QStringLiteral("list.pdf")));
            r->printList();
            // The PDF output is a setting shared by the whole process, so it is put back before
            // anything else can print.
            PrintOperation::setPdfOutputForTesting({});
        } else {
            r->recordTable()->selectionModel()->clearSelection();
        }
        // The table has no selection but the form still shows Fins. Update and Close must go by
        // the record the form holds, not by the selected row.
        QCOMPARE(r->selectedRow(), -1);
        QCOMPARE(r->nameField->text(), QStringLiteral("Fins"));
        r->nameField->setText(QStringLiteral("Fins, split"));
        if (closing)
            r->closeEditWindow();
        else
            r->updateRecord();
        QCOMPARE(r->_items, QList<Item>({{QStringLiteral("Mask"), 1}, {QStringLiteral("Fins, split"), 2},
                                         {QStringLiteral("Knife"), 3}}));
        QVERIFY(r->isDocumentEdited());
    }

    // A new entry typed after an Erase is not written over its record unasked: the close question is asked, and
    // Cancel leaves both the record and the typing as they were.
    void erasedFormIsNotSavedOverItsRecord()
    {
        auto r = open({}, {{QStringLiteral("Mask"), 1}});
        r->editWindow()->show();
        // With the default deviations, unlike eraseDeselects. The typing that follows is held back
        // from the record until the question is answered, whereas ordinary typing is written
        // before it is asked.
        r->blankFields();
        r->nameField->setText(QStringLiteral("Snorkel"));
        Alert::clearHistory();
        Alert::enqueueAnswer(2);   // Cancel
        QVERIFY(!r->canClose());
        QCOMPARE(Alert::history().size(), 1);
        QCOMPARE(r->_items, QList<Item>({{QStringLiteral("Mask"), 1}}));
        QCOMPARE(r->nameField->text(), QStringLiteral("Snorkel"));
    }

    // A readable archive is not enough: its root must hold Items and the type name must be the
    // register's own. Either mismatch leaves the one record in place.
    void readsOnlyItsOwnRecords()
    {
        auto r = open({}, {{QStringLiteral("Mask"), 1}});
        const QByteArray strings =
            archivedDataWithRootValue(ArchiveValue::array({ArchiveValue::string(QStringLiteral("Mask"))}, true));
        QVERIFY(!r->loadDataRepresentation(strings, QStringLiteral("Items")));
        QVERIFY(!r->loadDataRepresentation(archivedDataWithRootObject(r->_items), QStringLiteral("Epaves")));
        QCOMPARE(r->_items.size(), 1);
        // An archive of an empty list is a valid file and empties the register, leaving no record
        // held or selected. Zero bytes, by contrast, are refused, as the next test shows.
        QVERIFY(r->loadDataRepresentation(archivedDataWithRootObject(QList<Item>()), QStringLiteral("Items")));
        QVERIFY(r->_items.isEmpty());
        QCOMPARE(r->currentIndex(), -1);
        QCOMPARE(r->selectedRow(), -1);
    }

    // The decoder's refusal reaches the document with its kind, and the open register keeps its records.
    void badFileLeavesTheOpenRegisterAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        QTest::addColumn<ReadError::Code>("refusal");
        const QByteArray good = archivedDataWithRootObject(QList<Item>{{QStringLiteral("Fins"), 7}});
        QByteArray otherClass = good;
        // Changes one letter and keeps the length, so the rest of the archive still lines up and
        // the class name is the only thing to refuse. If the pattern were not found, the bytes
        // would load and the row would fail.
        otherClass.replace(QByteArray("\x04Item"), QByteArray("\x04Iten"));
        // These bytes decode well; it is the document that turns down the type name, so there is a
        // reason in lastError but no decoder code.
        QTest::newRow("its records opened as another type") << good << QStringLiteral("Epaves") << ReadError::Code::None;
        QTest::newRow("not an archive") << QByteArray("name;number\nFins;7\n") << QStringLiteral("Items")
                                        << ReadError::Code::WrongFormat;
        QTest::newRow("cut short") << good.left(good.size() - 3) << QStringLiteral("Items") << ReadError::Code::Truncated;
        QTest::newRow("empty") << QByteArray() << QStringLiteral("Items") << ReadError::Code::Empty;
        QTest::newRow("records of a damaged class name") << otherClass << QStringLiteral("Items")
                                                         << ReadError::Code::UnknownClass;
    }
    void badFileLeavesTheOpenRegisterAlone()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        QFETCH(ReadError::Code, refusal);
        const QList<Item> held{{QStringLiteral("Mask"), 1}, {QStringLiteral("Snorkel"), 2}};
        // Two records are held while the good bytes carry one, so a load that went through, even
        // in part, would show in the items or in the row count.
        auto r = open({}, held);
        QVERIFY(r);
        QVERIFY(!r->loadDataRepresentation(bytes, type));
        QCOMPARE(r->_items, held);
        QCOMPARE(r->recordTable()->model()->rowCount(), 2);
        QVERIFY(!r->isDocumentEdited());
        QVERIFY(!r->lastError().isEmpty());
        QVERIFY(!r->lastError().contains(QLatin1String("error !")));
        QCOMPARE(r->lastReadError().code, refusal);
        // The offset is zero or more exactly when the decoder refused the bytes, and negative when
        // the refusal came from the type name.
        QCOMPARE(r->lastReadError().offset >= 0, refusal != ReadError::Code::None);
        // Each kind of refusal is told in its own words.
        if (refusal != ReadError::Code::None)
            QCOMPARE(r->lastError(), Document::readErrorReason(r->lastReadError()));
    }

private:
    // One directory serves the whole run and is removed with the test object. The saving tests
    // write the same file name in it, each replacing the last one's file.
    QTemporaryDir _dir;
};

// Supplies the QApplication that the widgets need. The moc file is included below because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestRegisterDocument)
#include "tst_RegisterDocument.moc"
