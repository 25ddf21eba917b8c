/*
 * Turns a colour into archive bytes and back; reading gives nullopt unless the archive's root
 * value is a colour.
 */
#include "platform/archive/StoredColor.h"

#include "platform/archive/Archiver.h"

QByteArray archivedColor(const QColor &color)
{
    return archivedDataWithRootValue(ArchiveValue::color(ArchiveColor::fromQColor(color)));
}

std::optional<QColor> colorFromArchive(QByteArrayView bytes)
{
    const ReadResult<ArchiveValue> read = unarchiveValueWithData(bytes);
    if (!read.value || read.value->kind() != ArchiveValue::Kind::Color)
        return std::nullopt;
    // A named colour must hold exactly three items, the third being its current value; otherwise
    // the result is nullopt.
    const ArchiveValue &v = *read.value;
    // A catalog colour is shown by its current value.
    if (v.colorValue().space == ArchiveColor::Space::Named)
        return v.items().size() == 3 ? std::optional(v.items()[2].colorValue().toQColor()) : std::nullopt;
    return v.colorValue().toQColor();
}
