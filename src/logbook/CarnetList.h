#pragma once
// The logbook's list window: the dive table, its columns, its sort by a header click, the find field and the
// selection. It reads and reorders the document's dives; what the form makes of a choice of rows it leaves to
// the form, which hears it through the signals below.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QWidget;
class Carnet;
class CarnetTableModel;
struct DiveColumn;
namespace Ui {
class Carnet;
}

class CarnetList : public QObject {
    Q_OBJECT
public:
    explicit CarnetList(Carnet &carnet);

    // Once the window file is loaded: columns, selection notice, find menu, clicks.
    void setupTableView(Ui::Carnet &ui);
    void displayColumnsInTableView();
    void reloadTable();
    void setColumn(const QString &identifier, bool visible);
    // A click on the header of a column of the layout (its position in the column table).
    void tableViewDidClickTableColumn(int section);
    void changementSelectionMaTableView();
    void handlePlongeeClick();
    void findTextWithField(const QString &property);
    void findInBateaux();
    void findInEpaves();
    void findInNotes();
    void findInOrdinateurs();
    void findInPartenaires();
    // A find's result line holds only until the list changes.
    void clearFoundDives();

    // The row the table reports as selected (the current one, else the last selected), -1 for none.
    int selectedRow() const;
    QList<int> selectedRows() const;
    // Selects rows with no selection notice: the caller loads the form itself, once.
    void selectRowsSilently(const QList<int> &rows, int current);
    // The row of the dive in the form after a sort: current, selected and scrolled to, with no notice.
    void keepRowShown(int row);
    // The line under the table that counts the dives.
    void showState(const QString &text);

    QTableView *plongeesTableView() const { return _view; }
    CarnetTableModel *tableModel() const { return _tableModel; }
    QWidget *searchView() const { return _searchView; }
    QLineEdit *searchField() const { return _searchField; }

signals:
    // The user chose rows (a click, the keyboard, a find): the form loads the dive they point at.
    void diveChosen();
    void openRequested();     // a double click or Return on a row
    void deleteRequested();   // the Delete key
    // A sort moved the dives: newRow[old row] is each dive's new row. Sent while the rows are being moved,
    // then reorderEnded once the table shows them in their new order.
    void divesReordered(const std::vector<int> &newRow);
    void reorderEnded();

private:
    void sortDives(const DiveColumn &column, bool ascending);

    Carnet &_carnet;
    QTableView *_view = nullptr;
    QLabel *_stateField = nullptr;
    QWidget *_searchView = nullptr;
    QLineEdit *_searchField = nullptr;
    QLabel *_foundDivesField = nullptr;
    CarnetTableModel *_tableModel = nullptr;
    QMenu *_findMenu = nullptr;
    bool _selectionSilenced = false;   // selections made by code load the form themselves, once
    QString _findProperty = QStringLiteral("notes");   // the search item chosen in the find menu
    // Sort state of the list, kept with the document.
    QHash<QString, bool> _ascendingDirection;
    QString _idColonne;
};
