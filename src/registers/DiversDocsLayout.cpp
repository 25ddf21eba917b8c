// The one table of DiversDocs' archived items.
#include "registers/DiversDocsLayout.h"

namespace DiversDocsLayout {
namespace {

using namespace RecordLayout;
using D = DiversDocs;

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

} // namespace

std::span<const Field<D>> fields() { return kFields; }

const KeyValue<D> &keyValue()
{
    static const KeyValue<D> table = keyValueOf<D>(kFields);
    return table;
}

} // namespace DiversDocsLayout

void ArchivedClass<DiversDocs>::encode(ArchiveEncoder &coder, const DiversDocs &doc)
{
    RecordLayout::encodeItems(DiversDocsLayout::fields(), coder, doc, DiversDocs::kClassVersion);
}

void ArchivedClass<DiversDocs>::decode(ArchiveDecoder &coder, DiversDocs &doc)
{
    RecordLayout::decodeItems(DiversDocsLayout::fields(), coder, doc, DiversDocs::kClassVersion, RecordLayout::Misfit::ReadsAsAbsent);
}
