/*
 * Moves a photo between an archive and a record's single QByteArray. decode unwraps our own image
 * class to its plain bytes and turns any other object into a small archive through storedObject;
 * encode tells the cases apart by null and by the archive header, and rebuilds the tree with
 * objectOf. Sharing rests on the bytes kept in the decoder: slots that read one identity get the
 * same QByteArray, whose buffer address is then encode's key.
 */
#include "platform/archive/ArchiveImage.h"

#include "platform/archive/ArchiveClasses.h"
#include "platform/archive/ArchiveDecoder.h"
#include "platform/archive/ArchiveEncoder.h"
#include "platform/archive/Archiver.h"

#include <cstring>

namespace ArchiveImage {
namespace {

// Two bytes and eleven letters make the 13 that isStoredObject compares; the literal's closing
// zero is not compared.
constexpr char kHeader[] = "\x04\x0bstreamtyped";

// Our own image class, as our encoder writes it: [i] the byte count, [Nc] the bytes.
bool ownImage(const ArchiveValue &v, QByteArray &bytes)
{
    const auto &chain = v.chain();
    const auto &groups = v.groups();
    // The chain's length is settled here because the loop below indexes kImage with the chain's
    // positions.
    if (v.kind() != ArchiveValue::Kind::Object || chain.size() != std::size(ArchiveClasses::kImage))
        return false;
    for (size_t i = 0; i < chain.size(); ++i)
        if (chain[i].name != ArchiveClasses::kImage[i].name || chain[i].version != ArchiveClasses::kImage[i].version)
            return false;
    if (groups.size() != 2 || groups[0].types != "i" || groups[0].values.size() != 1 || groups[1].values.size() != 1)
        return false;
    const QByteArray data = groups[1].values[0].toByteArray();
    // Both counts must agree with the bytes: five bytes need the type "[5c]" and the integer 5. On
    // a mismatch decode keeps the object whole instead.
    if (groups[1].types != "[" + QByteArray::number(data.size()) + "c]" || groups[0].values[0].toInteger() != data.size())
        return false;
    bytes = data.isNull() ? QByteArray("") : data;
    return true;
}

void collect(const ArchiveValue &v, std::vector<QByteArray> &out, int depth)
{
    // Bounds the recursion, as the nesting comes from the archive: the root is depth 0, and
    // whatever lies below depth 64 is left out.
    if (depth > 64)
        return;
    switch (v.kind()) {
    case ArchiveValue::Kind::Data:
    case ArchiveValue::Kind::MutableData:
    case ArchiveValue::Kind::Image:
        // Shorter runs are names and counts, never an image file.
        if (v.toByteArray().size() >= 16)
            out.push_back(v.toByteArray());
        break;
    case ArchiveValue::Kind::Array:
    case ArchiveValue::Kind::MutableArray:
        for (const ArchiveValue &item : v.items())
            collect(item, out, depth + 1);
        break;
    case ArchiveValue::Kind::Dictionary:
    case ArchiveValue::Kind::MutableDictionary:
        // Only the values are searched, not the keys.
        for (const auto &[key, item] : v.entries())
            collect(item, out, depth + 1);
        break;
    case ArchiveValue::Kind::Object:
        for (const ArchiveGroup &group : v.groups())
            for (const ArchiveValue &item : group.values)
                collect(item, out, depth + 1);
        break;
    default:
        break;
    }
}

} // namespace

bool isStoredObject(QByteArrayView photo)
{
    // The size test comes first, so memcmp has its 13 bytes to read.
    return photo.size() > 16 && std::memcmp(photo.data(), kHeader, 13) == 0;
}

QByteArray storedObject(const ArchiveValue &object)
{
    ArchiveEncoder coder;
    coder.encodeObject(object);
    return coder.finish();
}

ArchiveValue objectOf(QByteArrayView photo)
{
    if (!isStoredObject(photo))
        return {};
    ArchiveDecoder coder(photo);
    ArchiveValue v;
    // Bytes left over after the root give nil, just as a failed read does.
    if (!coder.decodeObjectAsStored(v) || !coder.atEnd())
        return {};
    return v;
}

std::vector<QByteArray> embeddedData(const ArchiveValue &object)
{
    std::vector<QByteArray> out;
    collect(object, out, 0);
    return out;
}

void decode(ArchiveDecoder &coder, QByteArray &photo)
{
    ArchiveValue v;
    // A failed read leaves photo as it was.
    if (!coder.decodeObjectAsStored(v))
        return;
    if (v.isNil()) {
        photo = QByteArray();
        return;
    }
    if (ownImage(v, photo))
        return;
    if (v.identity() != 0) {
        const QByteArray kept = coder.keptFor(v.identity());
        if (!kept.isNull()) {
            photo = kept;
            return;
        }
    }
    photo = storedObject(v);
    if (v.identity() != 0)
        coder.keep(v.identity(), photo);
}

// Copies of one QByteArray share a buffer and so a key. That buffer must therefore outlive the
// coder's finish().
void encode(ArchiveEncoder &coder, const QByteArray &photo)
{
    // Without this test a null photo would be written as an image of no bytes instead of nil.
    if (photo.isNull())
        coder.encodeNil();
    else if (isStoredObject(photo))
        coder.encodeShared(photo.constData(), objectOf(photo));
    else
        coder.encodeObject(ArchiveValue::encodedImage(photo));
}

} // namespace ArchiveImage
