// Fuzzes the text services that read format strings, patterns and number text: string tables are
// data, so a broken entry must never crash or read past the arguments. The first byte picks the
// service; the rest is the text, split at the first NUL where a service takes two.
// Run: fuzz/run.sh 600 fuzz_text_services
#include "platform/Dates.h"
#include "platform/Numbers.h"
#include "platform/TextFormat.h"

#include <QTimeZone>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Every mismatched format warns; printing them would be most of the run.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const qsizetype nul = bytes.indexOf('\0');
    const QString first = QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
    const QString second = nul < 0 ? QString() : QString::fromUtf8(bytes.mid(nul + 1));
    switch (data[0] % 4) {
    case 0: {
        QString out;
        TextFormat::tryFormat(first, {u"place"_qs, 42, -7.25, 3u, 0.1f, u""_qs}, &out);
        break;
    }
    case 1:
        Numbers::intValue(first);
        Numbers::longLongValue(first);
        Numbers::doubleValue(first);
        Numbers::floatValue(first);
        Numbers::boolValue(first);
        break;
    case 2: {
        static const QDateTime date(QDate(2026, 12, 18), QTime(22, 11, 56, 870), QTimeZone::utc());
        Dates::format(date, first);
        Dates::parse(second, first);
        break;
    }
    default:
        Numbers::formatDouble(first, -0.0);
        Numbers::formatInteger(first, -1);
        break;
    }
    return 0;
}
