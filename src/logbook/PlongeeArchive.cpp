// The logbook file: one root array of dives.
#include "logbook/PlongeeArchive.h"

#include "platform/archive/Archiver.h"

namespace PlongeeArchive {

QByteArray archive(const QList<Plongee> &dives)
{
    return archivedDataWithRootObject(dives);
}

Result unarchive(QByteArrayView data, const std::function<void(qint64)> &readUpTo)
{
    ReadResult<QList<Plongee>> read = unarchiveObjectWithData<Plongee>(data, readUpTo);
    if (!read.value)
        return {std::nullopt, read.error};
    return {std::move(read.value), {}};
}

} // namespace PlongeeArchive
