// Logbook document: UDCF and UDDF import, each dive passing through the edit form's steps.
#include "logbook/Carnet.h"

#include "logbook/DiveFigures.h"
#include "logbook/DivePopups.h"
#include "logbook_reports/ImportedDive.h"
#include "logbook_reports/UdcfReader.h"
#include "logbook_reports/UddfReader.h"
#include "platform/Alert.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/FilePanel.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "platform/archive/ArchiveDecoder.h"
#include "settings/PreferenceKeys.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>

#include <algorithm>

namespace {

QString word(const char *key) { return Strings::localized(key, "Carnet", "error !"); }

// The panel and the message stand over the window the import was started from.
QWidget *frontWindow(QMainWindow *edit, QMainWindow *list)
{
    return edit && edit->isActiveWindow() ? edit : list;
}

QString chooseFile(QWidget *parent, const char *titleKey, const char *filterKey, const QStringList &patterns)
{
    const QString filter = QStringLiteral("%1 (%2)").arg(word(filterKey), patterns.join(QLatin1Char(' ')));
    const QStringList chosen = FilePanel::runOpenPanel(parent, word(titleKey), {filter});
    return chosen.isEmpty() ? QString() : chosen.constLast();
}

// The file's bytes, or the reason it gave none. No file larger than a logbook may hold is read: its size is
// checked first, and no more than that is read from one whose size said less (a device, a growing file).
std::optional<QByteArray> readWhole(const QString &path, QString *reason)
{
    constexpr qint64 kLimit = ArchiveDecoder::kMaxBytes;
    const QString tooLarge = Strings::localized("File too large", "Main",
                                                "This file is too large to open: a document holds at most 1 GB.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return std::nullopt;
    }
    if (file.size() >= kLimit) {
        *reason = tooLarge;
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(file.size()));
    while (bytes.size() < kLimit) {
        const QByteArray piece = file.read(std::min<qint64>(kLimit - bytes.size(), qint64(1) << 20));
        if (piece.isEmpty())
            break;
        bytes.append(piece);
    }
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return std::nullopt;
    }
    if (bytes.size() >= kLimit) {
        *reason = tooLarge;
        return std::nullopt;
    }
    return bytes;
}

QString whyNone(const ImportError &error, const QString &formatName)
{
    switch (error.kind) {
    case ImportError::Kind::Unreadable:
        return TextFormat::format(word("Import file unreadable"), {error.reason});
    case ImportError::Kind::NotWellFormed:
        return TextFormat::format(word("Import not well-formed"), {error.line, error.reason});
    case ImportError::Kind::DocumentType:
        return TextFormat::format(word("Import document type"), {error.line});
    case ImportError::Kind::NoDive:
    case ImportError::Kind::None:
        break;
    }
    return TextFormat::format(word("Import no dive"), {formatName});
}

} // namespace

void Carnet::importUDCF()
{
    const QString path = chooseFile(frontWindow(editWindow, _tableViewWindow), "Import UDCF title", "UDCF files",
                                    {QStringLiteral("*.udcf"), QStringLiteral("*.xml"), QStringLiteral("*.txt")});
    if (!path.isEmpty())
        readUDCF(path);
}

void Carnet::importUDDF()
{
    const QString path = chooseFile(frontWindow(editWindow, _tableViewWindow), "Import UDDF title", "UDDF files",
                                    {QStringLiteral("*.uddf"), QStringLiteral("*.xml"), QStringLiteral("*.txt")});
    if (!path.isEmpty())
        readUDDF(path);
}

int Carnet::readUDCF(const QString &path)
{
    QString reason;
    const std::optional<QByteArray> bytes = readWhole(path, &reason);
    ImportResult result;
    if (bytes)
        result = UdcfReader::read(*bytes);
    else
        result.error = {ImportError::Kind::Unreadable, 0, reason};
    return importDives(result, QStringLiteral("UDCF"));
}

int Carnet::readUDDF(const QString &path)
{
    QString reason;
    const std::optional<QByteArray> bytes = readWhole(path, &reason);
    ImportResult result;
    if (bytes)
        result = UddfReader::read(*bytes);
    else
        result.error = {ImportError::Kind::Unreadable, 0, reason};
    return importDives(result, QStringLiteral("UDDF"));
}

int Carnet::importDives(const ImportResult &result, const QString &formatName)
{
    QWidget *parent = frontWindow(editWindow, _tableViewWindow);
    if (result.dives.isEmpty()) {
        qWarning().noquote() << formatName << "import: nothing read:" << result.error.line << result.error.reason;
        reloadTable();
        Alert::run(word("No dive imported"), {}, whyNone(result.error, formatName), parent);
        return 0;
    }
    // Each dive takes the steps a typed one takes: the blank form with the diver's defaults and the next
    // number, the file's values, the window's refresh of the derived shares, then the form-to-record step.
    // They run on the form's values rather than its controls, so that a big file is not drawn dive by dive;
    // the form then shows the last dive added, and it is the current one.
    // What was typed into the dive in the form is kept, as a move to another dive keeps it.
    if (!_formErased)
        updateDive();
    const NewDiveDefaults defaults = NewDiveDefaults::fromPreferences();
    const QString gpsTemplate = Strings::localized("GPS template", "Carnet", "error !");
    const bool usUnits = Defaults::standard().boolForKey(PreferenceKeys::usUnits);
    DiveForm previous;
    previous.samplingRatePopUp = formState().samplingRatePopUp;
    _carnet.reserve(_carnet.size() + result.dives.size());
    for (const ImportedDive &dive : result.dives) {
        DiveForm form = DiveFormLogic::blankForm(defaults, Clock::now(), gpsTemplate, previous);
        form.plongeeNoField = QString::number(nextDiveNumber());
        ImportedDiveForm::apply(dive, form);
        DiveFigures::refresh(form, int(_carnet.size()), -1, usUnits,
                             DivePopups::titleForTag(QStringLiteral("samplingRatePopUp"), form.samplingRatePopUp));
        _carnet.append(DiveFormLogic::formToRecord(form));
        previous.samplingRatePopUp = form.samplingRatePopUp;
    }
    clearFoundDives();
    // Closing without saving would otherwise lose the dives without a word.
    updateChangeCount(ChangeKind::Done);
    clearFoundDives();
    if (windowsLoaded()) {
        selectLastDive(int(_carnet.size()) - 1, true);
    } else {
        _currentIndex = int(_carnet.size()) - 1;
        editFields();
        noteFormAsLoaded();
    }
    const int added = int(result.dives.size());
    Alert::inform(added == 1 ? word("One dive imported") : TextFormat::format(word("Dives imported"), {added}), {},
                  parent);
    return added;
}
