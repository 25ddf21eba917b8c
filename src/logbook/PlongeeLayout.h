#pragma once
// The archive layout of one Plongee: every field the record archives or once archived, in stream order,
// with the item kind and the stored versions that carry it. Encoding, decoding, the older-layout fixture
// builder and key access by property name all walk this one table.

#include "logbook/Plongee.h"
#include "platform/KeyValue.h"
#include "platform/archive/RecordLayout.h"

#include <QAnyStringView>
#include <QVariant>

namespace PlongeeLayout {

// Every item in stream order, including those that only older versions carry; what a read of an old
// version leaves to mend (its pony tanks) is mended after it.
const RecordLayout::Layout<Plongee> &layout();

// The field of a property name, or nullptr.
const RecordLayout::Field<Plongee> *field(QAnyStringView name);

// Key access by property name, for tables, sorting, find, exports and cards (see RecordLayout::keyValueOf).
const KeyValue<Plongee> &keyValue();
// Shorthands of keyValue(): an unknown key reads as an invalid QVariant and writes nothing.
QVariant value(const Plongee &dive, QAnyStringView name);
bool setValue(Plongee &dive, QAnyStringView name, const QVariant &value);

// Files of version 26 and older: each pony value of 1 or more replaces its bail-out value.
void foldPonies(Plongee &dive);

} // namespace PlongeeLayout
