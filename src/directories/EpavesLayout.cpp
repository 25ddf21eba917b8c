// The one table of Epaves' archived items, its coder and key access built on it.
#include "directories/EpavesLayout.h"

#include "platform/archive/ArchiveDecoder.h"
#include "platform/archive/ArchiveEncoder.h"

#include <algorithm>
#include <limits>

namespace EpavesLayout {
namespace {

constexpr qint32 kAny = std::numeric_limits<qint32>::max();

constexpr Field s(const char *n, QString Epaves::*m, qint32 from = 0) { return {n, Kind::String, from, kAny, m}; }
constexpr Field d(const char *n, QDateTime Epaves::*m, qint32 from = 0)
{
    return {n, Kind::Date, from, kAny, nullptr, m};
}
constexpr Field img(const char *n, QByteArray Epaves::*m) { return {n, Kind::Image, 0, kAny, nullptr, nullptr, m}; }
constexpr Field i(const char *n, qint32 Epaves::*m, qint32 from = 0)
{
    return {n, Kind::Int, from, kAny, nullptr, nullptr, nullptr, m};
}
constexpr Field f(const char *n, float Epaves::*m, qint32 from = 0)
{
    return {n, Kind::Float, from, kAny, nullptr, nullptr, nullptr, nullptr, m};
}
constexpr Field oldInt(const char *n, float Epaves::*m, qint32 to)
{
    return {n, Kind::IntAsFloat, 0, to, nullptr, nullptr, nullptr, nullptr, m};
}

// Version 6 writes the items whose range holds 6. Versions 0 and 1 share one layout.
const Field kFields[] = {
    s("nom", &Epaves::nom),
    s("type", &Epaves::type),
    s("immatriculation", &Epaves::immatriculation),
    s("nationalite", &Epaves::nationalite),
    f("longueur", &Epaves::longueur, 4),
    oldInt("longueur", &Epaves::longueur, 3),
    f("largeur", &Epaves::largeur, 4),
    oldInt("largeur", &Epaves::largeur, 3),
    i("materiau", &Epaves::materiau),
    i("jauge", &Epaves::jauge),
    i("propulsion", &Epaves::propulsion),
    s("dateConstruction", &Epaves::dateConstruction),
    s("lieuConstruction", &Epaves::lieuConstruction),
    s("dateNaufrage", &Epaves::dateNaufrage),
    s("causeNaufrage", &Epaves::causeNaufrage),
    f("pointHaut", &Epaves::pointHaut),
    f("pointBas", &Epaves::pointBas),
    i("orientationSwitch", &Epaves::orientationSwitch, 3),
    i("orientation", &Epaves::orientation),
    i("inclinaison", &Epaves::inclinaison),
    d("dateVisite", &Epaves::dateVisite),
    i("aVisiter", &Epaves::aVisiter, 2),
    s("lieu", &Epaves::lieu),
    s("site", &Epaves::site),
    s("pays", &Epaves::pays),
    s("gps", &Epaves::gps),
    i("gpsSystem", &Epaves::gpsSystem),
    i("acces", &Epaves::acces),
    i("accesBord", &Epaves::accesBord),
    i("localisation", &Epaves::localisation),
    i("interet", &Epaves::interet),
    i("technicite", &Epaves::technicite),
    s("relevement1", &Epaves::relevement1),
    s("relevement2", &Epaves::relevement2),
    s("relevement3", &Epaves::relevement3),
    img("photo", &Epaves::photo),
    s("notes", &Epaves::notes),
    s("typeMachine", &Epaves::typeMachine, 5),
    s("puissance", &Epaves::puissance, 5),
    i("puissancePopUp", &Epaves::puissancePopUp, 6),
    s("natureFond", &Epaves::natureFond, 5),
    s("nomsPrecedents", &Epaves::nomsPrecedents, 5),
    s("armateur", &Epaves::armateur, 5),
    s("ports", &Epaves::ports, 5),
    s("capitaine", &Epaves::capitaine, 5),
    s("equipage", &Epaves::equipage, 5),
    s("chargement", &Epaves::chargement, 5),
    s("provenance", &Epaves::provenance, 5),
    s("destination", &Epaves::destination, 5),
    d("miseAJour", &Epaves::miseAJour, 5),
};

// Files of version 4 and older hold none of these texts; a record read from one has them empty, not absent.
QString Epaves::*const kLaterTexts[] = {
    &Epaves::typeMachine, &Epaves::puissance, &Epaves::natureFond, &Epaves::nomsPrecedents, &Epaves::armateur,
    &Epaves::ports, &Epaves::capitaine, &Epaves::equipage, &Epaves::chargement, &Epaves::provenance,
    &Epaves::destination,
};

} // namespace

std::span<const Field> fields() { return kFields; }

const KeyValue<Epaves> &keyValue()
{
    static const KeyValue<Epaves> table = [] {
        KeyValue<Epaves> kv;
        for (const Field &field : kFields) {
            const QString key = QString::fromLatin1(field.name);
            switch (field.kind) {
            case Kind::String: kv.add(key, field.string); break;
            case Kind::Date: kv.add(key, field.date); break;
            case Kind::Image: kv.add(key, field.bytes); break;
            case Kind::Int: kv.add(key, field.integer); break;
            case Kind::Float: kv.add(key, field.real); break;
            case Kind::IntAsFloat: break;   // the same field as its "f" item
            }
        }
        return kv;
    }();
    return table;
}

void encodeItems(ArchiveEncoder &coder, const Epaves &w, qint32 version)
{
    for (const Field &field : kFields) {
        if (!field.readIn(version))
            continue;
        switch (field.kind) {
        case Kind::String: coder.encodeObject(w.*(field.string)); break;
        case Kind::Date: coder.encodeObject(w.*(field.date)); break;
        case Kind::Image:
            if ((w.*(field.bytes)).isNull())
                coder.encodeNil();
            else
                coder.encodeObject(ArchiveValue::encodedImage(w.*(field.bytes)));
            break;
        case Kind::Int: coder.encodeValueOfObjCType("i", w.*(field.integer)); break;
        case Kind::Float: coder.encodeValueOfObjCType("f", w.*(field.real)); break;
        case Kind::IntAsFloat:
            // Only old-version fixtures write this: a float of an old file was always a whole number.
            coder.encodeValueOfObjCType("i", qint32(w.*(field.real)));
            break;
        }
    }
}

void decodeItems(ArchiveDecoder &coder, Epaves &w, qint32 version)
{
    version = std::min(version, Epaves::kClassVersion);
    if (version <= 4)
        for (QString Epaves::*text : kLaterTexts)
            w.*text = QLatin1String("");
    for (const Field &field : kFields) {
        if (!field.readIn(version))
            continue;
        switch (field.kind) {
        case Kind::String: coder.decodeObject(w.*(field.string)); break;
        case Kind::Date: coder.decodeObject(w.*(field.date)); break;
        case Kind::Image: {
            ArchiveValue photo;
            if (!coder.decodeObject(photo))
                break;
            if (photo.kind() == ArchiveValue::Kind::Image)
                w.*(field.bytes) = photo.toByteArray();
            else if (!photo.isNil())
                coder.fail(ReadError::Code::WrongFormat, QStringLiteral("the photo of a wreck is not an image"));
            break;
        }
        case Kind::Int: coder.decodeValueOfObjCType("i", w.*(field.integer)); break;
        case Kind::Float: coder.decodeValueOfObjCType("f", w.*(field.real)); break;
        case Kind::IntAsFloat: {
            qint32 whole = 0;
            coder.decodeValueOfObjCType("i", whole);
            w.*(field.real) = float(whole);
            break;
        }
        }
        if (coder.failed())
            return;
    }
}

} // namespace EpavesLayout

void ArchivedClass<Epaves>::encode(ArchiveEncoder &coder, const Epaves &wreck)
{
    EpavesLayout::encodeItems(coder, wreck, Epaves::kClassVersion);
}

void ArchivedClass<Epaves>::decode(ArchiveDecoder &coder, Epaves &wreck)
{
    EpavesLayout::decodeItems(coder, wreck, coder.versionForClassName(Epaves::kClassName));
}
