// Feeds arbitrary bytes to every entry point of the typed-stream reader. Besides the sanitizers' findings,
// anything that reads back must write out and read back to the same bytes.
#include "platform/archive/StoredColor.h"
#include "platform/archive/Archiver.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Mixes an optional object, plain objects, packed scalars and a value of open type, so one record
// takes the typed reader through several decoding paths.
struct FuzzRecord {
    std::optional<NumberArray> samples;
    QString text;
    QDateTime when;
    QByteArray bytes;
    qint32 number = 0;
    float depth = 0;
    ArchiveValue other;
};

} // namespace

template <>
struct ArchivedClass<FuzzRecord> {
    // The class name and version here must agree with the name and version that decode checks.
    static constexpr ArchiveClassLevel chain[] = {{"Plongee", 27}, {"NSObject", 0}};
    // The stream is read by position: the order of these calls and the "if" type string, i for the
    // qint32 and f for the float, must match decode exactly.
    static void encode(ArchiveEncoder &coder, const FuzzRecord &r)
    {
        coder.encodeObject(r.samples);
        coder.encodeObject(r.text);
        coder.encodeObject(r.when);
        coder.encodeObject(r.bytes);
        coder.encodeValuesOfObjCTypes("if", r.number, r.depth);
        coder.encodeObject(r.other);
    }
    static void decode(ArchiveDecoder &coder, FuzzRecord &r)
    {
        // A record of version 26 or lower keeps its default field values.
        if (coder.versionForClassName("Plongee") < 27)
            return;
        coder.decodeObject(r.samples);
        coder.decodeObject(r.text);
        coder.decodeObject(r.when);
        coder.decodeObject(r.bytes);
        coder.decodeValuesOfObjCTypes("if", r.number, r.depth);
        coder.decodeObject(r.other);
    }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // The input itself is not compared, since different bytes may hold the same value. The first
    // writing is the reference, and the second must equal it; comparing bytes also copes with NaN,
    // which never equals itself.
    const ReadResult<ArchiveValue> root = unarchiveValueWithData(bytes);
    if (root.value) {
        const QByteArray once = archivedDataWithRootValue(*root.value);
        const ReadResult<ArchiveValue> again = unarchiveValueWithData(once);
        if (!again.value || archivedDataWithRootValue(*again.value) != once)
            std::abort();
    }

    // Each reader gets the same full input, whether or not the one before it accepted it.
    const ReadResult<std::vector<ArchiveGroup>> groups = unarchiveGroupsWithData(bytes);
    if (groups.value) {
        const QByteArray once = archivedDataWithGroups(*groups.value);
        const ReadResult<std::vector<ArchiveGroup>> again = unarchiveGroupsWithData(once);
        if (!again.value || archivedDataWithGroups(*again.value) != once)
            std::abort();
    }

    // This pass is the one that goes through FuzzRecord's own decode and encode.
    const ReadResult<QList<FuzzRecord>> records = unarchiveObjectWithData<FuzzRecord>(bytes);
    if (records.value) {
        const QByteArray once = archivedDataWithRootObject(*records.value);
        const ReadResult<QList<FuzzRecord>> again = unarchiveObjectWithData<FuzzRecord>(once);
        if (!again.value || archivedDataWithRootObject(*again.value) != once)
            std::abort();
    }

    (void)colorFromArchive(bytes);
    return 0;
}
