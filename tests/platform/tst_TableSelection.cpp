// The selected row that previous, next, update and delete act on, and their enabling reads.
#include "platform/TableSelection.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

class TestTableSelection : public QObject {
    Q_OBJECT
private slots:
    void selectedRow_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("none") << QList<int>{} << -1 << -1 << QList<int>{};
        QTest::newRow("one") << QList<int>{3} << 3 << 3 << QList<int>{3};
        // Several rows: the current one when it is among them, else the last one of the selection.
        QTest::newRow("current among several") << QList<int>{1, 4, 6} << 4 << 4 << QList<int>{1, 4, 6};
        QTest::newRow("current not selected") << QList<int>{6, 1, 4} << 2 << 6 << QList<int>{1, 4, 6};
        QTest::newRow("current row unselected, no selection") << QList<int>{} << 5 << -1 << QList<int>{};
    }
    void selectedRow()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, current);
        QFETCH(int, row);
        QFETCH(QList<int>, rows);
        QStandardItemModel model(8, 3);
        QItemSelectionModel sm(&model);
        if (current >= 0)
            sm.setCurrentIndex(model.index(current, 0), QItemSelectionModel::NoUpdate);
        for (int r : selected)
            sm.select(model.index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(TableSelection::selectedRow(&sm), row);
        QCOMPARE(TableSelection::selectedRows(&sm), rows);
    }

    void overlappingRangesGiveEachRowOnce()
    {
        QStandardItemModel model(8, 3);
        QItemSelectionModel sm(&model);
        sm.select(QItemSelection(model.index(1, 0), model.index(4, 0)), QItemSelectionModel::Select);
        sm.select(QItemSelection(model.index(3, 1), model.index(5, 1)), QItemSelectionModel::Select);
        QCOMPARE(TableSelection::selectedRows(&sm), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(TableSelection::selectedRow(nullptr), -1);
    }

    // Rows selected by code: whole rows, in any order and repeated, out-of-range ones left out, and the current
    // row the one asked for; adjacent rows run together without taking in the gap after them.
    void selectRowsReadsBackAsSelected()
    {
        QStandardItemModel model(8, 3);
        QTableView table;
        table.setModel(&model);
        TableSelection::selectRows(&table, {5, 2, 42, 3, -1, 3, 7}, 5);
        QCOMPARE(TableSelection::selectedRows(table.selectionModel()), (QList<int>{2, 3, 5, 7}));
        QCOMPARE(TableSelection::selectedRow(table.selectionModel()), 5);
        QVERIFY(table.selectionModel()->isRowSelected(2, {}));
        QVERIFY(table.selectionModel()->isSelected(model.index(3, 2)));
        QVERIFY(!table.selectionModel()->isSelected(model.index(4, 0)));
        TableSelection::selectRows(&table, {1}, 9);
        QCOMPARE(TableSelection::selectedRows(table.selectionModel()), QList<int>{1});
        QVERIFY(!table.selectionModel()->currentIndex().isValid());
    }
};

QTEST_MAIN(TestTableSelection)
#include "tst_TableSelection.moc"
