/*
 * Gives field values held in QVariants one set of rules for ordering, storing and printing, chosen
 * by ValueKind. KeyValue's setters pass a new value through coerce before writing it to the
 * record, and its compare hands two getter results to compareValues. Both sides agree on what
 * absent means: a null string or an invalid date that coerce makes from an invalid variant is what
 * isAbsent recognises. textOf goes the other way, from value to text.
 */
#include "platform/KeyValue.h"

#include "platform/Numbers.h"

#include <charconv>
#include <cmath>

namespace KeyValueCoding {

namespace {
bool isAbsent(const QVariant &v, ValueKind kind)
{
    if (!v.isValid() || v.isNull())
        return true;
    // A variant holding a null QString is not itself null, so the string must be asked. An empty
    // string that is not null counts as present and sorts after the absent ones.
    if (kind == ValueKind::String)
        return v.toString().isNull();
    if (kind == ValueKind::Date)
        return !v.toDateTime().isValid();
    return false;
}

// The shortest text that reads back as the same number: 0.1f is "0.1", not its double's digits.
template <typename T>
QString shortest(T value)
{
    // Written by hand because to_chars may put a sign on a NaN.
    if (std::isnan(value))
        return QStringLiteral("nan");
    // Ample: the longest shortest form of a double, such as -2.2250738585072014e-308, takes 24
    // characters. No nul is written, so the length comes from result.ptr.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

// Compares rather than subtracts, which could overflow for distant integers. Unordered values
// would come out equal, so NaN has to be dealt with before the call.
template <typename T>
int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
} // namespace

int compareValues(const QVariant &a, const QVariant &b, ValueKind kind)
{
    const bool absentA = isAbsent(a, kind);
    const bool absentB = isAbsent(b, kind);
    // Settled before the switch, so the cases below convert only present values. Two absent values
    // are equal, which a sort needs for a consistent order.
    if (absentA || absentB)
        return absentA == absentB ? 0 : (absentA ? -1 : 1);
    switch (kind) {
    case ValueKind::Integer:
    case ValueKind::Boolean:
        return threeWay(a.toLongLong(), b.toLongLong());
    case ValueKind::Float:
    case ValueKind::Double: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        // NaN sorts after every number so that the order stays strict.
        if (std::isnan(x) || std::isnan(y))
            return std::isnan(x) == std::isnan(y) ? 0 : (std::isnan(x) ? 1 : -1);
        return threeWay(x, y);
    }
    case ValueKind::String: {
        const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
        // Only the sign of the comparison counts; it is reduced to -1, 0 or 1 like the other
        // kinds.
        return threeWay(c, 0);
    }
    case ValueKind::Date:
        // Compared as instants, so the same moment written in two time zones is equal.
        return threeWay(a.toDateTime().toMSecsSinceEpoch(), b.toDateTime().toMSecsSinceEpoch());
    case ValueKind::Data:
        return threeWay(a.toByteArray().compare(b.toByteArray()), 0);
    case ValueKind::Color:
        // The packed value puts alpha highest, then red, green and blue, with 8 bits each; finer
        // differences between two colours do not count.
        return threeWay(a.value<QColor>().rgba64().toArgb32(), b.value<QColor>().rgba64().toArgb32());
    case ValueKind::Array:
        // Lists rank by length alone; their elements are not looked at.
        return threeWay(a.toList().size(), b.toList().size());
    case ValueKind::Object:
        return 0;
    }
    return 0;
}

std::optional<QVariant> coerce(const QVariant &v, ValueKind kind)
{
    const int type = v.typeId();
    const bool isText = type == QMetaType::QString;
    // A value already of its field's type, as the form's corrections give them, goes straight through: a
    // conversion check costs more than the copy, and an import sets millions of fields.
    switch (kind) {
    case ValueKind::Integer:
        if (type == QMetaType::Int || type == QMetaType::LongLong)
            return QVariant(v.toLongLong());
        // Text is never refused for a numeric kind: "12abc" gives 12 and "abc" gives 0. An empty
        // optional comes from unsuitable types, not from unreadable text.
        if (isText)
            return QVariant(qint64(Numbers::longLongValue(v.toString())));
        if (v.canConvert<qint64>() && v.isValid()) {
            // Floating values take their own path through Numbers::saturated, so the target type
            // is considered before QVariant's conversion could act on a number too large for it.
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
                return QVariant(Numbers::saturated<qint64>(v.toDouble()));
            }
            return QVariant(v.toLongLong());
        }
        return std::nullopt;
    case ValueKind::Boolean:
        if (isText)
            return QVariant(Numbers::boolValue(v.toString()));
        return v.isValid() ? std::optional<QVariant>(QVariant(v.toBool())) : std::nullopt;
    case ValueKind::Float:
        if (type == QMetaType::Float)
            return v;
        if (isText)
            return QVariant(Numbers::floatValue(v.toString()));
        return v.isValid() && v.canConvert<float>() ? std::optional<QVariant>(QVariant(v.toFloat())) : std::nullopt;
    case ValueKind::Double:
        if (type == QMetaType::Double)
            return v;
        if (isText)
            return QVariant(Numbers::doubleValue(v.toString()));
        return v.isValid() && v.canConvert<double>() ? std::optional<QVariant>(QVariant(v.toDouble()))
                                                     : std::nullopt;
    case ValueKind::String:
        if (isText)
            return v;
        // For text and dates an invalid variant clears the field, whereas the numeric and Boolean
        // kinds refuse it and the record stays unchanged.
        if (!v.isValid())
            return QVariant(QString());
        return v.canConvert<QString>() ? std::optional<QVariant>(QVariant(v.toString())) : std::nullopt;
    case ValueKind::Date:
        if (type == QMetaType::QDateTime)
            return v;
        if (!v.isValid())
            return QVariant(QDateTime());
        return v.canConvert<QDateTime>() ? std::optional<QVariant>(QVariant(v.toDateTime())) : std::nullopt;
    case ValueKind::Data:
        return v.canConvert<QByteArray>() ? std::optional<QVariant>(QVariant(v.toByteArray())) : std::nullopt;
    case ValueKind::Color:
        return v.canConvert<QColor>() ? std::optional<QVariant>(QVariant(v.value<QColor>())) : std::nullopt;
    case ValueKind::Array:
    case ValueKind::Object:
        return v;
    }
    return std::nullopt;
}

QString textOf(const QVariant &v, ValueKind kind)
{
    switch (kind) {
    case ValueKind::String:
        return v.toString();
    case ValueKind::Integer:
    case ValueKind::Boolean:
        // A Boolean prints as 1 or 0; an absent number prints as nothing rather than 0.
        return v.isValid() ? QString::number(v.toLongLong()) : QString();
    case ValueKind::Float:
        // Kept a float until it is printed: widened to double first, 0.1f would come out as
        // 0.10000000149011612.
        return v.isValid() ? shortest(v.toFloat()) : QString();
    case ValueKind::Double:
        return v.isValid() ? shortest(v.toDouble()) : QString();
    default:
        return {};
    }
}

} // namespace KeyValueCoding
