/*
 * Looks up value classes by name, cuts type strings into single types, and turns decimals into
 * text and back. The functions share no mutable state and work only on their arguments. Failure
 * shows in the return value alone (nullopt, an empty list or false), so the caller has to raise
 * the error itself.
 */
#include "platform/archive/ArchiveClasses.h"

#include <cstring>
#include <iterator>
#include <limits>

namespace ArchiveClasses {

std::optional<Known> knownClass(QByteArrayView name)
{
    static const Known table[] = {
        {Id::String, kString, std::size(kString)},
        {Id::MutableString, kMutableString, std::size(kMutableString)},
        {Id::Date, kDate, std::size(kDate)},
        {Id::Number, kNumber, std::size(kNumber)},
        {Id::DecimalNumber, kDecimalNumber, std::size(kDecimalNumber)},
        {Id::Array, kArray, std::size(kArray)},
        {Id::MutableArray, kMutableArray, std::size(kMutableArray)},
        {Id::Dictionary, kDictionary, std::size(kDictionary)},
        {Id::MutableDictionary, kMutableDictionary, std::size(kMutableDictionary)},
        {Id::Data, kData, std::size(kData)},
        {Id::MutableData, kMutableData, std::size(kMutableData)},
        {Id::Color, kColor, std::size(kColor)},
        {Id::Image, kImage, std::size(kImage)},
    };
    for (const Known &k : table) {
        // Only the first level of each chain is compared, so "NSValue" or "NSObject", which occur
        // just as superclass levels, give nullopt.
        if (name == QByteArrayView(k.chain[0].name, qsizetype(std::strlen(k.chain[0].name))))
            return k;
    }
    return std::nullopt;
}

QByteArrayView structMembers(QByteArrayView structType)
{
    // The caller must pass a type with both its brackets: fewer than two characters would make the
    // length negative.
    QByteArrayView inner = structType.sliced(1, structType.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const char ch = inner[i];
        // An "=" past an opening bracket belongs to a nested struct. "{a=i{b=c}}" gives "i{b=c}",
        // while the nameless "{[4i]{b=c}}" comes back whole as "[4i]{b=c}".
        if (ch == '[' || ch == '{' || ch == '(')
            break;
        if (ch == '=')
            return inner.sliced(i + 1);
    }
    return inner;
}

std::vector<QByteArray> splitTypes(QByteArrayView types)
{
    std::vector<QByteArray> out;
    qsizetype i = 0;
    while (i < types.size()) {
        const char c = types[i];
        if (c == '[' || c == '{' || c == '(') {
            int depth = 0;
            qsizetype j = i;
            for (; j < types.size(); ++j) {
                const char d = types[j];
                if (d == '[' || d == '{' || d == '(')
                    ++depth;
                else if (d == ']' || d == '}' || d == ')') {
                    if (--depth == 0)
                        break;
                }
            }
            if (j >= types.size())
                return {};
            out.emplace_back(types.sliced(i, j - i + 1).toByteArray());
            i = j + 1;
        } else {
            out.emplace_back(1, c);
            ++i;
        }
    }
    return out;
}

QByteArray decimalText(qint64 mantissa, int exponent)
{
    QByteArray text = QByteArray::number(mantissa);
    // Mantissa 125 with exponent -1 becomes "125E-1"; no decimal point is ever written.
    if (exponent != 0)
        text += 'E' + QByteArray::number(exponent);
    return text;
}

bool parseDecimal(QByteArrayView text, qint64 &mantissa, int &exponent)
{
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    quint64 m = 0;
    int exp = 0;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        // Tested before multiplying, so m never exceeds the largest qint64 and the negation at the
        // end cannot overflow.
        if (m > (quint64(std::numeric_limits<qint64>::max()) - quint64(c - '0')) / 10)
            return false;
        m = m * 10 + quint64(c - '0');
        ++digits;
        // Each digit after the point lowers the exponent: "-12.5" gives -125 and -1, "1.50" gives
        // 150 and -2.
        if (point)
            --exp;
    }
    if (digits == 0)
        return false;
    if (i < text.size()) {
        if (text[i] != 'E' && text[i] != 'e')
            return false;
        ++i;
        bool negExp = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            negExp = text[i++] == '-';
        int e = 0;
        int expDigits = 0;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            // Stopping once e is past 1000 keeps a long row of exponent digits from overflowing
            // the int.
            if (c < '0' || c > '9' || e > 1000)
                return false;
            e = e * 10 + (c - '0');
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
        exp += negExp ? -e : e;
    }
    // The range applies to the combined exponent, so "0.5E128" passes as 5 with exponent 127.
    if (exp < -128 || exp > 127)
        return false;
    mantissa = negative ? -qint64(m) : qint64(m);
    exponent = exp;
    return true;
}

} // namespace ArchiveClasses
