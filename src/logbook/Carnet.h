#pragma once
// The logbook document: the ordered dives, the list window, the paged edit window and the working arrays that
// the form, the profile and the exchange code share. One class; its implementation is split by concern
// (see the group comments), each file adding members only to its own group.

#include "logbook/CarnetReportsPart.h"
#include "logbook/DiveFigures.h"
#include "logbook/DiveForm.h"
#include "logbook/Plongee.h"
#include "platform/Document.h"
#include "platform/archive/NumberArray.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class CarnetList;
class ComboBox;
class EditPages;
class Profil;
class ProfilWindowController;
class ReferenceList;
class Toolbar;
struct DiveColumn;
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

    bool loadDataRepresentation(const QByteArray &data, const QString &typeName) override;
    bool canPrintFromWindow(const QWidget *window) const override;
    void printFromWindow(QWidget *window) override;
    // The Records menu: the toolbars' items and the edit window's Update, Previous and Next (CarnetToolbar.cpp).
    QList<RecordCommand> recordCommands() const override;
    bool recordCommandEnabled(RecordCommand command) const override;
    void runRecordCommand(RecordCommand command, QWidget *window) override;
    QTableView *recordTable() const override;
    std::optional<QByteArray> dataRepresentationOfType(const QString &typeName) override;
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

    // True for the logbook's own type, by its shown name or its stable id.
    static bool isNativeType(const QString &typeName);

    // The reports of this logbook, given by the application once it is made; the save types other than the
    // native one (the exports) are theirs.
    void setReportsPart(std::unique_ptr<CarnetReportsPart> part);
    CarnetReportsPart *reportsPart() const { return _reports.get(); }

    const QList<Plongee> &carnet() const { return _carnet; }
    // Counts every change of the dives: what is built from them alone need be built again only when it moved.
    quint64 divesRevision() const { return _divesRevision; }
    int currentIndex() const { return _currentIndex; }
    QMainWindow *tableViewWindow() const { return _tableViewWindow; }
    QMainWindow *editWindowWidget() const { return editWindow; }

    // Fixed pick lists of the tank and decompression combo boxes; tank 1 and tank 2 share theirs.
    const QStringList &volumeBlocList() const { return _plgVolumeBloc; }
    const QStringList &pressionBlocList() const { return _plgPressionBloc; }
    const QStringList &decoSoftNameList() const { return _plgDecoSoftName; }
    const QStringList &decoAlgoTypeList() const { return _plgDecoAlgoType; }

    // The receivers of the preference notifications; public so the menu and tests can reach them.
    void prefsTableViewReceptor();
    void prefsColumnsTableViewReceptor();
    void prefsProfileReceptor();
    void prefsEditDiveReceptor();
    void prefsDecoReceptor();
    void sendRenumDivesReceptor();

    // ---- CarnetForm.cpp: form to record, record to form, blank form ----
    void setupForm();   // once the window file is loaded: the date and time pickers show now
    // The new-dive state with the diver's defaults. The form still stands for the dive it was loaded from
    // (an update writes into it); an add keeps the erased form as the new dive.
    void blankFields();
    // A new record built from the form, with the range corrections written back into the form.
    Plongee addDiveToList();
    // Loads the dive at _currentIndex into the form, which then stands for that dive.
    void editFields();
    void setFormDiveNumber(qint32 number);
    void razAir();
    void razNitrox();
    void razHeliox();
    // What the controls show, with the working sample arrays: importers and tests drive the form with it.
    DiveForm formState() const;
    void setFormState(const DiveForm &form);
    // The control with that outlet name in the edit window, or null.
    QWidget *formControl(const QString &outlet) const;

    // ---- CarnetRefresh.cpp: the window refresh and derived figures ----
    void updateUI();
    void updateSlider();
    static double calculSncClock(double ppO2Bar, double minutes);
    // The figures of the last refresh, as shown.
    const WindowFigures &lastFigures() const { return _figures; }

    // The list window's controller: table, columns, sort, find, selection.
    CarnetList &list() const { return *_list; }

    // ---- CarnetDives.cpp: add, update, delete, renumber, moves between dives ----
    // True when the form stands for a stored dive and holds typing that no update has written into it.
    bool formHoldsUnwrittenEdits() const;
    void addDive();
    void updateDive();
    void deleteDive();
    void prevDive();
    void nextDive();
    void selectLastDive(int index, bool selected);
    void renumDives();
    void goView_1();
    void goView_2();
    void goView_3();
    void goView_4();
    void goView_5();
    void goView_6();
    void resizeWindowToSize(const QSize &size);
    void openEditWindow();
    void closeEditWindow();
    void displayProfilWindow();
    QWidget *renumPanel() const { return renumDivesWindow; }
    // Adds dives at the end of the logbook, as an import does: what was typed into the form is kept first,
    // the change is counted and the last dive added is loaded into the form.
    void appendDives(QList<Plongee> dives);
    // One above the highest dive number.
    qint32 nextDiveNumber() const;
    // Clears the list's selection; the form still stands for its dive, and its Update still writes into it.
    void clearListSelection();
    // The logbook, changed only through here: the change is counted once it is made (the change itself must
    // not run a refresh, which would read half of it).
    template <typename Change>
    void changeDives(Change &&change)
    {
        change(_diveArray);
        ++_divesRevision;
    }

    // ---- CarnetToolbar.cpp: toolbars ----
    void setupToolbarCarnet();
    void setupToolbarEdit();
    Toolbar *listToolbar() const { return _listToolbar; }
    Toolbar *editToolbar() const { return _editToolbar; }

    // ---- CarnetProfile.cpp: profile view, profile window and profile data editor ----
    void setupProfilWindows();   // with the logbook's other windows
    void profilInfo();
    void updateProfilInfo();
    // Replaces the switched-on working arrays by their texts and stores them in the selected dive; false
    // (and nothing changed) when a depth or pressure line is not a number.
    bool importProfil();
    void profilArraysDefaultContent();
    void selectAllSwitches();
    static QString editProfil(const NumberArray &array, int precision);
    Profil *profilViewWidget() const;
    QWidget *profilWindowWidget() const { return profilWindow; }
    QWidget *editProfilWindowWidget() const { return editProfilWindow; }
    ProfilWindowController *profilWindowController() const { return _profilController; }

    // ---- CarnetCombo.cpp: combo boxes over the reference lists ----
    int numberOfItemsInComboBox(const QComboBox *box) const;
    QString comboBoxObjectValueForItemAtIndex(const QComboBox *box, int index) const;

signals:
    // The form was refreshed and the synthesis card rebuilt (by the reports) for a change of the
    // preferences.
    void editDiveRefreshed();

private:
    // ---- Carnet.cpp ----
    void awakeFromNib();
    void observePreferences();

    // The logbook, in list order: read through _carnet, changed only through changeDives().
    QList<Plongee> _diveArray;
    const QList<Plongee> &_carnet = _diveArray;
    quint64 _divesRevision = 0;
    int _currentIndex = -1;           // dive loaded in the form, -1 when none
    bool _closingEditWindow = false;  // the Close button has written the form back already

    std::unique_ptr<Ui::Carnet> _ui;
    std::unique_ptr<Ui::CarnetEdit> _editUi;
    QPointer<QMainWindow> _tableViewWindow;
    CarnetList *_list = nullptr;   // a child of the document

    QPointer<QMainWindow> editWindow;
    EditPages *_editPages = nullptr;   // the edit window's six pages; a child of the document

    // Working samples of the dive in the form; never empty after a blank, a save or a load.
    DiveSamples _samples;

    // The fixed pick lists behind pickListFor.
    QStringList _plgVolumeBloc;
    QStringList _plgPressionBloc;
    QStringList _plgDecoSoftName;
    QStringList _plgDecoAlgoType;

    // Windows made by other parts of the logbook; the receivers only reach them when they exist.
    QPointer<Profil> profilView;
    QPointer<QWidget> renumDivesWindow;

    // ---- CarnetForm.cpp ----
    QHash<QString, QWidget *> _formControls;   // outlets of the edit window by name
    std::unique_ptr<FormBinding> _form;        // the field table bound to the edit window's controls
    DiveForm _detachedForm;                    // the form while no edit window is loaded
    bool _formErased = false;                  // blanked since the last dive was loaded into it

    // ---- CarnetRefresh.cpp ----
    WindowFigures _figures;

    // ---- CarnetDives.cpp ----
    QLineEdit *renumNumberField = nullptr;
    // While a whole-list operation loads the form, the window refreshes once, at its end.
    bool _refreshSuspended = false;
    QPointer<QWidget> profilWindow;              // made by the profile view's part
    void setupDiveNavigation();   // the renumbering panel and the edit window's buttons
    void showChosenDive();        // the rows chosen in the list: the form loads their dive
    // What the form showed just after its dive was loaded, written back or erased (its controls and its
    // working samples): only typing, an import or a preset makes it show another. A value the controls cannot
    // show (a slider past its end) is thus no edit of the diver's.
    std::optional<DiveForm> _formAsLoaded;
    void noteFormAsLoaded();
    // The moves and the closer write the form back only when it holds typing, or whole once it was erased.
    void writeBackTyping();
    // Before an import or a renumbering loads another dive over the form: what was typed goes into the
    // form's dive, an erased form too once something was typed into it; a form only erased is left unwritten.
    void keepTypingBeforeReload();
    void moveToDive(int step);
    void goView(int page);

    // ---- CarnetToolbar.cpp ----
    class ToolbarCarnet;
    ToolbarCarnet *_toolbarDelegate = nullptr;   // a child of the document
    Toolbar *_listToolbar = nullptr;
    Toolbar *_editToolbar = nullptr;
    void runReportsItem(const QString &identifier);

    std::unique_ptr<CarnetReportsPart> _reports;   // holds the document by reference

    // ---- CarnetProfile.cpp ----
    QPointer<QWidget> editProfilWindow;
    QPointer<QLabel> profilLocationField;
    ProfilWindowController *_profilController = nullptr;   // a child of the document
    // editFields' share: the view's samples and figures, the profile window's title and place line.
    void loadProfilView();
    // The working array of the profile data window's column (0 depth ... 6 pressures), in its order.
    NumberArray &workingSampleArray(int column);

    // ---- CarnetCombo.cpp ----
    const QStringList *pickListFor(const QString &objectName) const;
    static ReferenceList *referenceListFor(const QString &objectName);
    void setupComboBoxes();
    void endEditingReferenceCombo(ComboBox &box, ReferenceList &list);
    void endEditingNamed(const QString &objectName);
};
