// The one table of Entreprises' archived items.
#include "directories/EntreprisesLayout.h"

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

// A version above the current one reads as the current one.
const Layout<E> kLayout{kFields, 0, E::kClassVersion, Misfit::ReadsAsAbsent};

} // namespace

const Layout<E> &layout() { return kLayout; }

const KeyValue<E> &keyValue()
{
    static const KeyValue<E> table = keyValueOf(kLayout.fields);
    return table;
}

} // namespace EntreprisesLayout
