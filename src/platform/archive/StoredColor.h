#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>

#include <optional>

// A stored colour: colour preferences are kept as one archived NSColor, the way the platform's defaults keep them.
// Written as calibrated RGB with alpha; any archived colour space reads back.
QByteArray archivedColor(const QColor &color);
std::optional<QColor> colorFromArchive(QByteArrayView bytes);
