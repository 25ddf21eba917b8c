#pragma once
// A photo slot of a record as the record keeps it, in one QByteArray: null for none; an image file's own
// bytes (the photos users give, and our own image class); or an image object that another program wrote,
// kept as it was read. Such an object's inside is not ours to know, so it is kept as its decoded tree, in
// the bytes of a one-root archive of it, and written back from that tree: the object comes out as it went
// in, while whatever image data it holds can still be found and shown.

#include "platform/archive/ArchiveValue.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

class ArchiveDecoder;
class ArchiveEncoder;

namespace ArchiveImage {

bool isStoredObject(QByteArrayView photo);
QByteArray storedObject(const ArchiveValue &object);
// The tree a stored object holds; nil when the bytes are not one.
ArchiveValue objectOf(QByteArrayView photo);
// Every run of bytes inside the object that may be an image file, in the order it was stored.
std::vector<QByteArray> embeddedData(const ArchiveValue &object);

// One "@" item of a photo slot. An object read twice (the platform shares one image between records) gives
// the same bytes, which the encoder then writes once again and refers to after.
void decode(ArchiveDecoder &coder, QByteArray &photo);
void encode(ArchiveEncoder &coder, const QByteArray &photo);

} // namespace ArchiveImage
