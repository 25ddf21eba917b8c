// Logbook reports: the export save types, written from the dives alone.
#include "logbook_reports/CarnetExchange.h"
#include "logbook_reports/CarnetReports.h"

#include "logbook/Carnet.h"
#include "logbook_reports/LogbookExports.h"
#include "logbook_reports/UdcfWriter.h"
#include "logbook_reports/UddfWriter.h"
#include "platform/Clock.h"
#include "platform/DocumentController.h"
#include "platform/ProgressPanel.h"
#include "platform/Strings.h"

#include <QDebug>
#include <QMainWindow>

namespace {

// These names are both what exportSaveTypes() offers and what exportData() compares its type with,
// character for character. Sharing the constants keeps the two in step: a new type needs an entry
// in the list and a branch in the chain.
const char *const kSemicolon = "Export Carnet CSV (Point-virgule)";
const char *const kComma = "Export Carnet CSV (Virgule)";
const char *const kTab = "Export Carnet TXT (Tabulation)";
const char *const kProfile = "Export Profils CSV (Virgule)";
const char *const kUdcf = "Export UDCF (Universal Dive Computer Format)";
const char *const kUddf = "Export UDDF (Universal Dive Data Format)";

} // namespace

namespace CarnetExchange {

// Three entries share the csv extension, so an extension alone can't tell the semicolon logbook,
// the comma logbook and the profiles apart; the type name does.
QList<SaveType> exportSaveTypes()
{
    return {{QString::fromLatin1(kSemicolon), QStringLiteral("csv")}, {QString::fromLatin1(kComma), QStringLiteral("csv")},
            {QString::fromLatin1(kTab), QStringLiteral("txt")},       {QString::fromLatin1(kProfile), QStringLiteral("csv")},
            {QString::fromLatin1(kUdcf), QStringLiteral("udcf")},     {QString::fromLatin1(kUddf), QStringLiteral("uddf")}};
}

} // namespace CarnetExchange

// Every export reads the dives and nothing else: the table's selection and the form stay as they are.
std::optional<QByteArray> CarnetReports::exportData(const QString &type, QString *error)
{
    const Carnet &carnet = _carnet;
    ProgressPanel panel(Strings::localized("Exporting", "Carnet", "error !"), carnet.tableViewWindow());
    // The writers report through this panel, which is a local and so outlives each call below; its
    // cancelled state is read once they have returned.
    const LogbookExports::Progress progress = panel.callback();
    ExportResult result;
    if (type == QLatin1String(kSemicolon)) {
        qInfo("CSV ;");
        result = LogbookExports::logbookText(carnet.carnet(), LogbookExports::TextKind::SemicolonCsv, progress);
    } else if (type == QLatin1String(kComma)) {
        qInfo("CSV ,");
        result = LogbookExports::logbookText(carnet.carnet(), LogbookExports::TextKind::CommaCsv, progress);
    } else if (type == QLatin1String(kTab)) {
        qInfo("TXT");
        result = LogbookExports::logbookText(carnet.carnet(), LogbookExports::TextKind::Tabulation, progress);
    } else if (type == QLatin1String(kProfile)) {
        result = LogbookExports::profileCsv(carnet.carnet(), progress);
    } else if (type == QLatin1String(kUdcf)) {
        result.bytes = UdcfWriter::write(carnet.carnet(), Clock::now(), progress);
    } else if (type == QLatin1String(kUddf)) {
        result.bytes = UddfWriter::write(carnet.carnet(), Clock::now(), progress);
    } else {
        // A name outside the list yields no bytes and leaves *error untouched, since this return
        // comes before the cancel check and the error copy.
        return std::nullopt;
    }
    // What a cancelled export wrote stops short: none of it reaches the file, which stays as it was.
    if (panel.wasCancelled())
        result = {std::nullopt, Strings::localized("Export cancelled", "Carnet", "error !")};
    // The message is copied only when there are no bytes, so after a successful export *error
    // keeps its earlier content. Callers may pass null to ignore the reason.
    if (!result.bytes && error)
        *error = result.error;
    return result.bytes;
}
