#pragma once

#include "platform/ReadError.h"
#include "platform/archive/ArchiveClassLevel.h"
#include "platform/archive/ArchiveScalar.h"
#include "platform/archive/ArchiveValue.h"
#include "platform/archive/NumberArray.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <algorithm>
#include <climits>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

// Reads a classic typed-stream archive from untrusted bytes. Every call reads one group and checks that its
// type string is the one asked for; the first failure is kept, with the byte offset where it happened, and
// every later call does nothing and returns false. Only the value classes and the record class asked for are
// built; any other class name is an error. Lengths and counts are checked against the bytes left and nesting
// is capped, so no input makes it allocate more than the input justifies, recurse without bound or hang.
class ArchiveDecoder
{
public:
    static constexpr int NotFound = INT_MAX;   // versionForClassName of a class the archive does not hold
    static constexpr int kMaxDepth = 64;       // objects inside objects
    static constexpr qint64 kMaxBytes = qint64(1) << 30;   // the largest archive read: 1 GB

    // Reads the header. The decoder keeps a view: the bytes must outlive it.
    explicit ArchiveDecoder(QByteArrayView bytes);
    ArchiveDecoder(QByteArray &&) = delete;

    bool failed() const { return bool(_error); }
    const ReadError &error() const { return _error; }
    // For decode routines that find something wrong in what they read (the first failure wins).
    void fail(ReadError::Code code, const QString &detail);
    qint64 offset() const { return qint64(_p - _begin); }
    bool atEnd() const { return _p == _end; }

    // Object items, one "@" group each; nil gives a null QString, an invalid QDateTime, a null QByteArray
    // or an empty optional. Strings may be NSString or NSMutableString, arrays NSArray or NSMutableArray.
    bool decodeObject(QString &text);
    bool decodeObject(QDateTime &when);
    bool decodeObject(std::optional<NumberArray> &numbers);
    bool decodeObject(QByteArray &bytes);
    bool decodeObject(ArchiveValue &value);
    // An "@" item of any class, read as it stands (ArchiveValue::Kind::Object), value classes included: for a
    // slot whose objects come from elsewhere and must be written back as they were. Types that the format
    // cannot carry still fail.
    bool decodeObjectAsStored(ArchiveValue &value);

    // What a reader made of an object read before, by its identity, so that one object read twice stays one.
    QByteArray keptFor(quint64 identity) const { return _kept.value(identity); }
    void keep(quint64 identity, const QByteArray &made) { _kept.insert(identity, made); }

    template <typename R>
    bool decodeRecord(R &record)
    {
        using Traits = ArchivedClass<R>;
        if (!expectObjectGroup())
            return false;
        if (!beginObject(Traits::chain, std::size(Traits::chain)))
            return false;
        Traits::decode(*this, record);
        return endObject();
    }

    // One group of one scalar: the type must be the one written ("i" read as "f" is an error), and the value
    // must fit T.
    template <typename T>
    bool decodeValueOfObjCType(const char *type, T &value)
    {
        // Most of a record's items: an "i" of one byte, its type string a reference. Read on the spot,
        // as the general way reads it.
        if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            if (type[0] == 'i' && type[1] == 0 && !failed()) {
                if (const char *v = afterOneLetterType('i'); v && v < _end && qint8(*v) > kLastTag) {
                    value = T(qint8(*v));
                    _p = v + 1;
                    return true;
                }
            }
        }
        ArchiveScalar s;
        if (!decodeScalars(type, &s, 1))
            return false;
        return store(s, value);
    }
    template <typename... T>
    bool decodeValuesOfObjCTypes(const char *types, T &...values)
    {
        ArchiveScalar s[sizeof...(T)];
        if (!decodeScalars(types, s, sizeof...(T)))
            return false;
        size_t i = 0;
        return (store(s[i++], values) && ...);
    }

    // The version the archive recorded for a class, NotFound if no record of that class has been read.
    int versionForClassName(QByteArrayView name) const;

    // The next top-level group, whatever its types (objects must still be value classes).
    bool decodeGroup(ArchiveGroup &group);

    // Building blocks of decodeRecord. beginObject reads a new object whose class chain must be the one
    // given (nil and references are errors: records are never shared); endObject checks that every group of
    // the object was read.
    bool expectObjectGroup();
    // The root of a document: "@" group, a new NSArray or NSMutableArray, its count (checked against the
    // bytes left); endRootArray checks that the array and the data end there.
    bool beginRootArray(qint32 &count);
    bool endRootArray();
    bool beginObject(const ArchiveClassLevel *chain, size_t levels);
    bool endObject();

private:
    struct Stream;   // ArchiveDecoderStream.h
    struct Values;   // ArchiveDecoderValues.h
    friend struct Stream;
    friend struct Values;
    using Impl = Values;
    enum class EntryKind : quint8 { ObjectOpen, Object, Class, CString };
    struct ClassInfo {
        QByteArray name;
        int version = 0;
        qint64 superEntry = -1;   // object-table entry of the superclass, -1 at a root class
        int id = -1;              // which value class, once checked (ArchiveClasses::Id)
    };

    bool decodeScalars(const char *types, ArchiveScalar *values, size_t count);
    static constexpr qint8 kLastTag = -111;   // head bytes up to it are tags, the others a value or a reference
    // The byte after a type string that is a one-byte reference to a shared string of the one letter
    // given, or nullptr when the bytes are anything else.
    const char *afterOneLetterType(char letter) const
    {
        if (_p >= _end || qint8(*_p) <= kLastTag)
            return nullptr;
        const size_t index = size_t(qint64(qint8(*_p)) + 110);
        if (index >= _strings.size())
            return nullptr;
        const StringEntry &e = _strings[index];
        return e.length == 1 && _begin[e.offset] == letter ? _p + 1 : nullptr;
    }
    template <typename T>
    bool store(const ArchiveScalar &s, T &out)
    {
        static_assert(std::is_arithmetic_v<T>, "typed items hold C scalars");
        if constexpr (std::is_floating_point_v<T>) {
            if (s.kind != ArchiveScalar::Kind::Floating)
                return mismatch("a floating value", "an integer item");
            out = T(s.d);
            return true;
        } else {
            if (s.kind == ArchiveScalar::Kind::Floating)
                return mismatch("an integer value", "a floating item");
            if (s.kind == ArchiveScalar::Kind::Signed ? !fits<T>(s.i) : !fitsUnsigned<T>(s.u))
                return mismatch("a value that fits", "a value out of range");
            out = s.kind == ArchiveScalar::Kind::Signed ? T(s.i) : T(s.u);
            return true;
        }
    }
    template <typename T>
    static bool fits(qint64 v)
    {
        if constexpr (std::is_signed_v<T>)
            return v >= qint64(std::numeric_limits<T>::min()) && v <= qint64(std::numeric_limits<T>::max());
        else
            return v >= 0 && quint64(v) <= quint64(std::numeric_limits<T>::max());
    }
    template <typename T>
    static bool fitsUnsigned(quint64 v)
    {
        return v <= quint64(std::numeric_limits<T>::max());
    }
    bool mismatch(const char *wanted, const char *found);

    void readHeader();

    const char *_begin = nullptr;
    const char *_p = nullptr;
    const char *_end = nullptr;
    bool _bigEndian = false;
    ReadError _error;
    quint64 _serial = 0;
    int _depth = 0;
    int _replaying = 0;           // > 0 while a shared object is decoded again from its first bytes
    qint64 _replayBudget = 0;     // bytes that replays may still read: no input can make them quadratic

    struct StringEntry {
        quint32 offset;
        quint32 length;
    };
    std::vector<StringEntry> _strings;   // shared strings, as spans of the input
    // Grows in fixed blocks, never moved: a vector doubling at millions of entries would hold its old and
    // its new copy at once, a third of a big logbook's size on top of the open's peak.
    //
    // The numbers of an array, written alike one after the other, lie at one step from each other: such a
    // run is kept as its first entry and its step, not an entry each, since a logbook's samples are most of
    // its objects and the table would otherwise be a third of the file again.
    class EntryTable
    {
    public:
        size_t size() const { return _size; }
        // The table's first entries (the classes) and its last ones (the objects being read) are those
        // looked up most: neither needs a search.
        quint32 operator[](size_t i) const
        {
            if (_runs.empty() || i < _runs.front().start)
                return stored(i);
            if (i >= _runEnd)
                return stored(i - _skipped);
            return lookup(i);
        }
        // Only entries pushed one by one change after they are pushed.
        quint32 &operator[](size_t i)
        {
            const size_t at = storedIndex(i);
            return _blocks[at >> kShift][at & kMask];
        }
        void push_back(quint32 v)
        {
            if ((_stored & kMask) == 0)
                _blocks.emplace_back(new quint32[kBlock]);
            _blocks.back()[_stored & kMask] = v;
            ++_stored;
            ++_size;
        }
        // `count` entries, the first `first`, each the one before plus `step`.
        void pushSteps(quint32 first, quint32 step, size_t count)
        {
            if (count < kShortestRun) {
                for (size_t k = 0; k < count; ++k)
                    push_back(first + quint32(k) * step);
                return;
            }
            _runs.push_back({quint32(_size), quint32(count), first, step, quint32(_skipped)});
            _size += count;
            _skipped += count;
            _runEnd = _size;
        }

    private:
        struct Run {
            quint32 start;           // its first entry
            quint32 count;
            quint32 first;           // the first entry's value
            quint32 step;
            quint32 skippedBefore;   // the entries of the runs before it
        };
        // A run costs five entries: shorter ones are kept an entry each.
        static constexpr size_t kShortestRun = 6;
        static constexpr int kShift = 10;   // 4 KB blocks: a small archive sets little aside
        static constexpr size_t kBlock = size_t(1) << kShift;
        static constexpr size_t kMask = kBlock - 1;

        quint32 stored(size_t at) const { return _blocks[at >> kShift][at & kMask]; }
        // The last run that starts at or before i (there is one: i is past the first run's start). What is
        // looked up again and again lies near one end: an array being closed, just before its own run, or a
        // class or a type first met in the second array, near the start (searched in growing strides).
        const Run &runBefore(size_t i) const
        {
            const size_t n = _runs.size();
            if (i >= _runs[n - 1].start)
                return _runs[n - 1];
            if (n >= 2 && i >= _runs[n - 2].start)
                return _runs[n - 2];
            size_t stride = 1;
            while (stride < _runs.size() && _runs[stride].start <= i)
                stride *= 2;
            const auto from = _runs.begin() + qsizetype(stride / 2);
            const auto to = _runs.begin() + qsizetype(std::min(stride, _runs.size()));
            auto it = std::upper_bound(from, to, i, [](size_t v, const Run &r) { return v < r.start; });
            return *std::prev(it);
        }
        quint32 lookup(size_t i) const
        {
            const Run &r = runBefore(i);
            if (i < size_t(r.start) + r.count)
                return r.first + quint32(i - r.start) * r.step;
            return stored(i - r.skippedBefore - r.count);
        }
        size_t storedIndex(size_t i) const
        {
            if (_runs.empty() || i < _runs.front().start)
                return i;
            if (i >= _runEnd)
                return i - _skipped;
            const Run &r = runBefore(i);
            Q_ASSERT(i >= size_t(r.start) + r.count);
            return i - r.skippedBefore - r.count;
        }

        std::vector<std::unique_ptr<quint32[]>> _blocks;
        std::vector<Run> _runs;   // in entry order
        size_t _size = 0;
        size_t _stored = 0;
        size_t _skipped = 0;   // the entries of every run
        size_t _runEnd = 0;    // the entry after the last run
    };
    // Object table: per entry its kind and a payload (an object's first byte after its 84, a class's
    // index in _classes, a C string's shared-string index), packed in 32 bits.
    EntryTable _entries;
    std::vector<ClassInfo> _classes;
    QHash<QByteArray, qint64> _classByName;   // a hash, not a scan: an archive may hold many classes
    char _lastNumberHead[16];                    // the bytes before the value of the last number read in one pass
    int _lastNumberHeadLength = 0;
    int _lastNumberChain = 0;
    char _lastNumberType = 0;
    std::vector<qint64> _openRecords;            // object-table entries of the records being read
    QHash<quint32, ArchiveValue> _sharedValues;   // scalar objects decoded once for their references
    QHash<quint64, QByteArray> _kept;
    QHash<quint32, ArchiveValue> _storedShared;   // objects read as stored, once something referred to them
    qint64 _genericItems = qint64(1) << 20;   // items that objects read as stored may still hold
    static constexpr qsizetype kShortText = 32;       // bytes of the longest text shared when met again
    static constexpr qsizetype kShortTexts = 4096;    // and how many such texts are kept
    QHash<QByteArrayView, QString> _shortTexts;       // short texts read, by their bytes in the input
};
