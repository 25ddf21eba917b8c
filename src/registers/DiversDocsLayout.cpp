// The one table of DiversDocs' archived items.
#include "registers/DiversDocsLayout.h"

namespace DiversDocsLayout {
namespace {

using namespace FlatLayout;
using D = DiversDocs;

const Field<D> kFields[] = {
    integer("type", &D::type),
    text("titre", &D::titre),
    text("emetteur", &D::emetteur),
    date("date", &D::date),
    integer("renouveler", &D::renouveler),
    date("dateRenouvellement", &D::dateRenouvellement),
    image("photocopy", &D::photocopy),
    text("notes", &D::notes),
};

} // namespace

std::span<const Field<D>> fields() { return kFields; }

const KeyValue<D> &keyValue()
{
    static const KeyValue<D> table = FlatLayout::keyValue<D>(kFields);
    return table;
}

} // namespace DiversDocsLayout

void ArchivedClass<DiversDocs>::encode(ArchiveEncoder &coder, const DiversDocs &doc)
{
    FlatLayout::encodeItems<DiversDocs>(coder, doc, DiversDocsLayout::fields());
}

void ArchivedClass<DiversDocs>::decode(ArchiveDecoder &coder, DiversDocs &doc)
{
    FlatLayout::decodeItems<DiversDocs>(coder, doc, DiversDocsLayout::fields());
}
