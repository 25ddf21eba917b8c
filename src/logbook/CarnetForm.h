#pragma once
// The logbook's paged edit window: the form bound to its controls, with the working samples of the dive it
// stands for; blank, load and write-back; add, update, delete and renumber through it; the moves between
// dives and between pages; the window's refresh of the derived figures. Its profile and combo boxes are its
// own parts. Implemented in CarnetForm.cpp (binding), CarnetDives.cpp (dives and moves) and
// CarnetRefresh.cpp (the refresh).

#include "logbook/CarnetCombos.h"
#include "logbook/DiveFigures.h"
#include "logbook/DiveForm.h"
#include "logbook/Plongee.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QEvent;
class QLineEdit;
class QMainWindow;
class QWidget;
class Carnet;
class CarnetProfile;
class EditPages;
namespace Ui {
class CarnetEdit;
}

class CarnetForm : public QObject {
    Q_OBJECT
public:
    explicit CarnetForm(Carnet &carnet);
    ~CarnetForm() override;

    // ---- CarnetForm.cpp: form to record, record to form, blank form ----
    // Once the window file is loaded: the pages, the controls by outlet, the pickers showing now.
    void setupEditWindow(QMainWindow *editWindow, Ui::CarnetEdit &ui);
    void setupForm();
    // Once the toolbars are on: the window takes page 1's size and the form its first refresh.
    void windowsReady();
    // The new-dive state with the diver's defaults. The form still stands for the dive it was loaded from
    // (an update writes into it); an add keeps the erased form as the new dive.
    void blankFields();
    // A new record built from the form, with the range corrections written back into the form.
    Plongee addDiveToList();
    // Loads the dive at currentIndex() into the form, which then stands for that dive.
    void editFields();
    void setFormDiveNumber(qint32 number);
    void razAir();
    void razNitrox();
    void razHeliox();
    // What the controls show, with the working samples: importers and tests drive the form with it.
    DiveForm formState() const;
    void setFormState(const DiveForm &form);
    // The control with that outlet name in the edit window, or null.
    QWidget *formControl(const QString &outlet) const;
    DiveSamples &samples() { return _samples; }
    // The dive loaded in the form, -1 when none; and whether the form was erased since.
    int currentIndex() const { return _currentIndex; }
    bool isErased() const { return _formErased; }
    // The document's dives were replaced: the form stands for none of them.
    void detachFromDive() { _currentIndex = -1; }

    // ---- CarnetRefresh.cpp: the window refresh and derived figures ----
    void updateUI();
    void updateSlider();
    // The figures of the last refresh, as shown.
    const WindowFigures &lastFigures() const { return _figures; }

    // ---- CarnetDives.cpp: add, update, delete, renumber, moves between dives ----
    // True when the form stands for a stored dive and holds typing that no update has written into it.
    bool formHoldsUnwrittenEdits() const;
    // What was typed goes into the dive it stands for (a save, the close question, a change of dive)...
    void commitEditing();
    // ...and an erased form with typing in it is an entry of its own, kept when the document goes.
    bool holdsTypedEntry() const;
    void keepTypedEntry();
    // What the form showed once its dive was loaded, written back or erased: typing is told from it.
    void noteFormAsLoaded();
    void addDive();
    void updateDive();
    void deleteDive();
    void prevDive();
    void nextDive();
    void selectLastDive(int index, bool selected);
    void renumDives();
    // Adds dives at the end of the logbook, as an import does: what was typed into the form is kept first,
    // the change is counted and the last dive added is loaded into the form.
    void appendDives(QList<Plongee> added);
    // Clears the list's selection; the form still stands for its dive, and its Update still writes into it.
    void clearListSelection();
    // Shows edit page 1 to 6, as its page button or key does.
    void goView(int page);
    void resizeWindowToSize(const QSize &size);
    void openEditWindow();
    void closeEditWindow();
    // The edit window's own close box: the form is written back first, as its Close button does.
    void editWindowClosing(QObject *watched, QEvent *event);
    QWidget *renumPanel() const { return renumDivesWindow; }

    CarnetProfile &profile() const { return *_profile; }
    const CarnetCombos &combos() const { return _combos; }

private:
    const QList<Plongee> &dives() const;
    void setupDiveNavigation();   // the renumbering panel and the edit window's buttons
    void showChosenDive();        // the rows chosen in the list: the form loads their dive
    void followReorder(const std::vector<int> &newRow);
    // The moves and the closer write the form back only when it holds typing, or whole once it was erased.
    void writeBackTyping();
    // Before an import or a renumbering loads another dive over the form: what was typed goes into the
    // form's dive, an erased form too once something was typed into it; a form only erased is left unwritten.
    void keepTypingBeforeReload();
    void moveToDive(int step);

    Carnet &_carnet;
    CarnetProfile *_profile = nullptr;   // a child of the form
    CarnetCombos _combos;

    QPointer<QMainWindow> editWindow;
    EditPages *_editPages = nullptr;   // the edit window's six pages; a child of the form
    int _currentIndex = -1;            // dive loaded in the form, -1 when none
    bool _closingEditWindow = false;   // the Close button has written the form back already

    // Working samples of the dive in the form; never empty after a blank, a save or a load.
    DiveSamples _samples;
    QHash<QString, QWidget *> _formControls;   // outlets of the edit window by name
    std::unique_ptr<FormBinding> _form;        // the field table bound to the edit window's controls
    DiveForm _detachedForm;                    // the form while no edit window is loaded
    bool _formErased = false;                  // blanked since the last dive was loaded into it
    // What the form showed just after its dive was loaded, written back or erased (its controls and its
    // working samples): only typing, an import or a preset makes it show another. A value the controls cannot
    // show (a slider past its end) is thus no edit of the diver's.
    std::optional<DiveForm> _formAsLoaded;

    WindowFigures _figures;

    QPointer<QWidget> renumDivesWindow;
    QLineEdit *renumNumberField = nullptr;
    // While a whole-list operation loads the form, the window refreshes once, at its end.
    bool _refreshSuspended = false;
};
