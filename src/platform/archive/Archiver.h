#pragma once

#include "platform/PageHints.h"
#include "platform/ReadError.h"
#include "platform/archive/ArchiveDecoder.h"
#include "platform/archive/ArchiveEncoder.h"
#include "platform/archive/ArchiveValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <algorithm>
#include <functional>
#include <vector>

// The document files: one root NSMutableArray of records of one class.
template <typename R>
QByteArray archivedDataWithRootObject(const QList<R> &records)
{
    ArchiveEncoder coder;
    static constexpr ArchiveClassLevel kMutableArray[] = {{"NSMutableArray", 0}, {"NSArray", 0}, {"NSObject", 0}};
    coder.beginObjectGroup();
    coder.beginObject(kMutableArray, std::size(kMutableArray));
    coder.encodeValueOfObjCType("i", qint32(records.size()));
    for (const R &record : records)
        coder.encodeRecord(record);
    coder.endObject();
    return coder.finish();
}

// All the records or an error, never part of them. The root must be an array (mutable or not) whose every
// element is a record of class R; anything after the root is an error too. readUpTo, when given, hears from
// time to time how far into the bytes the records made so far have taken the reader.
template <typename R>
ReadResult<QList<R>> unarchiveObjectWithData(QByteArrayView data, const std::function<void(qint64)> &readUpTo = {})
{
    ArchiveDecoder coder(data);
    QList<R> records;
    qint32 count = 0;
    if (coder.beginRootArray(count)) {
        // A record is large in memory and small in bytes: the count alone, which a damaged or hostile file
        // may make anything, is trusted only as far as the bytes could hold that many records.
        if constexpr (requires { ArchivedClass<R>::fewestBytes(); })
            records.reserve(std::min<qsizetype>(qsizetype(std::max(count, 0)),
                                                data.size() / ArchivedClass<R>::fewestBytes()));
        // Each record is read where it stays: a failed read drops them all. The records' pages are made a
        // batch at a time, just ahead of the records written into them, never further than the count says.
        constexpr qint32 kBatch = 256;
        for (qint32 i = 0; i < count && !coder.failed(); ++i) {
            if (i % kBatch == 0 && records.capacity() - records.size() >= kBatch)
                PageHints::aboutToWrite(records.data() + records.size(), kBatch * sizeof(R));
            coder.decodeRecord(records.emplace_back());
            if (readUpTo && (i & 63) == 63)
                readUpTo(coder.offset());
        }
        coder.endRootArray();
    }
    if (coder.failed())
        return {{}, coder.error()};
    return {std::move(records), {}};
}

// Any archive of value classes with one root object, as the platform's single-root archiver writes it.
QByteArray archivedDataWithRootValue(const ArchiveValue &root);
ReadResult<ArchiveValue> unarchiveValueWithData(QByteArrayView data);

// An archive as its sequence of top-level groups (a colour list is one).
QByteArray archivedDataWithGroups(const std::vector<ArchiveGroup> &groups);
ReadResult<std::vector<ArchiveGroup>> unarchiveGroupsWithData(QByteArrayView data);
