// The logbook's exchange: every export of 2,000 dives of 720 samples, and the import of a 1,000-dive UDDF
// file beside libxml2's bare parse of the same bytes. Prints times and MB/s.
#include "logbook/Carnet.h"
#include "logbook/PlongeeArchive.h"
#include "logbook_reports/CarnetExchange.h"
#include "logbook_reports/UddfWriter.h"
#include "platform/Alert.h"
#include "platform/DocumentController.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <libxml/parser.h>

#include <chrono>
#include <cstdio>

namespace {

// Makes synthetic dives, loads 2,000 of them into a Carnet through the archive format, and times
// its export in each type that CarnetExchange lists. It then writes 1,000 dives as UDDF to a
// temporary file and times libxml2 parsing those bytes, followed by a second Carnet importing the
// file. The ratio of the last two shows what the import costs beyond plain XML parsing. Any failed
// step ends the program with a non-zero status.
Plongee bigDive(int n, int samples)
{
    Plongee d;
    d.noPlongee = n;
    d.date = QDateTime::fromSecsSinceEpoch(1600000000LL + n * 86400LL);
    d.heure = d.date;
    d.lieu = QStringLiteral("Marseille, \"Calanques\"");
    d.site = QStringLiteral("Site %1").arg(n % 50);
    d.pays = QStringLiteral("France");
    d.partenaires = QStringLiteral("Zoé; Jürgen");
    d.notes = QStringLiteral("Plongée numéro %1\nBelle visibilité").arg(n);
    d.profondeur = 20.5f + float(n % 30);
    d.temps = 45 + n % 20;
    d.tempEau = 14;
    d.tempAir = 22;
    // Cycles through three mixes: n % 3 = 0 gives 21 and 0 for oxygen and helium, 1 gives 32 and
    // 0, 2 gives 32 and 20.
    d.gaz = n % 3;
    d.o2Mix = n % 3 ? 32 : 21;
    d.heMix = n % 3 == 2 ? 20 : 0;
    d.samplingRate = 0;
    NumberArray depth, pressure, asc, slow, surf, ceil, gaz;
    for (int i = 0; i < samples; ++i) {
        // A sawtooth with fractions: sample 45 is 5 + 0.5 = 5.5. The pressure falls by 0.2 a
        // sample and reaches 56.2 at the last of 720.
        depth.append(double(i % 40) + 0.1 * (i % 10), 'd');
        pressure.append(200.0 - i * 0.2, 'd');
        asc.appendInteger(i % 97 == 0, 'i');
        slow.appendInteger(0, 'i');
        surf.appendInteger(0, 'i');
        ceil.appendInteger(0, 'i');
        gaz.appendInteger(i == 0, 'i');
    }
    d.profilProfondeur = depth;
    d.PRESS_Data = pressure;
    d.ASC_Flag = asc;
    d.SLOW_Flag = slow;
    d.SURF_Flag = surf;
    d.CEIL_Flag = ceil;
    d.GAZ_Flag = gaz;
    return d;
}

QList<Plongee> bigLogbook(int dives, int samples)
{
    QList<Plongee> list;
    list.reserve(dives);
    for (int n = 1; n <= dives; ++n)
        list.append(bigDive(n, samples));
    return list;
}

template <typename F>
double seconds(F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double megabytes(qsizetype bytes) { return double(bytes) / (1024.0 * 1024.0); }

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir defaultsDir;
    // Set before the application and the documents exist, so that nothing can look up the variable
    // earlier.
    qputenv("LUMARE_DEFAULTS_DIR", defaultsDir.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    Alert::setDefaultAnswerForTesting(0);
    CarnetExchange::installExportWriter();

    {
        // The block bounds the life of the large source logbook, so it is gone before the import
        // is timed.
        Carnet source;
        if (!source.loadDataRepresentation(PlongeeArchive::archive(bigLogbook(2000, 720)), Carnet::typeName()))
            return 1;
        for (const SaveType &type : CarnetExchange::exportSaveTypes()) {
            // Declared outside the timed call, so releasing a large export is not counted in its
            // time. An empty result ends the run.
            std::optional<QByteArray> bytes;
            const double t = seconds([&] { bytes = source.dataRepresentationOfType(type.name); });
            if (!bytes)
                return 1;
            std::printf("export %-46s 2000 dives x 720 samples: %7.1f MB in %.3f s = %4.0f MB/s\n",
                        qPrintable(type.name), megabytes(bytes->size()), t, megabytes(bytes->size()) / t);
        }
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.uddf"));
    const QByteArray uddf = UddfWriter::write(bigLogbook(1000, 720), QDateTime::currentDateTime());
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(uddf) != uddf.size())
            return 1;
    }
    // The time includes freeing the tree. XML_PARSE_RECOVER carries on past errors and
    // XML_PARSE_NONET bars network access. The length is passed as an int, so the document has to
    // stay under 2 GB.
    const double bare = seconds([&] {
        xmlDocPtr doc = xmlReadMemory(uddf.constData(), int(uddf.size()), nullptr, nullptr,
                                      XML_PARSE_RECOVER | XML_PARSE_NONET);
        xmlFreeDoc(doc);
    });
    std::printf("libxml2 bare parse of 1000 UDDF dives x 720 samples: %7.1f MB in %.3f s = %4.0f MB/s\n",
                megabytes(uddf.size()), bare, megabytes(uddf.size()) / bare);
    Carnet target;
    int added = 0;
    // Takes the path, not the bytes, so reading the file is part of this time but not of the bare
    // parse.
    const double import = seconds([&] { added = target.readUDDF(path); });
    std::printf("import of the same file: %d dives in %.3f s = %4.0f MB/s, %.2f x the bare parse\n", added, import,
                megabytes(uddf.size()) / import, import / bare);
    // Fails the run unless all 1,000 dives were counted as added, even though the figures have
    // been printed.
    return added == 1000 ? 0 : 1;
}
