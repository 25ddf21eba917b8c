// The one table of Consommables' archived items, its coder and key access built on it.
#include "registers/ConsommablesLayout.h"

#include "platform/archive/ArchiveDecoder.h"
#include "platform/archive/ArchiveEncoder.h"
#include "registers/Gauges.h"

#include <algorithm>
#include <limits>

namespace ConsommablesLayout {
namespace {

constexpr qint32 kAny = std::numeric_limits<qint32>::max();
using C = Consommables;

constexpr Field s(const char *n, QString C::*m) { return {n, Kind::String, 0, kAny, m}; }
constexpr Field d(const char *n, QDateTime C::*m) { return {n, Kind::Date, 0, kAny, nullptr, m}; }
constexpr Field i(const char *n, qint32 C::*m) { return {n, Kind::Int, 0, kAny, nullptr, nullptr, m}; }
constexpr Field f(const char *n, float C::*m, qint32 from)
{
    return {n, Kind::Float, from, kAny, nullptr, nullptr, nullptr, m};
}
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
        KeyValue<Consommables> kv;
        for (const Field &field : kFields) {
            const QString key = QString::fromLatin1(field.name);
            switch (field.kind) {
            case Kind::String: kv.add(key, field.string); break;
            case Kind::Date: kv.add(key, field.date); break;
            case Kind::Int: kv.add(key, field.integer); break;
            case Kind::Float: kv.add(key, field.real); break;
            case Kind::IntAsFloat: break;   // the same field as its "f" item
            }
        }
        // The record holds no fill level: the gauge column reads and sorts by the computed one.
        kv.add(QStringLiteral("progress"), ValueKind::Float,
               [](const C &c) -> QVariant { return Gauges::fillLevel(c.stock, c.reserveMax); });
        return kv;
    }();
    return table;
}

void encodeItems(ArchiveEncoder &coder, const Consommables &c, qint32 version)
{
    version = effectiveVersion(version);
    for (const Field &field : kFields) {
        if (!field.readIn(version))
            continue;
        switch (field.kind) {
        case Kind::String: coder.encodeObject(c.*(field.string)); break;
        case Kind::Date: coder.encodeObject(c.*(field.date)); break;
        case Kind::Int: coder.encodeValueOfObjCType("i", c.*(field.integer)); break;
        case Kind::Float: coder.encodeValueOfObjCType("f", c.*(field.real)); break;
        case Kind::IntAsFloat:
            // Only old-version fixtures write this: version 1 kept whole numbers.
            coder.encodeValueOfObjCType("i", qint32(c.*(field.real)));
            break;
        }
    }
}

void decodeItems(ArchiveDecoder &coder, Consommables &c, qint32 version)
{
    version = effectiveVersion(version);
    for (const Field &field : kFields) {
        if (!field.readIn(version))
            continue;
        switch (field.kind) {
        case Kind::String: coder.decodeObject(c.*(field.string)); break;
        case Kind::Date: coder.decodeObject(c.*(field.date)); break;
        case Kind::Int: coder.decodeValueOfObjCType("i", c.*(field.integer)); break;
        case Kind::Float: coder.decodeValueOfObjCType("f", c.*(field.real)); break;
        case Kind::IntAsFloat: {
            qint32 whole = 0;
            coder.decodeValueOfObjCType("i", whole);
            c.*(field.real) = float(whole);
            break;
        }
        }
        if (coder.failed())
            return;
    }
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
