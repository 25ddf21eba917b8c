// A big wreck directory: 10,000 wrecks with a small photo each, opened, saved, sorted by a header click,
// turned into the every-record synthesis card and that card printed to a PDF, through the real document and its
// windows (offscreen). Build with -DLUMARE_BUILD_BENCH=ON, run
// bench/bench_epaves [--records N] [--out FILE] [--print-document] (FILE keeps the directory; --print-document
// prints the card through a text document of it, as printing did before, for comparison).
#include "directories/EpavesLayout.h"
#include "directories/RepEpaves.h"
#include "platform/AttributedTextView.h"
#include "platform/Defaults.h"
#include "platform/PrintOperation.h"
#include "platform/PrintSettings.h"
#include "platform/archive/Archiver.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimeZone>

#include <cstdio>
#include <ctime>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Wall time of f in seconds. What f returns is dropped, so callers hand their results out through
// captured references and scale the figure themselves, as the header clicks do with 1e3 for
// milliseconds.
template <typename F>
double measure(F &&f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return double(timer.nsecsElapsed()) / 1e9;
}

// A plain PNG encoded in memory. The seed moves only the red, from 20 to 219, so neighbouring
// records hold different pictures and the colours repeat after 200 records: seed 250 gives red 70,
// as seed 50 does.
QByteArray smallPhoto(int seed)
{
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(QColor(20 + seed % 200, 90, 160));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The draws come from the caller's generator in statement order, so adding, removing or moving one
// changes the values of every later field and record. Fields made from i do not depend on the
// draws.
Epaves wreck(QRandomGenerator &random, int i, const QByteArray &photo)
{
    Epaves w;
    w.nom = QStringLiteral("Wreck %1").arg(random.bounded(100000));
    w.type = QStringLiteral("Cargo");
    w.immatriculation = QStringLiteral("F-%1").arg(i);
    w.nationalite = QStringLiteral("France");
    // bounded() excludes its limit, so lengths run from 0.0 to 199.9 in steps of a tenth.
    w.longueur = float(random.bounded(2000)) / 10;
    w.largeur = float(random.bounded(300)) / 10;
    w.materiau = random.bounded(5);
    w.jauge = random.bounded(20000);
    w.propulsion = random.bounded(10);
    w.dateConstruction = QStringLiteral("12/03/1921");
    w.lieuConstruction = QStringLiteral("Glasgow");
    w.dateNaufrage = QStringLiteral("02/11/1945");
    w.causeNaufrage = QStringLiteral("Mine");
    w.pointHaut = float(random.bounded(400)) / 10;
    // Derived from the high point, so that the low point is the deeper of the two: 10.0 gives
    // 22.5.
    w.pointBas = w.pointHaut + 12.5f;
    w.orientationSwitch = 1;
    w.orientation = random.bounded(360);
    // A fixed day in UTC keeps the date independent of the machine's time zone. Record 1500 falls
    // on the same day as record 0, so a large directory holds equal dates.
    w.dateVisite = QDateTime(QDate(2020, 1, 1), QTime(10, 0), QTimeZone::utc()).addDays(i % 1500);
    w.lieu = QStringLiteral("Marseille");
    w.site = QStringLiteral("Riou");
    w.pays = QStringLiteral("France");
    w.gps = QStringLiteral("43°12'30\" N - 005°21'10\" E");
    w.gpsSystem = 1;
    w.interet = random.bounded(6);
    w.technicite = random.bounded(6);
    w.relevement1 = QStringLiteral("Lighthouse 045°");
    w.photo = photo;
    w.notes = QStringLiteral("Bow broken off, boilers at 38 m, a moray under the stern.");
    // The pointers lead into w itself; one loop gives eleven text fields the same short value,
    // which repeats every 97 records.
    for (QString *t : {&w.typeMachine, &w.puissance, &w.natureFond, &w.nomsPrecedents, &w.armateur, &w.ports,
                       &w.capitaine, &w.equipage, &w.chargement, &w.provenance, &w.destination})
        *t = QStringLiteral("text %1").arg(i % 97);
    // A constant, not the current time, so that two runs build the same records.
    w.miseAJour = QDateTime(QDate(2026, 1, 1), QTime(9, 0), QTimeZone::utc());
    return w;
}

// Resident memory from /proc/self/status ("VmHWM:" the peak since the last reset, "VmRSS:" now), in bytes.
qint64 memory(const char *field)
{
    // Only a line that begins with the field counts. stoll skips the blanks and stops before the
    // unit, and the kernel's kB are 1024 bytes: "VmRSS: 2048 kB" gives 2097152. With no such line,
    // or no such file, the answer is -1.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::strlen(field))) * 1024;
    return -1;
}

// Writing 5 makes the kernel set the peak back to the present resident size. Without it the peak
// read after the print could belong to an earlier step.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first. A
    // platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application, so the folder is removed only after the application is
    // gone.
    QTemporaryDir settings;
    qputenv("LUMARE_DEFAULTS_DIR", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    int n = 10000;
    QString out;
    bool printDocument = false;
    // This flag takes no value and may be the last argument, which the next loop never examines as
    // an option.
    for (int i = 1; i < argc; ++i)
        printDocument = printDocument || std::strcmp(argv[i], "--print-document") == 0;
    for (int i = 1; i + 1 < argc; ++i) {
        // Text that is not a number reads as 0 and becomes 1, because wrecks.first() further down
        // needs a record.
        if (std::strcmp(argv[i], "--records") == 0)
            n = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--out") == 0)
            out = QString::fromLocal8Bit(argv[i + 1]);
    }

    // The fixed seed repeats the same draws on every run.
    QRandomGenerator random(11);
    QList<Epaves> wrecks;
    for (int i = 0; i < n; ++i)
        wrecks.append(wreck(random, i, smallPhoto(i)));
    // These bytes feed both the decoding and the open, and are what the save is compared with.
    const QByteArray file = archivedDataWithRootObject(wrecks);
    const double mb = double(file.size()) / 1e6;
    std::printf("%d wrecks, file %.1f MB (photos %d bytes each)\n", n, mb, int(wrecks.first().photo.size()));
    if (!out.isEmpty()) {
        QFile kept(out);
        if (!kept.open(QIODevice::WriteOnly) || kept.write(file) != file.size()) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(out));
            return 1;
        }
    }

    // Decoding without a document; what the open takes beyond this is spent in the document and
    // its windows.
    ReadResult<QList<Epaves>> decoded;
    const double decode = measure([&] { decoded = unarchiveObjectWithData<Epaves>(file); });
    std::printf("%-34s %8.3f s %8.1f MB/s\n", "decode alone", decode, mb / decode);
    RepEpaves directory;
    // The windows are up before the load, so the open's time includes filling them.
    directory.showWindows();
    bool read = false;
    const double open = measure([&] { read = directory.loadDataRepresentation(file, RepEpaves::documentTypeName()); });
    if (!read || directory.repertoireDesEpaves().size() != n) {
        std::fprintf(stderr, "the directory did not open\n");
        return 1;
    }
    std::printf("%-34s %8.3f s %8.1f MB/s\n", "open (read, table, form)", open, mb / open);
    QByteArray saved;
    const double save = measure([&] { saved = *directory.dataRepresentationOfType(RepEpaves::documentTypeName()); });
    std::printf("%-34s %8.3f s %8.1f MB/s\n", "save", save, mb / save);
    // Compared before the header clicks, while the directory is still as it was opened; a single
    // differing byte ends the run.
    if (saved != file) {
        std::fprintf(stderr, "the saved directory differs from the one opened\n");
        return 1;
    }
    for (const char *column : {"nom", "pointBas", "interet"}) {
        const double sort = measure([&] { directory.clickColumn(QLatin1String(column)); });
        std::printf("header click on %-18s %8.1f ms\n", column, sort * 1e3);
    }
    AttributedText text;
    const double build = measure([&] { text = directory.synthesis(); });
    std::printf("%-34s %8.3f s\n", "card text built", build);
    // The processor time beside the clock's: on a shared machine the clock also counts the waits for a core.
    QTextDocument detached;
    // clock() adds up the processor time of all the process's threads, so it can exceed the
    // elapsed time. It is read afresh before each timed step.
    std::clock_t cpu = std::clock();
    const double render = measure([&] { text.renderInto(&detached); });
    std::printf("%-34s %8.3f s (processor %.3f s)\n", "card rendered, detached", render,
                double(std::clock() - cpu) / CLOCKS_PER_SEC);
    cpu = std::clock();
    const double card = measure([&] { directory.openCard(); });
    std::printf("%-34s %8.3f s (processor %.3f s, %lld characters)\n", "every-record card", card,
                double(std::clock() - cpu) / CLOCKS_PER_SEC, qint64(directory.cardText()->text().length()));

    // The card's print, as its print action makes it, to a PDF; memory above what the process held before it.
    QTemporaryDir printDir;
    const QString pdf = printDir.filePath(QStringLiteral("card.pdf"));
    RepEpaves::defaultPrintingSettings();
    // Set after the defaults, so that portrait holds whatever they chose.
    PrintSettings::shared().setOrientation(QPageLayout::Portrait);
    const AttributedTextView *view = directory.cardText();
    // Read just before the reset, with the card already open, so that the difference from the peak
    // is what the print adds.
    const qint64 before = memory("VmRSS:");
    resetPeak();
    int pages = 0;
    cpu = std::clock();
    // The conversion to a text document stays inside the timed part, so its time and memory count
    // towards that way of printing.
    const double print = measure([&] {
        if (printDocument)
            pages = PrintOperation::textDocumentToPdf(view->toTextDocument().get(), pdf, PrintSettings::shared());
        else
            pages = PrintOperation::attributedTextToPdf(view->text(), view->font(), pdf, PrintSettings::shared());
    });
    const qint64 peak = memory("VmHWM:");
    if (pages <= 0) {
        std::fprintf(stderr, "the card did not print\n");
        return 1;
    }
    std::printf("%-34s %8.3f s (processor %.3f s), %d pages, %.0f pages/s, PDF %.1f MB\n",
                printDocument ? "card printed, text document" : "card printed", print,
                double(std::clock() - cpu) / CLOCKS_PER_SEC, pages, pages / print, double(QFileInfo(pdf).size()) / 1e6);
    std::printf("%-34s %8.1f MB above the %.1f MB held before\n", "print peak memory", double(peak - before) / 1e6,
                double(before) / 1e6);
    return 0;
}
