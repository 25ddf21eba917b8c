// The one table of Consommables' archived items, its coder and key access built on it.
#include "registers/ConsommablesLayout.h"

#include "platform/archive/ArchiveDecoder.h"
#include "platform/archive/ArchiveEncoder.h"
#include "registers/Gauges.h"

#include <algorithm>
#include <limits>

namespace ConsommablesLayout {
namespace {

using C = Consommables;
using RecordLayout::d;
using RecordLayout::f;
using RecordLayout::i;
using RecordLayout::s;

// Version 1 kept stock and reserve as whole numbers.
constexpr Field oldInt(const char *n, float C::*m) { return {n, Kind::IntAsFloat, 0, 1, nullptr, nullptr, nullptr, m}; }

const Field kFields[] = {
    s("reference", &C::reference),
    s("marque", &C::marque),
    s("utilisation", &C::utilisation),
    f("stock", &C::stock, 2),
    oldInt("stock", &C::stock),
    f("reserve", &C::reserve, 2),
    oldInt("reserve", &C::reserve),
    f("reserveMax", &C::reserveMax, 3),
    s("rangement", &C::rangement),
    i("noInventaire", &C::noInventaire),
    d("dateInventaire", &C::dateInventaire),
    s("notes", &C::notes),
};

qint32 effectiveVersion(qint32 stored) { return std::clamp(stored, 1, Consommables::kClassVersion); }

} // namespace

std::span<const Field> fields() { return kFields; }

const KeyValue<Consommables> &keyValue()
{
    static const KeyValue<Consommables> table = [] {
        KeyValue<Consommables> kv = RecordLayout::keyValueOf(fields());
        // The record holds no fill level: the gauge column reads and sorts by the computed one.
        kv.add(QStringLiteral("progress"), ValueKind::Float,
               [](const C &c) -> QVariant { return Gauges::fillLevel(c.stock, c.reserveMax); });
        return kv;
    }();
    return table;
}

void encodeItems(ArchiveEncoder &coder, const Consommables &c, qint32 version)
{
    RecordLayout::encodeItems(fields(), coder, c, effectiveVersion(version));
}

void decodeItems(ArchiveDecoder &coder, Consommables &c, qint32 version)
{
    RecordLayout::decodeItems(fields(), coder, c, effectiveVersion(version));
}

} // namespace ConsommablesLayout

void ArchivedClass<Consommables>::encode(ArchiveEncoder &coder, const Consommables &item)
{
    ConsommablesLayout::encodeItems(coder, item, Consommables::kClassVersion);
}

void ArchivedClass<Consommables>::decode(ArchiveDecoder &coder, Consommables &item)
{
    ConsommablesLayout::decodeItems(coder, item, coder.versionForClassName(Consommables::kClassName));
}
