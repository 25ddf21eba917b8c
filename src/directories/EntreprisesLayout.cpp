// The one table of Entreprises' archived items.
#include "directories/EntreprisesLayout.h"

#include <algorithm>

namespace EntreprisesLayout {
namespace {

using namespace RecordLayout;
using E = Entreprises;

// Version 3 writes the items whose range holds 3. Versions 0 and 1 stored the postcode as a number and, like
// version 2, had no rating.
const Field<E> kFields[] = {
    s("entreprise", &E::entreprise),
    s("adresse", &E::adresse),
    s("codePostal", &E::codePostal, 2),
    intAsText("codePostal", &E::codePostal, 1),
    s("ville", &E::ville),
    s("pays", &E::pays),
    s("telephone", &E::telephone),
    s("fax", &E::fax),
    s("email", &E::email),
    s("url", &E::url),
    s("activite", &E::activite),
    d("miseAJour", &E::miseAJour),
    texts<&E::horaires>("horaires"),
    s("remarques", &E::remarques),
    i("cotation", &E::cotation, 3),
};

} // namespace

std::span<const Field<E>> fields() { return kFields; }

const KeyValue<E> &keyValue()
{
    static const KeyValue<E> table = keyValueOf<E>(kFields);
    return table;
}

void encodeItems(ArchiveEncoder &coder, const E &firm, qint32 version)
{
    RecordLayout::encodeItems<E>(kFields, coder, firm, version);
}

void decodeItems(ArchiveDecoder &coder, E &firm, qint32 version)
{
    RecordLayout::decodeItems<E>(kFields, coder, firm, std::clamp(version, 0, E::kClassVersion), Misfit::ReadsAsAbsent);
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
