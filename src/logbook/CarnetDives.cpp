// The edit form: add, update, delete, renumber and the moves between dives and pages.
#include "logbook/CarnetForm.h"

#include "logbook/Carnet.h"
#include "logbook/CarnetProfile.h"

#include "logbook/CarnetList.h"
#include "logbook/CarnetTableModel.h"
#include "platform/Alert.h"
#include "platform/EditPages.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/WindowFrames.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Dive numbers come from files and from the renumbering field: never let them overflow.
qint32 plusSaturated(qint32 number, qint64 step)
{
    const qint64 n = qint64(number) + step;
    return Numbers::saturated<qint32>(n);
}

} // namespace

void CarnetForm::addDive()
{
    if (_formErased) {
        // The diver erased the form to type a new dive in it: the form as it stands is that dive, and the
        // dive it was erased from keeps what is stored.
        if (formState().plongeeNoField.trimmed().isEmpty())
            setFormDiveNumber(_carnet.nextDiveNumber());
    } else {
        // What was typed into the dive in the form is kept, as a choice of another row keeps it; a dive only
        // looked at is left as stored, not rewritten with the corrections the form shows.
        commitEditing();
        blankFields();
        setFormDiveNumber(_carnet.nextDiveNumber());
    }
    Plongee dive = addDiveToList();
    _carnet.changeDives([&](QList<Plongee> &dives) { dives.append(std::move(dive)); });
    _carnet.list().clearFoundDives();
    selectLastDive(int(dives().size()) - 1, true);
    _carnet.updateChangeCount(Document::ChangeKind::Done);
    updateUI();
}

bool CarnetForm::formHoldsUnwrittenEdits() const
{
    // An erased form is a new dive in the making: it goes into the dive it was erased from only when asked.
    if (_formErased || _currentIndex < 0 || _currentIndex >= dives().size())
        return false;
    // The form is weighed against what it showed once its dive was loaded and refreshed, samples included: a
    // stored value that the form would correct on its way back is no typing.
    return !_formAsLoaded || formState() != *_formAsLoaded;
}

void CarnetForm::noteFormAsLoaded()
{
    _formAsLoaded = formState();
}

void CarnetForm::writeBackTyping()
{
    // An erased form is written whole into its dive, as Update would; one only looked at is left as stored.
    if (_formErased)
        updateDive();
    else
        commitEditing();
}

void CarnetForm::keepTypingBeforeReload()
{
    if (!_formErased)
        commitEditing();
    else if (_formAsLoaded && formState() != *_formAsLoaded)
        updateDive();
}

void CarnetForm::appendDives(QList<Plongee> added)
{
    // What was typed into the form is kept, as a move to another dive keeps it.
    keepTypingBeforeReload();
    _carnet.changeDives([&](QList<Plongee> &all) { all.append(std::move(added)); });
    // Closing without saving would otherwise lose the dives without a word.
    _carnet.updateChangeCount(Document::ChangeKind::Done);
    _carnet.list().clearFoundDives();
    if (_carnet.windowsLoaded()) {
        selectLastDive(int(dives().size()) - 1, true);
    } else {
        _currentIndex = int(dives().size()) - 1;
        editFields();
        noteFormAsLoaded();
    }
}

void CarnetForm::showChosenDive()
{
    // Leaving a dive keeps what was typed into it, as the moves to the previous and next dive do.
    commitEditing();
    _currentIndex = _carnet.list().selectedRow();
    if (_currentIndex < 0)
        return;
    editFields();
    updateUI();
    noteFormAsLoaded();
}

void CarnetForm::clearListSelection()
{
    QTableView *table = _carnet.list().plongeesTableView();
    if (!table)
        return;
    const int formDive = _currentIndex;
    table->clearSelection();
    _currentIndex = formDive;
}

void CarnetForm::commitEditing()
{
    if (formHoldsUnwrittenEdits())
        updateDive();
}

bool CarnetForm::holdsTypedEntry() const
{
    return _formErased && _formAsLoaded && formState() != *_formAsLoaded;
}

void CarnetForm::keepTypedEntry()
{
    if (!holdsTypedEntry())
        return;
    // The erased form goes into the dive it was erased from, as a move or Close writes it; with no dive behind
    // it, it is the new dive Add makes of it.
    if (_currentIndex >= 0 && _currentIndex < dives().size()) {
        updateDive();
        // Written, the form shows its dive again: a later Add starts a new one instead of copying it.
        _formErased = false;
    } else {
        addDive();
    }
}

void CarnetForm::updateDive()
{
    // The form writes into the dive it was loaded from, whatever row a sort, an import or a printout of the
    // list left selected.
    if (_currentIndex < 0 || _currentIndex >= dives().size())
        return;
    // A dive written back as it was stored changes nothing that is built from the dives.
    Plongee written = addDiveToList();
    if (written != dives()[_currentIndex])
        _carnet.changeDives([&](QList<Plongee> &dives) { dives[_currentIndex] = std::move(written); });
    // The open profile shows the dive as now stored (a new sampling interval redraws its time axis).
    _profile->loadProfilView();
    _carnet.list().clearFoundDives();
    _carnet.updateChangeCount(Document::ChangeKind::Done);
    updateUI();
    noteFormAsLoaded();
}

void CarnetForm::deleteDive()
{
    const QList<int> rows = _carnet.list().selectedRows();
    if (rows.isEmpty())
        return;
    const QStringList buttons = {QStringLiteral("OK"), Strings::localized("Cancel", "Main", "\r\rerror ! ")};
    if (!Alert::confirm(Strings::localized("Erase dive", "Main", "\r\rerror ! "), buttons, {}, _carnet.tableViewWindow()))
        return;
    // Typing into a dive that stays is kept; the form's own dive may be among those that go.
    commitEditing();
    _carnet.list().selectRowsSilently({}, -1);
    const QList<RowRun> runs = RowRuns::of(rows, int(dives().size()));
    const auto removeFromArray = [this](const QList<RowRun> &some) {
        _carnet.changeDives([&](QList<Plongee> &dives) { RowRuns::remove(dives, some); });
    };
    if (_carnet.list().tableModel())
        _carnet.list().tableModel()->removeRuns(runs, removeFromArray);
    else
        removeFromArray(runs);
    // The form keeps what it shows, but no longer stands for a stored dive.
    _currentIndex = -1;
    _carnet.list().clearFoundDives();
    _carnet.list().reloadTable();
    _carnet.updateChangeCount(Document::ChangeKind::Done);
    updateUI();
}

void CarnetForm::prevDive() { moveToDive(-1); }

void CarnetForm::nextDive() { moveToDive(+1); }

void CarnetForm::moveToDive(int step)
{
    writeBackTyping();
    const int from = _currentIndex >= 0 ? _currentIndex : _carnet.list().selectedRow();
    if (from < 0)
        return;
    const int target = from + step;
    if (target < 0 || target >= dives().size())
        return;
    selectLastDive(target, true);
}

void CarnetForm::selectLastDive(int index, bool selected)
{
    if (!_carnet.list().tableModel())
        return;
    _carnet.list().reloadTable();
    const bool valid = index >= 0 && index < dives().size();
    _carnet.list().selectRowsSilently(valid && selected ? QList<int>{index} : QList<int>{}, valid ? index : -1);
    if (!valid || !selected) {
        _currentIndex = -1;
        return;
    }
    // Load the dive explicitly: a row that was already selected sends no selection change, and the form
    // would keep whatever it held.
    _currentIndex = index;
    editFields();
    updateUI();
    noteFormAsLoaded();
}

void CarnetForm::renumDives()
{
    const qint64 first = Numbers::typedIntValue(renumNumberField ? renumNumberField->text() : QString());
    keepTypingBeforeReload();
    // Each dive goes through the form's value steps, so the renumbered record passes the same corrections as
    // a typed one, without the edit window's controls: filling and reading those for every dive was most of
    // the time.
    _carnet.changeDives([&](QList<Plongee> &dives) {
        for (int i = 0; i < dives.size(); ++i) {
            DiveForm form = DiveFormLogic::recordToForm(dives[i]);
            form.plongeeNoField = QString::number(plusSaturated(Numbers::saturated<qint32>(first), i));
            if (_form)
                _form->keepAsShown(form, DiveFormLogic::formMemberRows());
            dives[i] = DiveFormLogic::formToRecord(form);
        }
    });
    _carnet.list().clearFoundDives();
    if (!dives().isEmpty()) {
        // The windows that show the form's dive are titled and filled from the last one, with the number it
        // now has.
        _currentIndex = int(dives().size()) - 1;
        _carnet.list().selectRowsSilently({_currentIndex}, _currentIndex);
        const QScopedValueRollback suspended(_refreshSuspended, true);
        editFields();
    }
    _carnet.updateChangeCount(Document::ChangeKind::Done);
    if (renumDivesWindow)
        renumDivesWindow->close();
    updateUI();
    noteFormAsLoaded();
}

void CarnetForm::setupDiveNavigation()
{
    auto *panel = new QDialog(_carnet.tableViewWindow());
    panel->setObjectName(QStringLiteral("renumDivesWindow"));
    panel->setWindowTitle(Strings::localized("Renumber dives", "Carnet", "error !"));
    auto *layout = new QVBoxLayout(panel);
    auto *form = new QFormLayout;
    renumNumberField = new QLineEdit(QStringLiteral("1"), panel);
    renumNumberField->setObjectName(QStringLiteral("renumNumberField"));
    form->addRow(Strings::localized("First number", "Carnet", "error !"), renumNumberField);
    layout->addLayout(form);
    auto *button = new QPushButton(Strings::localized("Renumber", "Carnet", "error !"), panel);
    button->setObjectName(QStringLiteral("renumDivesButton"));
    button->setDefault(true);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this] { renumDives(); });
    renumDivesWindow = panel;

    if (!editWindow)
        return;
    auto wire = [this](const QString &name, auto action) {
        if (auto *b = editWindow->findChild<QAbstractButton *>(name))
            connect(b, &QAbstractButton::clicked, this, action);
    };
    for (int page = 1; page <= 6; ++page) {
        wire(QStringLiteral("prevButton_%1").arg(page), [this] { prevDive(); });
        wire(QStringLiteral("nextButton_%1").arg(page), [this] { nextDive(); });
    }
    _editPages->connectPageButtons(QStringLiteral("pageButton_%1_%2"), [this](int page) { goView(page); });
    _editPages->connectPageKeys([this](int page) { goView(page); });
    // Writing the form back into its dive, and leaving the form, are the edit window's own buttons.
    auto *update = new QPushButton(Strings::localized("Update dive", "Carnet", "error !"), editWindow);
    update->setObjectName(QStringLiteral("updateDiveButton"));
    connect(update, &QPushButton::clicked, this, [this] { updateDive(); });
    auto *close = new QPushButton(Strings::localized("Close edit window", "Carnet", "error !"), editWindow);
    close->setObjectName(QStringLiteral("closeEditWindowButton"));
    connect(close, &QPushButton::clicked, this, [this] { closeEditWindow(); });
    editWindow->statusBar()->addPermanentWidget(update);
    editWindow->statusBar()->addPermanentWidget(close);
}

void CarnetForm::goView(int page)
{
    if (_editPages && _editPages->goTo(page))
        updateUI();
}

void CarnetForm::resizeWindowToSize(const QSize &size)
{
    if (_editPages)
        _editPages->resizeWindowToSize(size);
}

void CarnetForm::openEditWindow()
{
    if (!editWindow)
        return;
    // Typing in a window already open reaches its dive before another dive is loaded over it.
    commitEditing();
    WindowFrames::makeKeyAndOrderFront(editWindow);
    const int row = _carnet.list().selectedRow();
    if (row >= 0) {
        _currentIndex = row;
        editFields();
        noteFormAsLoaded();
    }
    // Typing goes into the form at once; a field the window left off in keeps the focus.
    if (_editPages)
        _editPages->focusFirstField(true);
}

void CarnetForm::editWindowClosing(QObject *watched, QEvent *event)
{
    // A document that goes hides its windows without a close event; one that reaches here is the diver's. The
    // event type is looked at first: the window being destroyed sends events that are no longer its own.
    if (event->type() == QEvent::Close && !_closingEditWindow && watched == editWindow && editWindow->isVisible())
        writeBackTyping();
}

void CarnetForm::closeEditWindow()
{
    writeBackTyping();
    if (!editWindow)
        return;
    const QScopedValueRollback closing(_closingEditWindow, true);
    editWindow->close();
}



