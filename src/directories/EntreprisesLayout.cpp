// The one table of Entreprises' archived items.
#include "directories/EntreprisesLayout.h"

namespace EntreprisesLayout {
namespace {

using namespace DirectoryLayout;
using E = Entreprises;

// Version 3 writes the items whose range holds 3. Versions 0 and 1 stored the postcode as a number and, like
// version 2, had no rating.
const Field<E> kFields[] = {
    text("entreprise", &E::entreprise),
    text("adresse", &E::adresse),
    text("codePostal", &E::codePostal, 2),
    integerAsText("codePostal", &E::codePostal, 1),
    text("ville", &E::ville),
    text("pays", &E::pays),
    text("telephone", &E::telephone),
    text("fax", &E::fax),
    text("email", &E::email),
    text("url", &E::url),
    text("activite", &E::activite),
    date("miseAJour", &E::miseAJour),
    hours(&E::horaires),
    text("remarques", &E::remarques),
    integer("cotation", &E::cotation, 3),
};

} // namespace

std::span<const Field<E>> fields() { return kFields; }

const KeyValue<E> &keyValue()
{
    static const KeyValue<E> table = DirectoryLayout::keyValue<E>(kFields);
    return table;
}

void encodeItems(ArchiveEncoder &coder, const E &firm, qint32 version)
{
    DirectoryLayout::encodeItems<E>(coder, firm, kFields, version);
}

void decodeItems(ArchiveDecoder &coder, E &firm, qint32 version)
{
    DirectoryLayout::decodeItems<E>(coder, firm, kFields, std::clamp(version, 0, E::kClassVersion));
}

} // namespace EntreprisesLayout

void ArchivedClass<Entreprises>::encode(ArchiveEncoder &coder, const Entreprises &firm)
{
    EntreprisesLayout::encodeItems(coder, firm, Entreprises::kClassVersion);
}

void ArchivedClass<Entreprises>::decode(ArchiveDecoder &coder, Entreprises &firm)
{
    EntreprisesLayout::decodeItems(coder, firm, coder.versionForClassName(Entreprises::kClassName));
}
