// The one table of Structures' archived items.
#include "directories/StructuresLayout.h"

namespace StructuresLayout {
namespace {

using namespace RecordLayout;
using S = Structures;

// The declared order, but for the web address written before the e-mail address.
const Field<S> kFields[] = {
    s("nom", &S::nom),
    i("type", &S::type),
    s("affiliation", &S::affiliation),
    s("gerant", &S::gerant),
    s("adresse", &S::adresse),
    i("codePostal", &S::codePostal),
    s("ville", &S::ville),
    s("pays", &S::pays),
    s("telephone", &S::telephone),
    s("portable", &S::portable),
    s("fax", &S::fax),
    s("url", &S::url),
    s("email", &S::email),
    i("cotation", &S::cotation),
    d("miseAJour", &S::miseAJour),
    s("plongee_1", &S::plongee_1),
    s("plongee_2", &S::plongee_2),
    s("plongee_3", &S::plongee_3),
    s("plongee_4", &S::plongee_4),
    s("plongee_5", &S::plongee_5),
    f("bapteme", &S::bapteme),
    f("prix_1", &S::prix_1),
    f("prix_2", &S::prix_2),
    f("prix_3", &S::prix_3),
    f("prix_4", &S::prix_4),
    f("prix_5", &S::prix_5),
    s("formation_1", &S::formation_1),
    s("formation_2", &S::formation_2),
    s("formation_3", &S::formation_3),
    s("formation_4", &S::formation_4),
    s("formation_5", &S::formation_5),
    s("formation_6", &S::formation_6),
    f("prixForm_1", &S::prixForm_1),
    f("prixForm_2", &S::prixForm_2),
    f("prixForm_3", &S::prixForm_3),
    f("prixForm_4", &S::prixForm_4),
    f("prixForm_5", &S::prixForm_5),
    f("prixForm_6", &S::prixForm_6),
    texts<&S::horaires>("horaires"),
    i("nbPlongees", &S::nbPlongees),
    s("remarques", &S::remarques),
};

// A row's place in kFields is its place in the stream, so moving, inserting or dropping one
// changes how existing archives are read. Both version arguments are the same constant, which
// means a new S::kClassVersion changes the two together and no second table is chosen by version.
const Layout<S> kLayout{kFields, S::kClassVersion, S::kClassVersion, Misfit::ReadsAsAbsent};

} // namespace

// The header gives this function itself to ArchivedRecord as a template argument, so its signature
// is part of how Structures is archived.
const Layout<Structures> &layout() { return kLayout; }

// Derived from the archive rows, so a field added to kFields reaches both tables without a second
// list to maintain.
const KeyValue<Structures> &keyValue()
{
    // Built on the first call and kept for the rest of the run; later calls return the same
    // object.
    static const KeyValue<Structures> table = keyValueOf(kLayout.fields);
    return table;
}

} // namespace StructuresLayout
