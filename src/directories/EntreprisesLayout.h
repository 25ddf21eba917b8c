#pragma once
// The archive layout of one Entreprises: every item of every stored class version, in stream order.

#include "directories/Entreprises.h"
#include "platform/KeyValue.h"
#include "platform/archive/RecordLayout.h"

namespace EntreprisesLayout {

const RecordLayout::Layout<Entreprises> &layout();
// Key access by property name; the hours by their own keys ("horaireLundi_1" ...).
const KeyValue<Entreprises> &keyValue();

} // namespace EntreprisesLayout

template <>
struct ArchivedClass<Entreprises> : RecordLayout::ArchivedRecord<Entreprises, EntreprisesLayout::layout> {};
