#pragma once
// The profile samples as text, one value per line, and back: what the profile data window shows and
// what its import reads.

#include "platform/archive/NumberArray.h"

#include <QString>

namespace ProfilDataText {

// One line per entry, no line break after the last. Precision 1: "%.1f"; precision 0: the number's own
// text (an integer's digits, a floating value's shortest form).
QString editProfil(const NumberArray &array, int precision);

// Whether the window shows the array's text: not for an empty array, nor for the single zero sample that
// a blank dive holds.
bool showsText(const NumberArray &array);

// Depth and pressure lines: every line must hold one finite number (a decimal comma is read as the
// point); one trailing line break is dropped, and an empty text gives the single zero sample. Lines still as
// the window showed shown (unchanged around the ones typed over) keep shown's stored samples.
struct DecimalLines {
    std::optional<NumberArray> values;   // none: refused
    int badLine = 0;                     // 1-based line that is not a number
};
DecimalLines readDecimalLines(const QString &text, const NumberArray &shown = {});

// Mark lines: each line's integer value, 0 for a line without one (" 2" reads 2, "x" reads 0). One
// trailing line break is dropped; an empty text gives the single zero mark.
NumberArray readMarkLines(const QString &text);

} // namespace ProfilDataText
