/*
 * Turns a root value or a list of groups into archive bytes and back, with a fresh encoder or
 * decoder for each call. The readers check failed() last, so an error comes back without the part
 * already read.
 */
#include "platform/archive/Archiver.h"

QByteArray archivedDataWithRootValue(const ArchiveValue &root)
{
    ArchiveEncoder coder;
    coder.encodeObject(root);
    return coder.finish();
}

ReadResult<ArchiveValue> unarchiveValueWithData(QByteArrayView data)
{
    ArchiveDecoder coder(data);
    ArchiveValue root;
    // Leftover bytes are looked for only once the root has decoded.
    if (coder.decodeObject(root) && !coder.atEnd())
        coder.fail(ReadError::Code::WrongFormat, QStringLiteral("data after the root object"));
    if (coder.failed())
        return {{}, coder.error()};
    return {std::move(root), {}};
}

QByteArray archivedDataWithGroups(const std::vector<ArchiveGroup> &groups)
{
    ArchiveEncoder coder;
    for (const ArchiveGroup &g : groups)
        coder.encodeGroup(g);
    return coder.finish();
}

ReadResult<std::vector<ArchiveGroup>> unarchiveGroupsWithData(QByteArrayView data)
{
    ArchiveDecoder coder(data);
    std::vector<ArchiveGroup> groups;
    while (!coder.failed() && !coder.atEnd()) {
        ArchiveGroup g;
        if (coder.decodeGroup(g))
            groups.push_back(std::move(g));
    }
    if (coder.failed())
        return {{}, coder.error()};
    return {std::move(groups), {}};
}
