#pragma once
// The archive layout of one Budget: its one layout, whatever class version a file records.

#include "platform/KeyValue.h"
#include "platform/archive/RecordLayout.h"
#include "registers/Budget.h"

namespace BudgetLayout {

const RecordLayout::Layout<Budget> &layout();
const KeyValue<Budget> &keyValue();

} // namespace BudgetLayout

template <>
struct ArchivedClass<Budget> : RecordLayout::ArchivedRecord<Budget, BudgetLayout::layout> {};
