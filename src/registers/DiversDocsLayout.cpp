// The one table of DiversDocs' archived items.
#include "registers/DiversDocsLayout.h"

namespace DiversDocsLayout {
namespace {

using namespace RecordLayout;
using D = DiversDocs;

// Row order is the order of the items in the archive: a changed order would read existing files
// into the wrong members.
const Field<D> kFields[] = {
    i("type", &D::type),
    s("titre", &D::titre),
    s("emetteur", &D::emetteur),
    d("date", &D::date),
    i("renouveler", &D::renouveler),
    d("dateRenouvellement", &D::dateRenouvellement),
    image("photocopy", &D::photocopy),
    s("notes", &D::notes),
};

const Layout<D> kLayout{kFields, D::kClassVersion, D::kClassVersion, Misfit::ReadsAsAbsent};

} // namespace

const Layout<DiversDocs> &layout() { return kLayout; }

const KeyValue<DiversDocs> &keyValue()
{
    // Built once, on the first call; the returned reference stays good until the program's static
    // objects are destroyed.
    static const KeyValue<DiversDocs> table = keyValueOf(kLayout.fields);
    return table;
}

} // namespace DiversDocsLayout
