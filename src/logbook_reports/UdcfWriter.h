#pragma once
// The UDCF document of a logbook: every dive, in array order, from the dive records alone.

#include "logbook/Plongee.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

class XmlWriter;

namespace UdcfWriter {

// `now` stamps the third comment.
QByteArray write(const QList<Plongee> &dives, const QDateTime &now);

// The three comments that open both exported XML documents.
void writeGeneratorComments(XmlWriter &xml, const QDateTime &now);

} // namespace UdcfWriter
