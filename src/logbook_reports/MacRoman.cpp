#include "logbook_reports/MacRoman.h"

#include <QString>

#include <cerrno>
#include <iconv.h>

namespace {
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
}

MacRoman::MacRoman() : _cd(iconv_open("MACINTOSH", "UTF-8")) {}

MacRoman::~MacRoman()
{
    if (_cd != kNoConverter)
        iconv_close(static_cast<iconv_t>(_cd));
}

bool MacRoman::isValid() const { return _cd != kNoConverter; }

qsizetype MacRoman::append(QStringView text, QByteArray &out)
{
    if (!isValid())
        return 0;
    QByteArray utf8 = text.toUtf8();
    // One byte of Mac OS Roman per character at most: never more bytes than the UTF-8 form.
    const qsizetype start = out.size();
    out.resize(start + utf8.size());
    char *in = utf8.data();
    size_t inLeft = size_t(utf8.size());
    char *to = out.data() + start;
    size_t toLeft = size_t(utf8.size());
    iconv(static_cast<iconv_t>(_cd), nullptr, nullptr, nullptr, nullptr);
    const size_t done = iconv(static_cast<iconv_t>(_cd), &in, &inLeft, &to, &toLeft);
    out.resize(qsizetype(to - out.data()));
    if (done != size_t(-1) && inLeft == 0)
        return -1;
    // Where the converter stopped, counted in the caller's characters.
    const qsizetype stoppedAt = qsizetype(in - utf8.data());
    return QString::fromUtf8(utf8.constData(), stoppedAt).size();
}
