// Logbook reports: UDCF and UDDF import, each dive passing through the edit form's steps.
#include "logbook_reports/CarnetReports.h"

#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "logbook/CarnetList.h"
#include "logbook/DiveFigures.h"
#include "logbook_reports/ImportedDive.h"
#include "logbook_reports/UdcfReader.h"
#include "logbook_reports/UddfReader.h"
#include "platform/Alert.h"
#include "platform/Clock.h"
#include "platform/FilePanel.h"
#include "platform/Numbers.h"
#include "platform/ProgressPanel.h"
#include "platform/RegularFile.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "platform/archive/ArchiveDecoder.h"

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
    case ImportError::Kind::Cancelled:
    case ImportError::Kind::None:
        break;
    }
    return TextFormat::format(word("Import no dive"), {formatName});
}

} // namespace

void CarnetReports::importUDCF()
{
    const QString path = chooseFile(frontWindow(_carnet.editWindowWidget(), _carnet.tableViewWindow()), "Import UDCF title", "UDCF files",
                                    {QStringLiteral("*.udcf"), QStringLiteral("*.xml"), QStringLiteral("*.txt")});
    if (!path.isEmpty())
        readUDCF(path);
}

void CarnetReports::importUDDF()
{
    const QString path = chooseFile(frontWindow(_carnet.editWindowWidget(), _carnet.tableViewWindow()), "Import UDDF title", "UDDF files",
                                    {QStringLiteral("*.uddf"), QStringLiteral("*.xml"), QStringLiteral("*.txt")});
    if (!path.isEmpty())
        readUDDF(path);
}

int CarnetReports::readUDCF(const QString &path, const std::function<bool(qint64, qint64)> &progress)
{
    return importFile(path, false, progress);
}

int CarnetReports::readUDDF(const QString &path, const std::function<bool(qint64, qint64)> &progress)
{
    return importFile(path, true, progress);
}

int CarnetReports::importFile(const QString &path, bool uddf, const std::function<bool(qint64, qint64)> &progress)
{
    QWidget *parent = frontWindow(_carnet.editWindowWidget(), _carnet.tableViewWindow());
    const QString formatName = uddf ? QStringLiteral("UDDF") : QStringLiteral("UDCF");
    const DiveForm before = _carnet.form().formState();
    // Each dive takes the steps a typed one takes: the blank form with the diver's defaults and the next
    // number, the file's values, the window's refresh of the derived shares, then the form-to-record step.
    // They run on the form's values rather than its controls, so that a big file is not drawn dive by dive;
    // the form then shows the last dive added, and it is the current one. The file is read as a stream and
    // each dive becomes its record at once; they join the logbook only when the whole file was read.
    const NewDiveDefaults defaults = NewDiveDefaults::fromPreferences();
    const QString gpsTemplate = Strings::localized("GPS template", "Carnet", "error !");
    // The clock is read once: the blank form's date is replaced by the file's.
    const QDateTime now = Clock::now();
    DiveForm previous;
    previous.samplingRatePopUp = before.samplingRatePopUp;
    qint32 number = _carnet.nextDiveNumber();   // one above the highest, kept as the dives are added
    QList<Plongee> added;
    int undated = 0, leftOut = 0;
    const DiveSink sink = [&](ImportedDive &&dive) {
        DiveForm form = DiveFormLogic::blankForm(defaults, now, gpsTemplate, previous);
        form.plongeeNoField = QString::number(number);
        ImportedDiveForm::apply(dive, form);
        DiveFigures::refreshShares(form);
        added.append(DiveFormLogic::formToRecordTakingSamples(form));
        previous.samplingRatePopUp = form.samplingRatePopUp;
        if (!added.constLast().date.isValid())
            ++undated;
        leftOut += dive.valuesLeftOut;
        number = Numbers::saturated<qint32>(qint64(std::max(number, added.constLast().noPlongee)) + 1);
        return true;
    };

    ImportError error;
    QFile file;
    QString why;
    if (!RegularFile::open(file, path, &why))
        error = {ImportError::Kind::Unreadable, 0, why};
    else if (file.size() >= ArchiveDecoder::kMaxBytes)
        error = {ImportError::Kind::Unreadable, 0,
                 Strings::localized("File too large", "Main", "This file is too large to open: a document holds at most 1 GB.")};
    else {
        // A long read shows its progress with Cancel, unless the caller follows it itself.
        std::unique_ptr<ProgressPanel> panel;
        std::function<bool(qint64, qint64)> report = progress;
        if (!report) {
            panel = std::make_unique<ProgressPanel>(word("Importing"), parent);
            report = panel->callback();
        }
        error = uddf ? UddfReader::read(file, sink, report) : UdcfReader::read(file, sink, report);
        panel.reset();
        if (error.kind == ImportError::Kind::Cancelled) {
            // A cancelled import adds no dive: the logbook stays as it was before it.
            if (!progress)
                Alert::inform(word("Import cancelled"), {}, parent);
            return 0;
        }
    }
    if (error || added.isEmpty()) {
        qWarning().noquote() << formatName << "import: nothing read:" << error.line << error.reason;
        _carnet.list().reloadTable();
        Alert::run(word("No dive imported"), {}, whyNone(error, formatName), parent);
        return 0;
    }
    const int count = int(added.size());
    _carnet.form().appendDives(std::move(added));
    QStringList notes;
    if (undated > 0)
        notes.append(TextFormat::format(word("Imported without a date"), {undated}));
    if (leftOut > 0)
        notes.append(TextFormat::format(word("Import values left out"), {leftOut}));
    Alert::inform(count == 1 ? word("One dive imported") : TextFormat::format(word("Dives imported"), {count}),
                  notes.join(QLatin1Char(' ')), parent);
    return count;
}
