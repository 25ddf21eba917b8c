// The record table: header clicks sort the document's array itself without marking it edited,
// selections follow their records, hidden columns come back in place, cells take the owner's
// text and colours.
#include "platform/Defaults.h"
#include "platform/DocumentController.h"
#include "platform/RecordTableModel.h"
#include "platform/support/NoteDocument.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTest>

// Each test drives a real NoteDocument through its table model and table view, then compares the
// rows shown with the array behind notes(). The document is rebuilt before every test and closed
// after it, so _doc holds only for the test that is running. Tests reach the model either by a
// simulated header click or by direct calls such as clickColumn and setColumnVisible. Rows in the
// model are indexes into notes(), so a sort moves the records themselves, and an expected title
// order is also the expected row order.
class TestRecordTableModel : public QObject {
    Q_OBJECT
private:
    NoteDocument *_doc = nullptr;
    QStringList titles() const
    {
        QStringList t;
        for (const Note &n : _doc->notes())
            t.append(n.title);
        return t;
    }
    // Works in viewport coordinates because the header takes its mouse events there. The point is
    // the middle of the section, away from the edges where a press would start a resize. The
    // window must already be exposed, so that the sections have their real positions and sizes.
    void clickHeader(const QString &identifier)
    {
        QHeaderView *header = _doc->tableView()->horizontalHeader();
        const int section = _doc->tableModel()->columnForIdentifier(identifier);
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    // Runs once, before the first init(), since the type has to be registered by the time a
    // document is opened and cast to NoteDocument.
    void initTestCase() { NoteDocument::registerType(); }
    void init()
    {
        // The defaults are reset before the document opens, so that it doesn't start from settings
        // changed in an earlier test.
        Defaults::resetForTesting();
        _doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        // The start order b, a, c is sorted neither way by title, priority (2, 10, 9) or weight
        // (10, 9.5, 30), so a sort on one of these columns always shows. The array is assigned
        // behind the model's back, hence the reloadData() that follows.
        _doc->notes() = {{"b", 2, 10.0, {}}, {"a", 10, 9.5, {}}, {"c", 9, 30.0, {}}};
        _doc->tableModel()->reloadData();
        QVERIFY(QTest::qWaitForWindowExposed(_doc->window()));
    }
    void cleanup()
    {
        // Some tests add or delete notes. Clearing the change count first lets the document close
        // as an unedited one.
        _doc->updateChangeCount(Document::ChangeKind::Cleared);
        _doc->close();
        // Objects released with deleteLater() wait for an event loop. Sending their deferred
        // deletes here destroys them before the next init() opens another document.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void headerClicksSortTheArray()
    {
        // Compared as text, a descending sort would give 9, 2, 10, that is c, b, a. The expected
        // a, c, b proves that the numbers are compared.
        clickHeader(QStringLiteral("priority"));
        QCOMPARE(titles(), (QStringList{"a", "c", "b"}));   // first click: descending, 10 before 9
        clickHeader(QStringLiteral("priority"));
        QCOMPARE(titles(), (QStringList{"b", "c", "a"}));
        clickHeader(QStringLiteral("priority"));
        QCOMPARE(titles(), (QStringList{"a", "c", "b"}));
        QVERIFY(!_doc->isDocumentEdited());
        QCOMPARE(_doc->tableModel()->data(_doc->tableModel()->index(0, 0)).toString(), QStringLiteral("a"));
    }

    // Only a click on the column already sorted flips the direction. Coming back from title,
    // priority takes its stored ascending order, 2, 9, 10; a flip would give a, c, b.
    void returningToAColumnKeepsItsDirection()
    {
        RecordTableModel *model = _doc->tableModel();
        model->clickColumn(QStringLiteral("priority"));   // descending, nothing stored
        model->clickColumn(QStringLiteral("priority"));   // ascending, stored
        model->clickColumn(QStringLiteral("title"));      // descending
        QCOMPARE(titles(), (QStringList{"c", "b", "a"}));
        model->clickColumn(QStringLiteral("priority"));   // ascending again, not flipped
        QCOMPARE(titles(), (QStringList{"b", "c", "a"}));
        QCOMPARE(model->storedDirection(QStringLiteral("priority")), std::optional<bool>(true));
        // One click sorts title in the default direction, which stores nothing. The true above
        // stands for ascending.
        QCOMPARE(model->storedDirection(QStringLiteral("title")), std::nullopt);
    }

    void sortedOrderIsSaved()
    {
        // Descending by weight puts 30, 10, 9.5 in the order c, b, a, and the saved bytes must
        // list the titles in that same order.
        _doc->tableModel()->clickColumn(QStringLiteral("weight"));
        const std::optional<QByteArray> bytes = _doc->dataRepresentationOfType(NoteDocument::kTypeName);
        QVERIFY(bytes && bytes->indexOf("\nc\t") < bytes->indexOf("\nb\t"));
        QVERIFY(bytes->indexOf("\nb\t") < bytes->indexOf("\na\t"));
    }

    void selectionFollowsItsRecord()
    {
        QItemSelectionModel *selection = _doc->tableView()->selectionModel();
        selection->select(_doc->tableModel()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QList<int> oldRows;
        connect(_doc->tableModel(), &RecordTableModel::sorted, this,
                [&](const QString &, bool, const QList<int> &rows) { oldRows = rows; });
        _doc->tableModel()->clickColumn(QStringLiteral("title"));   // c, b, a
        // Entry n is the row that the record now at n had before the sort: c came from 2, b from 0
        // and a from 1. Anything keeping per-row state can reorder it with this list.
        QCOMPARE(oldRows, (QList<int>{2, 0, 1}));
        const QModelIndexList rows = selection->selectedRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(_doc->notes()[rows[0].row()].title, QStringLiteral("a"));
    }

    void reloadKeepsTheSelection()
    {
        QItemSelectionModel *selection = _doc->tableView()->selectionModel();
        selection->select(_doc->tableModel()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        _doc->addNote({"d", 1, 1.0, {}});
        QCOMPARE(_doc->tableModel()->rowCount(), 4);
        // The reload after the added note must leave row 1 selected, although the row count went
        // from 3 to 4.
        QCOMPARE(selection->selectedRows().value(0).row(), 1);
        _doc->deleteLast();
        _doc->deleteLast();
        QCOMPARE(_doc->tableModel()->rowCount(), 2);
    }

    void hiddenColumnComesBackInPlace()
    {
        RecordTableModel *model = _doc->tableModel();
        model->setColumnVisible(QStringLiteral("priority"), false);
        QCOMPARE(model->shownColumnIdentifiers(), (QStringList{"title", "weight", "when"}));
        model->setColumnVisible(QStringLiteral("priority"), true);
        QCOMPARE(model->shownColumnIdentifiers(), (QStringList{"title", "priority", "weight", "when"}));
        // With fewer columns before it than its place, it goes to the end.
        for (const char *id : {"title", "priority", "weight", "when"})
            model->setColumnVisible(QLatin1String(id), false);
        // With nothing shown, weight lands at index 0 even though its own place is 2. Title, whose
        // place is 0, must then go in before it.
        model->setColumnVisible(QStringLiteral("weight"), true);
        model->setColumnVisible(QStringLiteral("title"), true);
        QCOMPARE(model->shownColumnIdentifiers(), (QStringList{"title", "weight"}));
        // An unknown identifier is ignored and adds no column.
        model->setColumnVisible(QStringLiteral("unknown"), true);
        QCOMPARE(model->columnCount(), 2);
    }

    void cellsTakeTheOwnersTextAndColours()
    {
        RecordTableModel *model = _doc->tableModel();
        model->setCellValueProvider([this](int row, const QString &id) -> QVariant {
            // Priorities are 2, 10 and 9, so only row 1 passes the test. The invalid value for the
            // other rows must come out of data() as it is, not replaced by the number.
            if (id == QLatin1String("priority"))
                return _doc->notes()[row].priority > 9 ? QVariant(QStringLiteral("high")) : QVariant();
            return noteKeys().value(_doc->notes()[row], id);
        });
        model->setCellAppearanceProvider([](int row, const QString &id, CellAppearance &a) {
            if (id == QLatin1String("title") && row == 0) {
                a.textColor = QColor(Qt::red);
                a.background = QColor(0, 179, 0);
                QFont bold;
                bold.setBold(true);
                a.font = bold;
            }
        });
        const int priority = model->columnForIdentifier(QStringLiteral("priority"));
        QCOMPARE(model->data(model->index(1, priority)).toString(), QStringLiteral("high"));
        QVERIFY(!model->data(model->index(0, priority)).isValid());
        QCOMPARE(model->data(model->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(model->data(model->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(0, 179, 0));
        QVERIFY(model->data(model->index(0, 0), Qt::FontRole).value<QFont>().bold());
        QVERIFY(!model->data(model->index(1, 0), Qt::ForegroundRole).isValid());   // nothing leaks to the next row
        // No reload is needed after this change: the provider reads the record each time data() is
        // called.
        _doc->notes()[0].when = QDateTime(QDate(2024, 2, 29), QTime(22, 30), Qt::UTC);
        const int when = model->columnForIdentifier(QStringLiteral("when"));
        QCOMPARE(model->data(model->index(0, when)).toString(), QStringLiteral("29/02/2024"));
    }

    void dropsOfTheRegisteredTypeOnly()
    {
        RecordTableModel *model = _doc->tableModel();
        QMimeData other;
        other.setText(QStringLiteral("plain"));
        QMimeData ours;
        ours.setData(QStringLiteral("application/x-notes"), "x");
        QVERIFY(!model->canDropMimeData(&ours, Qt::CopyAction, 1, 0, {}));   // no handling yet
        QList<int> accepted;
        // The two callbacks are separate: the first answers whether a drop may land, the second
        // performs it and records the row it was given.
        model->setDropHandling({QStringLiteral("application/x-notes")}, [](const QMimeData *, int) { return true; },
                               [&](const QMimeData *, int row) {
                                   accepted.append(row);
                                   return true;
                               });
        QVERIFY(!model->canDropMimeData(&other, Qt::CopyAction, 1, 0, {}));
        QVERIFY(model->dropMimeData(&ours, Qt::CopyAction, 1, 0, {}));
        QVERIFY(model->dropMimeData(&ours, Qt::CopyAction, -1, -1, model->index(2, 0)));   // on a row: above it
        QVERIFY(model->dropMimeData(&ours, Qt::CopyAction, -1, -1, {}));                   // past the rows
        // The drop between rows keeps its row 1, the drop on row 2 gives 2, and the drop on no row
        // gives the row count, 3.
        QCOMPARE(accepted, (QList<int>{1, 2, 3}));
        QVERIFY(_doc->tableView()->acceptDrops());
    }

    void editedCellReachesTheRecordOnly()
    {
        RecordTableModel *model = _doc->tableModel();
        QVERIFY(model->setData(model->index(2, 0), QStringLiteral("renamed")));
        QCOMPARE(_doc->notes()[2].title, QStringLiteral("renamed"));
        QVERIFY(!_doc->isDocumentEdited());
        QVERIFY(!model->setData(model->index(2, 1), 3));   // not an editable column
        // Must come before the call that logs the warning. The test also fails if the warning
        // never appears. With three rows, index(7, 0) is an invalid index, so data() has to return
        // an invalid value.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is not valid")));
        QVERIFY(!model->data(model->index(7, 0)).isValid());
    }
};

QTEST_MAIN(TestRecordTableModel)
#include "tst_RecordTableModel.moc"
