#pragma once
// The UDCF document of a logbook: every dive, in array order, from the dive records alone.

#include "logbook/Plongee.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <functional>

class XmlWriter;

namespace UdcfWriter {

// `now` stamps the third comment. progress is told the dives written before each dive; false stops the
// document there, cut short, for the caller to drop.
QByteArray write(const QList<Plongee> &dives, const QDateTime &now,
                 const std::function<bool(qint64 done, qint64 total)> &progress = {});

// The three comments that open both exported XML documents.
void writeGeneratorComments(XmlWriter &xml, const QDateTime &now);

} // namespace UdcfWriter
