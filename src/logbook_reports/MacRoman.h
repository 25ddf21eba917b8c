#pragma once
// Text in the Mac OS Roman encoding, through the C library's converter (glibc names it MACINTOSH).

#include <QByteArray>
#include <QStringView>

#include <optional>

class MacRoman {
public:
    MacRoman();
    ~MacRoman();
    MacRoman(const MacRoman &) = delete;
    MacRoman &operator=(const MacRoman &) = delete;

    // False when the C library has no such converter.
    bool isValid() const;
    // Appends the encoded text to out. On a character the encoding lacks, returns its index in text
    // (out then holds the part before it); -1 when the whole text was written.
    qsizetype append(QStringView text, QByteArray &out);

private:
    void *_cd;
};
