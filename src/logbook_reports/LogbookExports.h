#pragma once
// The logbook's text exports, written from the dives alone: the per-dive text (semicolon CSV, comma CSV,
// tab-separated text) and the per-sample profile CSV. No window, no form, no selection takes part.

#include "logbook/Plongee.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct ExportResult {
    std::optional<QByteArray> bytes;
    QString error;   // why there are no bytes, in the user's words
};

namespace LogbookExports {

enum class TextKind {
    SemicolonCsv,   // UTF-8, every field quoted, quotes doubled
    CommaCsv,       // Mac OS Roman, a field quoted only when it needs it
    Tabulation,     // Mac OS Roman, tabs and line breaks inside a field become a blank
};

// Told the dives written so far before each dive; false stops the export there (its bytes are then cut short,
// and the caller drops them).
using Progress = std::function<bool(qint64 done, qint64 total)>;

// One header line ending in "\r", then one line per dive ending in "\n", in array order.
ExportResult logbookText(const QList<Plongee> &dives, TextKind kind, const Progress &progress = {});
// One header line, then one line per depth sample of every dive; Mac OS Roman (all of it ASCII).
ExportResult profileCsv(const QList<Plongee> &dives, const Progress &progress = {});

// The field as it stands in the kind's output, separator and quoting included.
QString field(const QString &value, TextKind kind);

} // namespace LogbookExports
