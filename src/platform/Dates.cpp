/*
 * Turns dates into text and back by letter patterns, and converts them to and from a count of
 * seconds from a reference date. Formatting first moves the date into the system's zone, then
 * walks the pattern and has each run of one letter written as a field; parsing is a separate and
 * narrower walk over pattern and text together. The system's zone is cached per thread and read
 * again when its source changes. An invalid date gives empty text or NaN, and unreadable text
 * gives an invalid date.
 */
#include "platform/Dates.h"

#include <QTimeZone>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

const char *const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"};
const char *const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// The width counts digits only, with the sign put in front afterwards: -5 at width 2 gives "-05".
// A longer number is never cut.
QString padded(qint64 value, int width)
{
    QString text = QString::number(qAbs(value));
    if (text.size() < width)
        text.prepend(QString(width - text.size(), u'0'));
    return value < 0 ? u'-' + text : text;
}

// The sign is taken off before dividing, so hours and minutes both come out positive: -12600
// seconds is 210 minutes, giving "-0330". Seconds beyond a whole minute are dropped.
QString offsetText(int seconds, bool colon)
{
    const QChar sign = seconds < 0 ? u'-' : u'+';
    const int minutes = qAbs(seconds) / 60;
    return sign + padded(minutes / 60, 2) + (colon ? QStringLiteral(":") : QString()) + padded(minutes % 60, 2);
}

// Writes one run of a pattern letter, count letters long. The date must be valid, since its month
// and weekday index the name tables; the callers check this first.
QString field(const QDateTime &dt, char16_t letter, int count)
{
    const QDate date = dt.date();
    const QTime time = dt.time();
    switch (letter) {
    case u'G':
        return date.year() > 0 ? QStringLiteral("AD") : QStringLiteral("BC");
    case u'y':
    case u'Y':
    case u'u':
        // Exactly two letters give the last two digits of the year; other counts only set a least
        // width, so "y" still writes 2024 in full.
        if (count == 2)
            return padded(date.year() % 100, 2);
        return padded(date.year(), count);
    case u'M':
    case u'L': {
        const int m = date.month();
        if (count <= 2)
            return padded(m, count);
        const QString name = QString::fromLatin1(kMonths[m - 1]);
        // Three letters give "Mar", four "March", five or more "M".
        return count == 3 ? name.left(3) : count == 4 ? name : name.left(1);
    }
    case u'd':
        return padded(date.day(), count);
    case u'D':
        return padded(date.dayOfYear(), count);
    case u'E': {
        const QString name = QString::fromLatin1(kDays[date.dayOfWeek() - 1]);
        return count <= 3 ? name.left(3) : count == 4 ? name : name.left(1);
    }
    case u'a':
        return time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    case u'H':
        return padded(time.hour(), count);
    case u'h':
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        return padded(time.hour() % 12 == 0 ? 12 : time.hour() % 12, count);
    case u'k':
        return padded(time.hour() == 0 ? 24 : time.hour(), count);
    case u'K':
        return padded(time.hour() % 12, count);
    case u'm':
        return padded(time.minute(), count);
    case u's':
        return padded(time.second(), count);
    case u'S': {
        // Fractions are truncated to the number of letters, never rounded up into the next second.
        QString ms = padded(time.msec(), 3);
        if (count <= 3)
            return ms.left(count);
        // QTime holds no more than milliseconds, so further letters become zeros: 7 ms under five
        // letters gives "00700".
        return ms + QString(count - 3, u'0');
    }
    case u'Z':
        // For an offset of five and a half hours, four letters give "GMT+05:30", five "+05:30",
        // and other counts "+0530".
        if (count == 4)
            return QStringLiteral("GMT") + offsetText(dt.offsetFromUtc(), true);
        return offsetText(dt.offsetFromUtc(), count == 5);
    case u'z':
        return dt.timeZoneAbbreviation();
    default:
        return QString(count, QChar(letter));
    }
}

bool isPatternLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

QDateTime Dates::fromReferenceSeconds(double seconds)
{
    // Beyond about 285 million years either way QDateTime cannot hold the date.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 9.0e15)
        return {};
    // Rounds to the nearest millisecond before the cast, which alone would cut towards zero. The
    // limit above keeps the product within 9.0e18, inside the range of qint64.
    const double ms = std::floor(seconds * 1000.0 + 0.5);
    return QDateTime::fromMSecsSinceEpoch(qint64(ms) + kReferenceToUnixSeconds * 1000, QTimeZone::utc()).toLocalTime();
}

double Dates::toReferenceSeconds(const QDateTime &date)
{
    // fromReferenceSeconds turns NaN back into an invalid date, so a missing date survives the
    // round trip.
    if (!date.isValid())
        return std::nan("");
    return double(date.toMSecsSinceEpoch() - kReferenceToUnixSeconds * 1000) / 1000.0;
}

namespace {

// Expects a date already in the zone to show. Text in single quotes is copied as it is, and a
// quote left open runs to the end of the pattern: "h 'o''clock'" at 15:00 gives "3 o'clock".
QString formatIn(const QDateTime &local, const QString &pattern)
{
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            // Tested before a quoted stretch is opened; otherwise a doubled quote would read as an
            // empty stretch and write nothing.
            if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                out += u'\'';
                i += 2;
                continue;
            }
            ++i;
            while (i < pattern.size()) {
                if (pattern[i] == u'\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                        out += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += pattern[i++];
            }
            continue;
        }
        if (!isPatternLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < pattern.size() && pattern[j] == c)
            ++j;
        out += field(local, c.unicode(), int(j - i));
        i = j;
    }
    return out;
}

} // namespace

namespace {

// What names the system's zone: the TZ variable, and the zone file with what it links to.
struct ZoneSource {
    QByteArray tz;
    // Tells an unset TZ from one set to nothing, as tz is empty in both cases.
    bool tzSet = false;
    QByteArray link;
    // These stay -1 when the file cannot be read, so a file that appears or vanishes counts as a
    // change.
    qint64 device = -1, inode = -1, modified = -1, size = -1;
    friend bool operator==(const ZoneSource &, const ZoneSource &) = default;
};

// stat follows the link and describes the zone file itself, while readlink gives the link's own
// target, so both a replaced file and a redirected link are noticed.
void readZoneFile(ZoneSource &source)
{
    struct stat st {};
    if (::stat("/etc/localtime", &st) == 0) {
        source.device = qint64(st.st_dev);
        source.inode = qint64(st.st_ino);
        source.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        source.size = qint64(st.st_size);
    }
    char target[4096];
    // readlink writes no terminating null, so the returned length is what bounds the text. It
    // fails on a plain file, and the link then stays empty.
    const ssize_t n = ::readlink("/etc/localtime", target, sizeof target);
    if (n > 0)
        source.link = QByteArray(target, qsizetype(n));
}

class SystemZone {
public:
    // The zone to show dates in; invalid when the system names one its rules cannot be read for.
    const QTimeZone &current()
    {
        const char *tz = std::getenv("TZ");
        const bool tzSet = tz != nullptr;
        const QByteArrayView tzText = tz ? QByteArrayView(tz) : QByteArrayView();
        const auto now = std::chrono::steady_clock::now();
        const bool tzChanged = !_known || tzSet != _source.tzSet || tzText != QByteArrayView(_source.tz);
        // TZ is compared on every call, but the file at most once a second, so a changed file can
        // take that long to show.
        if (!tzChanged && now - _checked < std::chrono::seconds(1))
            return _zone;
        _checked = now;
        ZoneSource source;
        source.tzSet = tzSet;
        source.tz = tzText.toByteArray();
        readZoneFile(source);
        // An unchanged source keeps the zone already built and spares asking Qt for it again.
        if (_known && source == _source)
            return _zone;
        _source = std::move(source);
        _known = true;
        _zone = QTimeZone::systemTimeZone();
        return _zone;
    }

private:
    bool _known = false;
    ZoneSource _source;
    std::chrono::steady_clock::time_point _checked;
    QTimeZone _zone;
};

} // namespace

const QTimeZone &Dates::systemZone()
{
    // One cache per thread needs no lock. The returned reference points into it, and a later call
    // on the same thread may change the zone behind it.
    thread_local SystemZone zone;
    return zone.current();
}

QDateTime Dates::toSystemZone(const QDateTime &date)
{
    if (!date.isValid())
        return date;
    const QTimeZone &z = systemZone();
    return z.isValid() ? date.toTimeZone(z) : date.toLocalTime();
}

QString Dates::format(const QDateTime &date, const QString &pattern)
{
    if (!date.isValid())
        return {};
    return formatIn(toSystemZone(date), pattern);
}

// Fields missing from the pattern keep their defaults, so "HH:mm" gives a time on 1 January 2000.
// The result is in local time.
QDateTime Dates::parse(const QString &text, const QString &pattern)
{
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool pm = false, hasAmPm = false;
    qsizetype t = 0;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            ++i;
            while (i < pattern.size() && pattern[i] != u'\'') {
                if (t >= text.size() || text[t] != pattern[i])
                    return {};
                ++t;
                ++i;
            }
            ++i;
            continue;
        }
        if (!isPatternLetter(c)) {
            if (t >= text.size() || text[t] != c)
                return {};
            ++t;
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < pattern.size() && pattern[j] == c)
            ++j;
        const int count = int(j - i);
        i = j;
        if (c == u'a') {
            const QString ampm = text.mid(t, 2).toUpper();
            if (ampm != QLatin1String("AM") && ampm != QLatin1String("PM"))
                return {};
            hasAmPm = true;
            pm = ampm == QLatin1String("PM");
            t += 2;
            continue;
        }
        // A single letter still takes two digits, so "d" reads both 7 and 17. The cap also
        // separates fields that touch: "yyyyMMdd" splits 20240307 into 2024, 03 and 07.
        const int maxDigits = (c == u'y' && count != 2) ? 4 : qMax(count, 2);
        int digits = 0;
        int value = 0;
        while (t < text.size() && digits < maxDigits && text[t] >= u'0' && text[t] <= u'9') {
            // A letter repeated ten times or more takes as many digits; no field holds such a number.
            const int digit = text[t].unicode() - u'0';
            // Checked before multiplying, because signed overflow is undefined: after 214748364 a
            // 7 still fits, an 8 does not.
            if (value > (std::numeric_limits<int>::max() - digit) / 10)
                return {};
            value = value * 10 + digit;
            ++t;
            ++digits;
        }
        if (digits == 0)
            return {};
        switch (c.unicode()) {
        // Two-digit years below 50 fall in the 2000s: 49 is 2049, 50 is 1950.
        case u'y': year = count == 2 ? (value < 50 ? 2000 + value : 1900 + value) : value; break;
        case u'M': month = value; break;
        case u'd': day = value; break;
        case u'H': hour = value; break;
        // 12 becomes 0 here, so that adding 12 for PM below gives noon as 12 and leaves midnight
        // at 0.
        case u'h': hour = value % 12; break;
        case u'm': minute = value; break;
        case u's': second = value; break;
        default: return {};
        }
    }
    if (t != text.size())
        return {};
    // Applied after the whole pattern is read, so the marker may stand before or after the hour.
    if (hasAmPm && pm)
        hour += 12;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // Field ranges are checked only here: month 13 or 30 February ends as an invalid date.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

QString Dates::description(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    // Written in UTC whatever the system's zone, so the text ends in "+0000".
    return formatIn(date.toUTC(), QStringLiteral("yyyy-MM-dd HH:mm:ss Z"));
}
