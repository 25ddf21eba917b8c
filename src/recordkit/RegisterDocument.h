#pragma once
// The register pattern that all nine registers share: one file holding one array of records of one class,
// a list window (record table, count line, list toolbar), a paged edit window (form, edit toolbar), a card
// window (synthesis card) and the record operations between them. A register supplies its record array,
// its window files, its columns and cells, its form's field table, its card lines and its deviations; the
// pattern does the rest. A register whose records have not come yet keeps a bare list window and an array
// that stays empty.
// Split by concern: RegisterDocument.cpp (life, file, windows), RegisterDocumentRecords.cpp (the record
// operations, selection, refresh), RegisterDocumentToolbar.cpp (toolbars, combo boxes), RegisterDocumentCard.cpp
// (synthesis card, printing), RegisterDocumentForm.cpp (the form controls several registers share).

#include "platform/AttributedText.h"
#include "platform/Document.h"
#include "platform/FormFields.h"
#include "platform/RecordTableModel.h"
#include "platform/Toolbar.h"

#include <QLatin1String>
#include <QList>
#include <QPointer>
#include <QSize>

#include <memory>
#include <span>

class ComboBox;
class EditPages;
class QAbstractButton;
class QLabel;
class QMainWindow;
class QStackedWidget;
class QTableView;
class AttributedTextView;
class ReferenceList;
class RegisterRecords;

class RegisterDocument : public Document, public ToolbarDelegate {
    Q_OBJECT
public:
    // The register's own names for the pattern's roles.
    struct Names {
        QString countTable;        // string table of "One card" and "Cards"
        QString listToolbar;       // toolbar identifiers
        QString editToolbar;
        QString addItem;           // the register's add and delete toolbar items
        QString deleteItem;
        QString cardTitleKey;      // the card's title, in the card table
        QString cardTable;
        QString countOneKey = QStringLiteral("One card");   // count line of one record, in countTable
        QString countManyKey = QStringLiteral("Cards");     // a format with the count
    };
    // Where a register departs from the pattern.
    struct Deviations {
        bool addEndsSelected = true;     // Add leaves the new record selected and loaded
        bool eraseDeselects = false;     // Erase clears the table's selection (the form then holds no record)
        bool deleteClearsForm = false;   // Delete blanks the form
        bool openingShowsLast = true;    // once the window file loads, the last record is shown (else the first)
        bool comboEndUpdates = true;     // the end of editing a reference-list combo box updates the record
        bool buildsCard = true;          // the card opener fills the card (else it shows what its window file holds)
        bool printNeedsRecords = false;  // Print is enabled only while the register holds a record
        bool listOffersSave = true;      // the list toolbar has a save item (else no toolbar builds one)
        bool editOffersSave = false;     // the edit toolbar has one too, at its start
    };
    // Where the card's record separator stands: after the title, between records, after the last one.
    struct CardFrame {
        QString separator = QStringLiteral("\r--------------------\r");
        bool afterTitle = true;
        bool afterLast = true;
        TextAttributes separatorAttributes;   // none: the text view's own
        QString fileLineBreaks = QStringLiteral("\r");   // what opens the footer's file line
    };
    // The windows and controls the pattern drives, from the register's window files.
    struct Windows {
        QMainWindow *list = nullptr;
        QTableView *table = nullptr;
        QLabel *countLine = nullptr;
        QMainWindow *edit = nullptr;
        QStackedWidget *pages = nullptr;
        QList<QWidget *> views;           // page 1 first
        QList<QAbstractButton *> previousButtons;
        QList<QAbstractButton *> nextButtons;
        QWidget *card = nullptr;
        AttributedTextView *cardText = nullptr;
    };
    // One list column: its record key, its title's key in the register's string table, its width and, for a
    // date, its format.
    struct ColumnSpec {
        const char *identifier;
        const char *title;
        int width;
        const char *dateFormat = nullptr;
    };
    static QList<RecordColumn> columnsFrom(std::span<const ColumnSpec> specs, const char *table);
    // A rating of 0 to 5 in the list's words ("Cotation 0" ... "Cotation 5"); any other value has none (null).
    static QString ratingCellText(qint32 rating);
    // A combo box over a shared reference list: its text grows the list when editing ends.
    struct ReferenceCombo {
        const char *control;
        ReferenceList &(*list)();
    };

    // recordClass is the archived class name of the register's records ("Epaves").
    RegisterDocument(QLatin1String recordClass, QObject *parent = nullptr);
    ~RegisterDocument() override;

    // The type name this register's reader accepts (a fixed text or a localized one).
    virtual QString typeName() const = 0;
    QString recordClass() const { return _recordClass; }
    int recordCount() const;

    // ---- RegisterDocument.cpp: file and windows ----
    bool loadDataRepresentation(const QByteArray &data, const QString &typeName) override;
    // Pictures of the file last read that cannot be shown (they stay in their records as stored).
    int unshownImages() const { return _unshownImages; }
    std::optional<QByteArray> dataRepresentationOfType(const QString &typeName) override;
    void makeWindowControllers() override;
    void windowControllerDidLoadNib() override;
    QMainWindow *listWindow() const { return _windows.list; }
    QMainWindow *editWindow() const { return _windows.edit; }
    QWidget *cardWindow() const { return _windows.card; }
    QTableView *recordTable() const override { return _windows.table; }
    AttributedTextView *cardText() const { return _windows.cardText; }
    QString countLineText() const;
    RecordTableModel *tableModel() const { return _tableModel; }
    FormBinding *form() const { return _form.get(); }
    void goPage(int page);            // 1-based
    int currentPage() const;          // 0 while no page is on show
    EditPages *editPages() const { return _editPages; }
    void openEditWindow();
    void closeEditWindow();
    // What was typed into the open edit window reaches its record before a save or the close question.
    void commitEditing() override;
    bool holdsTypedEntry() const override;
    void keepTypedEntry() override;

    // ---- RegisterDocumentRecords.cpp: record operations, selection, refresh ----
    void blankFields();
    void addRecord();
    void updateRecord();
    void deleteRecords();
    void previousRecord();
    void nextRecord();
    void selectAndShow(int row, bool selected);
    void refresh();
    int currentIndex() const { return _currentIndex; }
    // The row the table holds as selected: the current row when selected, else the last selected; -1 for none.
    int selectedRow() const;
    QList<int> selectedRows() const;
    void clickColumn(const QString &identifier);

    // ---- RegisterDocumentToolbar.cpp: toolbars and combo boxes ----
    Toolbar *listToolbar() const { return _listToolbar; }
    Toolbar *editToolbar() const { return _editToolbar; }
    std::unique_ptr<ToolbarItem> toolbarItemForIdentifier(Toolbar *toolbar, const QString &identifier,
                                                          bool willBeInserted) override;
    QStringList toolbarAllowedItemIdentifiers(Toolbar *toolbar) override;
    QStringList toolbarDefaultItemIdentifiers(Toolbar *toolbar) override;
    bool validateToolbarItem(ToolbarItem *item) override;
    // The end of editing of a reference-list combo box: offer a new value for the list, then update.
    void endEditingCombo(const QString &control);
    // The Records menu: the toolbars' items and the edit window's Update, Previous and Next.
    QList<RecordCommand> recordCommands() const override;
    bool recordCommandEnabled(RecordCommand command) const override;
    void runRecordCommand(RecordCommand command, QWidget *window) override;

    // ---- RegisterDocumentCard.cpp: synthesis card and printing ----
    static void defaultPrintingSettings();
    void openCard();
    void fillSynthesisWindow();
    AttributedText synthesis() const;
    // The card of the given records only, in the same frame.
    AttributedText synthesisOf(const QList<int> &rows) const;
    void printList();
    void printCard();
    // The card of the record the form was loaded from, printed from the edit window.
    bool canPrintFormCard() const;
    void printFormCard();
    // File > Print: the list from the list window, the card from the card window, the form's record's card
    // from the edit window.
    bool canPrintFromWindow(const QWidget *window) const override;
    void printFromWindow(QWidget *window) override;

protected:
    // ---- what each register supplies ----
    virtual Names names() const { return {}; }
    virtual Deviations deviations() const { return {}; }
    virtual CardFrame cardFrame() const { return {}; }
    virtual RegisterRecords &records() = 0;
    // Loads the window files; the default is a bare list window for a register whose windows have not come.
    // The pattern finds the controls that every register's files name alike: the count line
    // "nombreFichesField", the pages "editPages", their views "view_1"... and the buttons "prevButton_1"...,
    // "nextButton_1"...; a register sets the list's table and the card's text view.
    virtual void loadWindowFiles(Windows &windows);
    // One of the register's window files, set up on a new window of its kind.
    template <typename Window, typename Ui>
    static Window *setUpWindowFile(std::unique_ptr<Ui> &ui)
    {
        auto *window = new Window;
        ui = std::make_unique<Ui>();
        ui->setupUi(window);
        return window;
    }
    virtual std::span<const FormField> formFields() const { return {}; }
    virtual QList<RecordColumn> columns() const { return {}; }
    virtual QVariant cellValue(int row, const QString &identifier) const;
    virtual void cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const;
    virtual std::span<const ReferenceCombo> referenceCombos() const { return {}; }
    // Once the windows exist: the register's own control actions.
    virtual void connectForm() {}
    // The register's own steps of the refresh (form states).
    virtual void refreshForm() {}
    // After the blank form of an Add: values carried over from the record the form held.
    virtual void carryOverOnAdd() {}
    // After every blanking of the form: the register's blank values that depend on the document.
    virtual void blankedForm() {}
    // The card's lines for one record.
    virtual AttributedText cardBlock(int row) const;

    // Hides and deletes the windows; a register calls it from its destructor, while its records still exist.
    void deleteWindows();

    // ---- RegisterDocumentForm.cpp: controls several registers share ----
    // A rating slider: 0 to 5, one mark each and nothing between; a move refreshes the form.
    void setUpRatingSlider(const char *name);
    // The edit window's button that sets a date field to now.
    void connectDateReset(const char *button, const char *dateField);

    // The form's controls, by name.
    template <typename W>
    W *control(const char *name) const
    {
        return _form ? qobject_cast<W *>(_form->control(QString::fromLatin1(name))) : nullptr;
    }

private:
    // ---- RegisterDocument.cpp ----
    static void findNamedControls(Windows &windows);
    void awakeFromNib();
    QString _recordClass;
    Windows _windows;
    EditPages *_editPages = nullptr;   // a child of the document
    RecordTableModel *_tableModel = nullptr;
    std::unique_ptr<FormBinding> _form;
    bool _closingEditWindow = false;   // the edit window is closing (or every window is going)
    // The form as it was taken (loaded, written, blanked) is noted in its binding: only typing makes it differ.
    void noteFormHeld();
    // The moves, the closer and Add write the form back only when it holds typing (or was erased).
    void writeBackTyping();
    void endClosingEditWindow();
    bool eventFilter(QObject *watched, QEvent *event) override;

    // ---- RegisterDocumentRecords.cpp ----
    void selectionChanged();
    void loadCurrent();
    void selectRowsSilently(const QList<int> &rows, int current);
    int _currentIndex = -1;          // the record the form was loaded from, -1 for none
    bool _erased = false;            // the form was blanked since its record was loaded
    int countUnshownImages();
    void sayUnshownImages();
    int _unshownImages = 0;          // pictures of the file read that cannot be shown
    bool _selectionSilenced = false;

    // ---- RegisterDocumentToolbar.cpp ----
    void setupToolbars();
    void setupComboBoxes();
    void reloadComboBoxes();
    ComboBox *comboNamed(const char *name) const;
    Toolbar *_listToolbar = nullptr;
    Toolbar *_editToolbar = nullptr;
};
