#pragma once
// The logbook document: the ordered dives with their revision count, the file it is read from and written
// to, its windows and toolbars, the Records menu and the preference receivers. The list window and the edit
// form have their own controllers (list(), form()), which it makes and wires; the reports are a part the
// application gives it (setReportsPart), from a library above this one.

#include "logbook/CarnetReportsPart.h"
#include "logbook/Plongee.h"
#include "platform/Document.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QTableView;
class CarnetForm;
class CarnetList;
class Toolbar;
namespace Ui {
class Carnet;
class CarnetEdit;
}

class Carnet : public Document {
    Q_OBJECT
public:
    // ---- Carnet.cpp: lifecycle, file read and write, preference receivers ----
    explicit Carnet(QObject *parent = nullptr);
    ~Carnet() override;

    // Stable id of the logbook type; the shown (and compared) type name is typeName().
    static constexpr const char *kTypeId = "carnet";
    // The type name of the native file: the text of "Carnet de plongee" in table "Main".
    static QString typeName();
    // Writes "YES" under the first-run column keys when "column numero" has never been stored.
    static void registerFirstRunColumns();
    // The logbook's values of the shared print settings (landscape is set by each caller).
    static void defaultPrintingSettings();
    // True for the logbook's own type, by its shown name or its stable id.
    static bool isNativeType(const QString &typeName);

    bool loadDataRepresentation(const QByteArray &data, const QString &typeName) override;
    // A logbook keeps nothing of its file's bytes: a large one is read mapped, a page at a time.
    bool readsMappedFiles() const override { return true; }
    bool loadMappedFile(MappedFile &file, const QString &typeName) override;
    std::optional<QByteArray> dataRepresentationOfType(const QString &typeName) override;
    bool canPrintFromWindow(const QWidget *window) const override;
    void printFromWindow(QWidget *window) override;
    // The Records menu: the toolbars' items and the edit window's Update, Previous and Next (CarnetToolbar.cpp).
    QList<RecordCommand> recordCommands() const override;
    bool recordCommandEnabled(RecordCommand command) const override;
    void runRecordCommand(RecordCommand command, QWidget *window) override;
    QTableView *recordTable() const override;
    QString windowNibName() const override { return QStringLiteral("Carnet"); }
    void makeWindowControllers() override;
    void windowControllerDidLoadNib() override;
    // The edit window closes as its Close button does: the form is written back into its dive first.
    void performCloseWindow(QWidget *window) override;
    // ...and so does its own close box.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // What was typed into the form goes into the dive it stands for before a save, the question on closing
    // and every change of the dive in the form.
    void commitEditing() override;
    bool holdsTypedEntry() const override;
    void keepTypedEntry() override;

    // The reports of this logbook, given by the application once it is made; the save types other than the
    // native one (the exports) are theirs.
    void setReportsPart(std::unique_ptr<CarnetReportsPart> part);
    CarnetReportsPart *reportsPart() const { return _reports.get(); }

    const QList<Plongee> &carnet() const { return _carnet; }
    // One above the highest dive number: after a sort the last row need not hold it.
    qint32 nextDiveNumber() const;
    // Counts every change of the dives: what is built from them alone need be built again only when it moved.
    quint64 divesRevision() const { return _divesRevision; }
    // The logbook, changed only through here: the change is counted once it is made (the change itself must
    // not run a refresh, which would read half of it).
    template <typename Change>
    void changeDives(Change &&change)
    {
        change(_diveArray);
        ++_divesRevision;
    }

    // The list window's controller: table, columns, sort, find, selection.
    CarnetList &list() const { return *_list; }
    // The edit window's controller: the form, its samples, profile and combo boxes, the moves between dives.
    CarnetForm &form() const { return *_form; }
    QMainWindow *tableViewWindow() const { return _tableViewWindow; }
    QMainWindow *editWindowWidget() const { return editWindow; }

    // The receivers of the preference notifications; public so the menu and tests can reach them.
    void prefsTableViewReceptor();
    void prefsColumnsTableViewReceptor();
    void prefsProfileReceptor();
    void prefsEditDiveReceptor();
    void prefsDecoReceptor();
    void sendRenumDivesReceptor();

    // ---- CarnetToolbar.cpp: toolbars ----
    void setupToolbarCarnet();
    void setupToolbarEdit();
    Toolbar *listToolbar() const { return _listToolbar; }
    Toolbar *editToolbar() const { return _editToolbar; }

signals:
    // The form was refreshed and the synthesis card rebuilt (by the reports) for a change of the
    // preferences.
    void editDiveRefreshed();

private:
    // ---- Carnet.cpp ----
    void awakeFromNib();
    // Both readers: the bytes given, or a mapped file whose passed pages go back as the read goes.
    bool loadDives(QByteArrayView data, const QString &type, MappedFile *mapped);
    void observePreferences();

    // The logbook, in list order: read through _carnet, changed only through changeDives().
    QList<Plongee> _diveArray;
    const QList<Plongee> &_carnet = _diveArray;
    quint64 _divesRevision = 0;

    std::unique_ptr<Ui::Carnet> _ui;
    std::unique_ptr<Ui::CarnetEdit> _editUi;
    QPointer<QMainWindow> _tableViewWindow;
    QPointer<QMainWindow> editWindow;
    CarnetList *_list = nullptr;   // a child of the document
    CarnetForm *_form = nullptr;   // a child of the document

    // ---- CarnetToolbar.cpp ----
    class ToolbarCarnet;
    ToolbarCarnet *_toolbarDelegate = nullptr;   // a child of the document
    Toolbar *_listToolbar = nullptr;
    Toolbar *_editToolbar = nullptr;
    void runReportsItem(const QString &identifier);

    std::unique_ptr<CarnetReportsPart> _reports;   // holds the document by reference
};
