// Logbook document: lifecycle, the native file's writer and reader, and the preference receivers.
#include "logbook/Carnet.h"

#include "logbook/CarnetForm.h"
#include "logbook/CarnetList.h"
#include "logbook/CarnetProfile.h"
#include "logbook/PlongeeArchive.h"
#include "logbook/Profil.h"
#include "platform/Defaults.h"
#include "platform/MappedFile.h"
#include "platform/NotificationCenter.h"
#include "platform/Numbers.h"
#include "platform/PrintSettings.h"
#include "platform/Strings.h"
#include "platform/WindowFrames.h"
#include "settings/NotificationNames.h"
#include "settings/PreferenceKeys.h"

#include "ui_Carnet.h"
#include "ui_CarnetEdit.h"

#include <QDebug>
#include <QMainWindow>

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// The fourteen columns shown on a first run, then "column scaph", which starts hidden.
const QLatin1String kFirstRunColumnsOn[] = {
    PreferenceKeys::columnNumero, PreferenceKeys::columnDate, PreferenceKeys::columnLieu,
    PreferenceKeys::columnSite, PreferenceKeys::columnHeure, PreferenceKeys::columnProfondeur,
    PreferenceKeys::columnTemps, PreferenceKeys::columnTempEau, PreferenceKeys::columnDeco,
    PreferenceKeys::columnCoeff, PreferenceKeys::columnVisibilite, PreferenceKeys::columnEpave,
    PreferenceKeys::columnInoubliable, PreferenceKeys::columnGaz,
};

} // namespace

Carnet::Carnet(QObject *parent) : Document(parent), _list(new CarnetList(*this)), _form(new CarnetForm(*this))
{
    observePreferences();
    defaultPrintingSettings();
    PrintSettings::shared().setOrientation(QPageLayout::Landscape);
    registerFirstRunColumns();
}

Carnet::~Carnet()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // The windows are top-level widgets without a Qt parent; the document owns them. Hiding them first lets a
    // field that loses the focus end its editing while the document is still whole.
    if (editWindow)
        editWindow->hide();
    if (_tableViewWindow)
        _tableViewWindow->hide();
    delete editWindow.data();
    delete _tableViewWindow.data();
    delete _form->profile().profilWindowWidget();
    delete _form->profile().editProfilWindowWidget();
}

QString Carnet::typeName()
{
    return Strings::localized("Carnet de plongee", "Main", "error !");
}

void Carnet::setReportsPart(std::unique_ptr<CarnetReportsPart> part)
{
    _reports = std::move(part);
}

void Carnet::registerFirstRunColumns()
{
    Defaults &defaults = Defaults::standard();
    // Only a first run writes the column choice: a user who hid the number column keeps every other choice.
    // Every column off is no choice but a preferences save made before any logbook: it counts as a first run.
    auto anyColumnOn = [&defaults] {
        return defaults.boolForKey(PreferenceKeys::columnScaph)
            || std::any_of(std::begin(kFirstRunColumnsOn), std::end(kFirstRunColumnsOn),
                           [&defaults](QLatin1String key) { return defaults.boolForKey(key); });
    };
    if (defaults.hasStoredValue(PreferenceKeys::columnNumero) && anyColumnOn())
        return;
    for (const QLatin1String &key : kFirstRunColumnsOn)
        defaults.setBool(key, true);
    defaults.setBool(PreferenceKeys::columnScaph, false);
}

void Carnet::defaultPrintingSettings()
{
    PrintSettings &print = PrintSettings::shared();
    print.setHorizontallyCentered(false);
    print.setVerticallyCentered(false);
    print.setMargins(23.2, 25, 10, 10);
    print.setScalingFactor(0.67f);
}

void Carnet::observePreferences()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, NotificationNames::updateTableView, [this](const Notification &) { prefsTableViewReceptor(); });
    center.addObserver(this, NotificationNames::updateColumnsTableView,
                       [this](const Notification &) { prefsColumnsTableViewReceptor(); });
    center.addObserver(this, NotificationNames::profile, [this](const Notification &) { prefsProfileReceptor(); });
    center.addObserver(this, NotificationNames::updateEditDive, [this](const Notification &) { prefsEditDiveReceptor(); });
    center.addObserver(this, NotificationNames::updateDeco, [this](const Notification &) { prefsDecoReceptor(); });
    center.addObserver(this, NotificationNames::renumDives, [this](const Notification &) { sendRenumDivesReceptor(); });
}

// Receivers that arrive before the window file is loaded have nothing to act on.
void Carnet::prefsTableViewReceptor()
{
    if (windowsLoaded())
        _list->reloadTable();
}

void Carnet::prefsColumnsTableViewReceptor()
{
    if (!windowsLoaded())
        return;
    _list->displayColumnsInTableView();
    _list->reloadTable();
}

void Carnet::prefsProfileReceptor()
{
    if (Profil *view = _form->profile().profilViewWidget())
        view->update();
}

void Carnet::prefsEditDiveReceptor()
{
    if (!windowsLoaded())
        return;
    _form->updateUI();
    if (_reports)
        _reports->refreshCardIfShown();
    emit editDiveRefreshed();
}

void Carnet::prefsDecoReceptor()
{
    if (windowsLoaded())
        _form->updateUI();
}

void Carnet::sendRenumDivesReceptor()
{
    QWidget *renumDivesWindow = _form->renumPanel();
    if (!renumDivesWindow)
        return;
    // Every open logbook shows its panel at once: each names its logbook, so that none is renumbered by mistake.
    renumDivesWindow->setWindowTitle(Strings::localized("Renumber dives", "Carnet", "error !")
                                     + QStringLiteral(" \u2014 ") + displayName());
    WindowFrames::makeKeyAndOrderFront(renumDivesWindow);
}

qint32 Carnet::nextDiveNumber() const
{
    // One above the highest: after a sort the last row need not hold it, and two dives must not share a number.
    if (_carnet.isEmpty())
        return 1;
    qint32 highest = std::numeric_limits<qint32>::min();
    for (const Plongee &d : _carnet)
        highest = std::max(highest, d.noPlongee);
    // Dive numbers come from files and from the renumbering field: never let them overflow.
    return Numbers::saturated<qint32>(qint64(highest) + 1);
}

bool Carnet::isNativeType(const QString &type)
{
    return type == typeName() || type == QLatin1StringView(kTypeId);
}

std::optional<QByteArray> Carnet::dataRepresentationOfType(const QString &type)
{
    if (isNativeType(type)) {
        qInfo("CARNET");
        return PlongeeArchive::archive(_carnet);
    }
    if (_reports) {
        QString error;
        std::optional<QByteArray> bytes = _reports->exportData(type, &error);
        if (bytes)
            return bytes;
        if (!error.isEmpty()) {
            setWriteError(error);
            return std::nullopt;
        }
    }
    setWriteError(Strings::localized("Unknown file type", "Carnet", "error !"));
    return std::nullopt;
}

bool Carnet::loadDataRepresentation(const QByteArray &data, const QString &type)
{
    return loadDives(data, type, nullptr);
}

bool Carnet::loadMappedFile(MappedFile &file, const QString &type)
{
    return loadDives(file.bytes(), type, &file);
}

bool Carnet::loadDives(QByteArrayView data, const QString &type, MappedFile *mapped)
{
    // The type and the whole content are checked before anything of the open logbook is replaced.
    if (!isNativeType(type)) {
        setReadError(Strings::localized("Not a logbook file", "Carnet", "error !"));
        return false;
    }
    std::function<void(qint64)> readUpTo;
    if (mapped)
        readUpTo = [mapped](qint64 offset) { mapped->readUpTo(offset); };
    PlongeeArchive::Result read = PlongeeArchive::unarchive(data, readUpTo);
    if (mapped && mapped->failed())
        read = {std::nullopt, mappedFileFailed(*mapped)};
    if (!read.dives) {
        qWarning().noquote() << "logbook not read:" << read.error.detail << "at byte" << read.error.offset;
        setReadError(read.error);
        return false;
    }
    changeDives([&](QList<Plongee> &dives) { dives = std::move(*read.dives); });
    // The form's dive belonged to the array just replaced.
    _form->detachFromDive();
    _list->clearFoundDives();
    if (windowsLoaded()) {
        // The table's rows must follow the new array before anything reads them.
        _list->reloadTable();
        _form->updateUI();
        _form->selectLastDive(int(_carnet.size()) - 1, false);
    }
    return true;
}

QTableView *Carnet::recordTable() const
{
    return _list->plongeesTableView();
}

void Carnet::makeWindowControllers()
{
    _tableViewWindow = new QMainWindow;
    _ui = std::make_unique<Ui::Carnet>();
    _ui->setupUi(_tableViewWindow);

    editWindow = new QMainWindow;
    _editUi = std::make_unique<Ui::CarnetEdit>();
    _editUi->setupUi(editWindow);
    addWindow(_tableViewWindow, WindowRole::Main);
    addWindow(editWindow, WindowRole::Auxiliary);
    _form->profile().setupProfilWindows(editWindow);
    awakeFromNib();
}

void Carnet::awakeFromNib()
{
    _list->setupTableView(*_ui);
    _form->setupEditWindow(editWindow, *_editUi);
    _form->selectLastDive(int(_carnet.size()) - 1, true);
}

bool Carnet::canPrintFromWindow(const QWidget *window) const
{
    return _reports && _reports->canPrintFromWindow(window);
}

void Carnet::printFromWindow(QWidget *window)
{
    if (_reports)
        _reports->printFromWindow(window);
}

void Carnet::windowControllerDidLoadNib()
{
    if (_reports)
        _reports->windowsLoaded();
    setupToolbarCarnet();
    setupToolbarEdit();
    _form->windowsReady();
}

bool Carnet::eventFilter(QObject *watched, QEvent *event)
{
    _form->editWindowClosing(watched, event);
    return Document::eventFilter(watched, event);
}

void Carnet::performCloseWindow(QWidget *window)
{
    if (window && window == editWindow)
        _form->closeEditWindow();
    else
        Document::performCloseWindow(window);
}

void Carnet::commitEditing()
{
    _form->commitEditing();
}

bool Carnet::holdsTypedEntry() const
{
    return _form->holdsTypedEntry();
}

void Carnet::keepTypedEntry()
{
    _form->keepTypedEntry();
}
