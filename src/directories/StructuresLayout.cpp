// The one table of Structures' archived items.
#include "directories/StructuresLayout.h"

namespace StructuresLayout {
namespace {

using namespace DirectoryLayout;
using S = Structures;

// The declared order, but for the web address written before the e-mail address.
const Field<S> kFields[] = {
    text("nom", &S::nom),
    integer("type", &S::type),
    text("affiliation", &S::affiliation),
    text("gerant", &S::gerant),
    text("adresse", &S::adresse),
    integer("codePostal", &S::codePostal),
    text("ville", &S::ville),
    text("pays", &S::pays),
    text("telephone", &S::telephone),
    text("portable", &S::portable),
    text("fax", &S::fax),
    text("url", &S::url),
    text("email", &S::email),
    integer("cotation", &S::cotation),
    date("miseAJour", &S::miseAJour),
    text("plongee_1", &S::plongee_1),
    text("plongee_2", &S::plongee_2),
    text("plongee_3", &S::plongee_3),
    text("plongee_4", &S::plongee_4),
    text("plongee_5", &S::plongee_5),
    real("bapteme", &S::bapteme),
    real("prix_1", &S::prix_1),
    real("prix_2", &S::prix_2),
    real("prix_3", &S::prix_3),
    real("prix_4", &S::prix_4),
    real("prix_5", &S::prix_5),
    text("formation_1", &S::formation_1),
    text("formation_2", &S::formation_2),
    text("formation_3", &S::formation_3),
    text("formation_4", &S::formation_4),
    text("formation_5", &S::formation_5),
    text("formation_6", &S::formation_6),
    real("prixForm_1", &S::prixForm_1),
    real("prixForm_2", &S::prixForm_2),
    real("prixForm_3", &S::prixForm_3),
    real("prixForm_4", &S::prixForm_4),
    real("prixForm_5", &S::prixForm_5),
    real("prixForm_6", &S::prixForm_6),
    hours(&S::horaires),
    integer("nbPlongees", &S::nbPlongees),
    text("remarques", &S::remarques),
};

} // namespace

std::span<const Field<S>> fields() { return kFields; }

const KeyValue<S> &keyValue()
{
    static const KeyValue<S> table = DirectoryLayout::keyValue<S>(kFields);
    return table;
}

void encodeItems(ArchiveEncoder &coder, const S &structure)
{
    DirectoryLayout::encodeItems<S>(coder, structure, kFields, S::kClassVersion);
}

void decodeItems(ArchiveDecoder &coder, S &structure)
{
    DirectoryLayout::decodeItems<S>(coder, structure, kFields, S::kClassVersion);
}

} // namespace StructuresLayout

void ArchivedClass<Structures>::encode(ArchiveEncoder &coder, const Structures &structure)
{
    StructuresLayout::encodeItems(coder, structure);
}

// Whatever version the file records for the class, the one layout is read.
void ArchivedClass<Structures>::decode(ArchiveDecoder &coder, Structures &structure)
{
    StructuresLayout::decodeItems(coder, structure);
}
