#pragma once
// The printable statistics text: the figures the statistics window shows, in coloured pieces.

#include "platform/AttributedText.h"

#include <QHash>
#include <QString>

namespace StatisticsText {

// fields: the statistics window's field texts by outlet name, as they show. leftOut: the switch that
// leaves the earlier-dives totals out is on. filePath: the logbook's file, empty when untitled.
AttributedText build(const QHash<QString, QString> &fields, bool leftOut, const QString &filePath,
                     const QString &editionDate);

} // namespace StatisticsText
