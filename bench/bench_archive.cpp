// Writes, then reads, a logbook-sized archive: 2,000 records, each with seven arrays of 720 numbers and about
// 120 scalar and string items. Prints MB/s each way and the peak memory of each phase.
//   bench_archive [--out FILE] [--records N]
#include "platform/archive/Archiver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Builds the records in memory, encodes them to one byte array under a timer, then decodes that
// array and compares the count and the first and last records with freshly made ones. The
// ArchivedClass specialisation gives the layout in both directions, and its two halves must visit
// the fields in the same order. makeDive depends on its index alone, so the check can rebuild the
// expected records instead of keeping the originals alive. Memory figures come from the kernel's
// counters under /proc, with the peak reset just before each phase.
constexpr int kSamples = 720;

struct BenchDive {
    std::array<std::optional<NumberArray>, 7> samples;
    std::array<qint32, 90> ints{};
    std::array<float, 10> floats{};
    std::array<QString, 18> texts;
    QDateTime date, time;
    // Compares member by member, floats exactly, so a value that lost precision on the way would
    // fail the read check. A null QString equals an empty one, so that difference would pass.
    friend bool operator==(const BenchDive &, const BenchDive &) = default;
};

} // namespace

template <>
struct ArchivedClass<BenchDive> {
    static constexpr ArchiveClassLevel chain[] = {{"Plongee", 27}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const BenchDive &d)
    {
        for (const auto &a : d.samples)
            coder.encodeObject(a);
        coder.encodeObject(d.date);
        // Scalars and texts are interleaved, not written in blocks. Floats follow ints 0, 9, ...
        // 81 (indices 0 to 9) and texts follow ints 0, 5, ... 85 (indices 0 to 17); at i = 45 the
        // order is int 45, float 5, text 9. The divisors are tied to the array sizes: a longer
        // ints array would index past the end of the other two.
        for (size_t i = 0; i < d.ints.size(); ++i) {
            coder.encodeValueOfObjCType("i", d.ints[i]);
            if (i % 9 == 0)
                coder.encodeValueOfObjCType("f", d.floats[i / 9]);
            if (i % 5 == 0)
                coder.encodeObject(d.texts[i / 5]);
        }
        coder.encodeObject(d.time);
    }
    static void decode(ArchiveDecoder &coder, BenchDive &d)
    {
        for (auto &a : d.samples)
            coder.decodeObject(a);
        coder.decodeObject(d.date);
        // Mirrors the loop in encode step for step; a change to the order or the divisors there
        // has to be made here too.
        for (size_t i = 0; i < d.ints.size(); ++i) {
            coder.decodeValueOfObjCType("i", d.ints[i]);
            if (i % 9 == 0)
                coder.decodeValueOfObjCType("f", d.floats[i / 9]);
            if (i % 5 == 0)
                coder.decodeObject(d.texts[i / 5]);
        }
        coder.decodeObject(d.time);
    }
};

namespace {

BenchDive makeDive(int n)
{
    BenchDive d;
    for (size_t a = 0; a < d.samples.size(); ++a) {
        NumberArray numbers;
        numbers.reserve(kSamples);
        for (int s = 0; s < kSamples; ++s) {
            // Arrays 0 and 6 hold fractional numbers, the other five hold integers that are mostly
            // zero. Array 5 is non-zero every 97 samples: s = 0 gives 1, s = 97 gives 2, s = 194
            // gives 3.
            if (a == 0)
                numbers.append(s * 0.1 + n * 0.01 + 0.05);       // depth, metres
            else if (a == 6)
                numbers.append(200.0 - s * 0.2 + 0.3);           // pressure, bar
            else if (a == 5)
                numbers.appendInteger(s % 97 == 0 ? 1 + s % 3 : 0, 'i');   // gas marks
            else
                numbers.appendInteger((s + n + int(a)) % 50 == 0 ? 1 : 0, 'i');
        }
        d.samples[a] = std::move(numbers);
    }
    // Mixes small and larger values: with n = 5, i = 10 gives 375 % 300 = 75, while i = 30 gives
    // 1115 % 100000 = 1115.
    for (size_t i = 0; i < d.ints.size(); ++i)
        d.ints[i] = qint32(i * 37 + n) % (i % 3 == 0 ? 100000 : 300);
    for (size_t i = 0; i < d.floats.size(); ++i)
        d.floats[i] = float(n) * 0.25f + float(i) / 3.0f;
    for (size_t i = 0; i < d.texts.size(); ++i)
        d.texts[i] = i % 4 == 3 ? QString() : QStringLiteral("Texte %1 de la plongée %2").arg(i).arg(n);
    d.date = QDateTime::fromSecsSinceEpoch(1400000000 + n * 86400, Qt::UTC);
    d.time = d.date.addSecs(36000);
    return d;
}

// Peak resident memory since the last reset, in bytes.
qint64 peakRss()
{
    // The label is six characters long, and stoll skips the blanks after it and stops at the unit,
    // so "VmHWM:  2048 kB" gives 2097152. The result is -1 when the line or the file is absent.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    }
    return -1;
}

qint64 currentRss()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    }
    return -1;
}

void resetPeak()
{
    // On Linux, writing 5 here lowers the peak counter to the present resident size. If the file
    // can't be opened the write does nothing, and the next peak still covers earlier phases.
    std::ofstream("/proc/self/clear_refs") << "5";
}

double mb(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString out;
    int count = 2000;
    const QStringList args = app.arguments();
    // An option given last, without its value, fails both tests and ends in the usage message.
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--out") && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == QLatin1String("--records") && i + 1 < args.size())
            count = args[++i].toInt();
        else {
            std::fprintf(stderr, "usage: bench_archive [--out FILE] [--records N]\n");
            return 2;
        }
    }

    QByteArray bytes;
    qint64 writePeak = 0, writeBase = 0;
    double writeSeconds = 0;
    {
        // The records live only in this block, so they are destroyed before the read phase is
        // measured; the archive bytes are declared outside and survive it.
        QList<BenchDive> dives;
        dives.reserve(count);
        for (int n = 0; n < count; ++n)
            dives.append(makeDive(n));
        // Taken once the records exist, so subtracting it from the peak leaves what encoding
        // added, the archive itself included.
        writeBase = currentRss();
        resetPeak();
        QElapsedTimer t;
        t.start();
        bytes = archivedDataWithRootObject(dives);
        writeSeconds = double(t.nsecsElapsed()) / 1e9;
        writePeak = peakRss();
    }
    if (!out.isEmpty()) {
        QFile f(out);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
            return 1;
        }
    }

    const qint64 readBase = currentRss();
    resetPeak();
    QElapsedTimer t;
    t.start();
    const ReadResult<QList<BenchDive>> read = unarchiveObjectWithData<BenchDive>(bytes);
    const double readSeconds = double(t.nsecsElapsed()) / 1e9;
    const qint64 readPeak = peakRss();
    // ok() is tested first because the value is dereferenced in the tests that follow.
    if (!read.ok() || read.value->size() != count || read.value->first() != makeDive(0)
        || read.value->last() != makeDive(count - 1)) {
        std::fprintf(stderr, "read back failed: %s\n", qPrintable(read.error.detail));
        return 1;
    }

    const double size = mb(bytes.size());
    std::printf("archive: %d records, %.1f MB\n", count, size);
    std::printf("write: %.3f s, %.0f MB/s, peak memory %.1f MB (%.2f x file; %.1f MB above the records)\n",
                writeSeconds, size / writeSeconds, mb(writePeak), double(writePeak) / double(bytes.size()),
                mb(writePeak - writeBase));
    std::printf("read:  %.3f s, %.0f MB/s, peak memory %.1f MB (%.2f x file, archive bytes included)\n",
                readSeconds, size / readSeconds, mb(readPeak), double(readPeak) / double(bytes.size()));
    std::printf("read / write: %.2f\n", readSeconds / writeSeconds);
    (void)readBase;
    return 0;
}
