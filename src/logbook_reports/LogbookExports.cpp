/*
 * Builds the text exports in memory as bytes. For the per-dive text, each dive becomes a list of
 * strings, each string is guarded and quoted for the chosen kind, and the joined line is encoded
 * as UTF-8 or Mac OS Roman. The profile export skips those steps and appends numbers straight to
 * the bytes. When the progress callback returns false, both exports stop and still return the
 * bytes so far with no error text, so the caller has to remember that it cancelled. Bytes are
 * withheld only when the Mac OS Roman converter is absent or a character has no place in that
 * encoding.
 */
#include "logbook_reports/LogbookExports.h"

#include "logbook_reports/MacRoman.h"
#include "platform/Dates.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>

namespace {

// The columns match diveValues() by position alone, so a column added or moved here must be added
// or moved there too.
const char *const kHeaders[20] = {
    "Dive #",      "Date",     "Location",    "Site",        "Country",      "Tide coeff", "Surface time",
    "Start time",  "Depth",    "Dive time",   "Pressure in", "Pressure out", "O2 mix",     "He mix",
    "Weather",     "Current",  "Visibility",  "Water temp.", "Air temp.",    "Buddies",
};

// Coded conditions as words; nullptr past the end of a list, "" for the fixed "N/A".
const std::array<const char *, 8> kMeteo = {"Clear", "Cloudy", "Foggy", "Rainy", "Hail", "Snowy", "Thundery", ""};
const std::array<const char *, 7> kCourant = {"None", "Weak", "Moderate", "Strong", "Very strong", "Violent", ""};
// The position is the stored code, so entries must not be reordered. Here the "N/A" entry is code
// 7 and a real word follows it at 8, unlike the two lists above, where it comes last.
const std::array<const char *, 9> kVisibilite = {"Excellent", "Very good", "Good",      "Medium",     "Bad",
                                                 "Very bad",  "Execrable", "",          "Exceptional"};

// The bound comes from the table's own size. With kMeteo, code 0 looks up "Clear", 7 gives "N/A"
// and 8 gives an empty text.
template <std::size_t N>
QString word(const std::array<const char *, N> &table, qint32 code)
{
    // Compared as unsigned: a negative code writes nothing, like one past the end.
    if (quint32(code) >= N)
        return QLatin1String("");
    if (!*table[quint32(code)])
        return QStringLiteral("N/A");
    return Strings::localized(table[quint32(code)], "Carnet", "error !");
}

QString num(qint64 v) { return QString::number(v); }

QStringList diveValues(const Plongee &d)
{
    // Seven significant digits drop the noise of a single-precision depth: 18.299999237 is written
    // as 18.3.
    return {num(d.noPlongee),
            Dates::format(d.date, QStringLiteral("dd/MM/yyyy")),
            d.lieu,
            d.site,
            d.pays,
            num(d.coeff),
            d.surface,
            Dates::format(d.heure, QStringLiteral("HH:mm")),
            Numbers::cFormatDouble("%.7g", double(d.profondeur)),
            num(d.temps),
            num(d.pressionDepart),
            num(d.pressionFin),
            num(d.o2Mix),
            num(d.heMix),
            word(kMeteo, d.meteo),
            word(kCourant, d.courant),
            word(kVisibilite, d.visibilite),
            num(d.tempEau),
            num(d.tempAir),
            d.partenaires};
}

QString separator(LogbookExports::TextKind kind)
{
    switch (kind) {
    case LogbookExports::TextKind::SemicolonCsv: return QStringLiteral(";");
    case LogbookExports::TextKind::CommaCsv: return QStringLiteral(",");
    case LogbookExports::TextKind::Tabulation: return QStringLiteral("\t");
    }
    return {};
}

// Adds no line end; the callers do, because the header and the dive lines end differently.
QString line(const QStringList &values, LogbookExports::TextKind kind)
{
    QString out;
    const QString sep = separator(kind);
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i)
            out += sep;
        out += LogbookExports::field(values[i], kind);
    }
    return out;
}

void appendFixed1(QByteArray &out, double v)
{
    // Handled apart so that the sign bit of a NaN cannot show up as "-nan".
    if (std::isnan(v)) {
        out.append("nan");
        return;
    }
    // Enough for ordinary depths and pressures. A value such as 1e100 needs over a hundred
    // characters, to_chars then reports an error, and the slower formatter below takes over.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
    if (r.ec == std::errc())
        out.append(buf, r.ptr - buf);
    else
        out.append(Numbers::cFormatDouble("%.1f", v).toLatin1());
}

void appendInt(QByteArray &out, qint64 v)
{
    // The longest 64-bit integer takes 20 characters, sign included, so the conversion cannot run
    // out of room and its result needs no check.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
}

// A spreadsheet reads a cell that starts with one of these as a formula (or, for a tab or a carriage
// return, loses the start): an apostrophe keeps it a text. A leading minus is a formula sign too, except in
// a number or in the logbook's marks of a value not given.
QString guarded(const QString &value)
{
    // front() must not be called on an empty string.
    if (value.isEmpty())
        return value;
    const QChar c = value.front();
    bool formula = c == u'=' || c == u'+' || c == u'@' || c == u'\t' || c == u'\r';
    // The whole text has to parse as a number: "-12" stays as it is, while "-12 m" gets the
    // apostrophe.
    if (c == u'-' && value != u"-" && value != u"--:--") {
        bool number = false;
        QLocale::c().toDouble(value, &number);
        formula = !number;
    }
    return formula ? QLatin1Char('\'') + value : value;
}

} // namespace

namespace LogbookExports {

// Adds no separator itself; line() puts those between the fields.
QString field(const QString &text, TextKind kind)
{
    // The guard runs on the raw text, before quoting or flattening. The apostrophe thus lands
    // inside the quotes, and a leading tab is still recognised before the tabulated kind turns it
    // into a blank.
    const QString value = guarded(text);
    switch (kind) {
    case TextKind::SemicolonCsv: {
        QString quoted = value;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    case TextKind::CommaCsv: {
        // Only a comma, a quote or a line break forces quotes here. Port, north becomes "Port,
        // north", while Port north stays bare.
        if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\r'))
            && !value.contains(QLatin1Char('\n')))
            return value;
        QString quoted = value;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    case TextKind::Tabulation: {
        QString flat = value;
        // The pair is replaced first so that one Windows line break gives one blank; the loop
        // alone would give two.
        flat.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        for (QChar &c : flat)
            if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                c = QLatin1Char(' ');
        return flat;
    }
    }
    return value;
}

ExportResult logbookText(const QList<Plongee> &dives, TextKind kind, const Progress &progress)
{
    qint64 done = 0;
    // The count is passed before it is raised, so three dives report 0, 1 and 2, and the total
    // itself is not reported.
    const auto goOn = [&] { return !progress || progress(done++, dives.size()); };
    QStringList headers;
    for (const char *h : kHeaders)
        headers.append(QString::fromLatin1(h));
    const QString header = line(headers, kind) + QLatin1Char('\r');

    // UTF-8 has room for every character, so this kind needs no per-line check and is encoded in
    // one go.
    if (kind == TextKind::SemicolonCsv) {
        QString text = header;
        for (const Plongee &d : dives) {
            if (!goOn())
                break;
            text += line(diveValues(d), kind) + QLatin1Char('\n');
        }
        return {text.toUtf8(), {}};
    }

    MacRoman encoder;
    // Tested before use because append() on an invalid converter returns 0, which would read as a
    // bad character at index 0.
    if (!encoder.isValid())
        return {std::nullopt, Strings::localized("No Mac OS Roman converter", "Carnet", "error !")};
    QByteArray out;
    encoder.append(header, out);
    for (const Plongee &d : dives) {
        if (!goOn())
            break;
        // Encoding line by line lets the error name the dive that holds the character.
        const QString text = line(diveValues(d), kind) + QLatin1Char('\n');
        const qsizetype bad = encoder.append(text, out);
        if (bad >= 0) {
            // The index counts UTF-16 units, so the text from there on is decoded to code points;
            // a character made of two units is then reported whole. A Greek alpha shows as U+03B1,
            // filled up to four digits.
            const char32_t code = QStringView(text).mid(bad).toUcs4().value(0);
            const QString character = QString::fromUcs4(&code, 1);
            return {std::nullopt,
                    TextFormat::format(Strings::localized("Character not in Mac OS Roman", "Carnet", "error !"),
                                       {character, QStringLiteral("U+%1").arg(quint32(code), 4, 16, QLatin1Char('0')).toUpper(),
                                        d.noPlongee})};
        }
    }
    return {out, {}};
}

ExportResult profileCsv(const QList<Plongee> &dives, const Progress &progress)
{
    qint64 done = 0;
    // Numbers and fixed ASCII headers only: the bytes are the same in ASCII and Mac OS Roman.
    QByteArray out("Dive #,Point,Depth,ASC,SLOW,SURF,CEIL,GAS,PRESS\n");
    qsizetype samples = 0;
    for (const Plongee &d : dives)
        samples += d.profilProfondeur ? d.profilProfondeur->size() : 0;
    // 32 bytes per row is an estimate that saves reallocations, not a limit.
    out.reserve(out.size() + samples * 32);
    // Stands in for an absent array. Inside the sample loop n is at least 1, so its size of 0
    // never matches and the column stays empty.
    static const NumberArray kNone;
    for (const Plongee &d : dives) {
        // Asked before the profile test, so dives without a profile count as progress too.
        if (progress && !progress(done++, dives.size()))
            break;
        if (!d.profilProfondeur)
            continue;
        const NumberArray &depth = *d.profilProfondeur;
        const qsizetype n = depth.size();
        // The order must follow the ASC, SLOW, SURF, CEIL, GAS headers. The pointers refer into
        // the dive and hold for this pass only.
        const NumberArray *flags[5] = {d.ASC_Flag ? &*d.ASC_Flag : &kNone, d.SLOW_Flag ? &*d.SLOW_Flag : &kNone,
                                       d.SURF_Flag ? &*d.SURF_Flag : &kNone, d.CEIL_Flag ? &*d.CEIL_Flag : &kNone,
                                       d.GAZ_Flag ? &*d.GAZ_Flag : &kNone};
        const NumberArray &press = d.PRESS_Data ? *d.PRESS_Data : kNone;
        // Points are numbered from 1. The second sample of dive 12 at 9.3 m, with no flags and no
        // pressures, gives 12,2,9.3 followed by six commas.
        for (qsizetype i = 0; i < n; ++i) {
            appendInt(out, d.noPlongee);
            out.append(',');
            appendInt(out, i + 1);
            out.append(',');
            appendFixed1(out, depth.at(i));
            // A column whose array does not match the depth samples one for one stays empty.
            for (const NumberArray *f : flags) {
                out.append(',');
                if (f->size() == n)
                    appendInt(out, f->integerAt(i));
            }
            out.append(',');
            if (press.size() == n)
                appendFixed1(out, press.at(i));
            out.append('\n');
        }
    }
    return {out, {}};
}

} // namespace LogbookExports
