#pragma once
// The archive layout of one Budget: its one layout, whatever class version a file records.

#include "platform/archive/ArchiveClassLevel.h"
#include "register/RecordLayout.h"
#include "registers/Budget.h"

namespace BudgetLayout {

std::span<const RecordLayout::Field<Budget>> fields();
const KeyValue<Budget> &keyValue();

} // namespace BudgetLayout

template <>
struct ArchivedClass<Budget> {
    static constexpr ArchiveClassLevel chain[] = {{Budget::kClassName, Budget::kClassVersion}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const Budget &entry);
    static void decode(ArchiveDecoder &coder, Budget &entry);
};
