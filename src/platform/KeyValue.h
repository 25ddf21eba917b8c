#pragma once
// Field access by property name for plain record structs: each record class registers its
// fields once (name, kind, getter, setter), and list tables, sorting, find, exports and cards
// read and write records through the names, as the system does everywhere.

#include "platform/Numbers.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <concepts>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>

enum class ValueKind { Integer, Float, Double, Boolean, String, Date, Data, Color, Array, Object };

namespace KeyValueCoding {
// The platform's compare: of two values of one kind: numbers by value, text literally (by
// UTF-16 code unit, case counts), dates in time order. An absent value (null string, invalid
// date, invalid variant) comes before any present one. Returns <0, 0, >0.
int compareValues(const QVariant &a, const QVariant &b, ValueKind kind);

// Brings v to the stored kind the way a typed-in value reaches a record: text is read with the
// platform's intValue / floatValue / doubleValue rules; empty optional when it cannot be kept.
std::optional<QVariant> coerce(const QVariant &v, ValueKind kind);

// A value's text as a find or an export sees it: text as is, numbers in their plain form, dates
// empty (the callers format them), anything else empty.
QString textOf(const QVariant &v, ValueKind kind);

template <typename T>
constexpr ValueKind kindOf()
{
    if constexpr (std::is_same_v<T, bool>)
        return ValueKind::Boolean;
    else if constexpr (std::is_same_v<T, float>)
        return ValueKind::Float;
    else if constexpr (std::is_floating_point_v<T>)
        return ValueKind::Double;
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return ValueKind::Integer;
    else if constexpr (std::is_same_v<T, QString>)
        return ValueKind::String;
    else if constexpr (std::is_same_v<T, QDateTime>)
        return ValueKind::Date;
    else if constexpr (std::is_same_v<T, QByteArray>)
        return ValueKind::Data;
    else if constexpr (std::is_same_v<T, QColor>)
        return ValueKind::Color;
    else if constexpr (std::is_same_v<T, QStringList> || std::is_same_v<T, QVariantList>)
        return ValueKind::Array;
    else
        return ValueKind::Object;
}
} // namespace KeyValueCoding

template <typename Record>
class KeyValue {
public:
    struct Field {
        QString key;
        ValueKind kind;
        std::function<QVariant(const Record &)> get;
        // False when the value cannot be stored in the field (the record is left unchanged).
        std::function<bool(Record &, const QVariant &)> set;
    };

    // A data member: kind, getter and setter follow from its type.
    template <typename T>
    KeyValue &add(const QString &key, T Record::*member)
    {
        constexpr ValueKind kind = KeyValueCoding::kindOf<T>();
        Field f{key, kind,
                [member](const Record &r) -> QVariant {
                    if constexpr (std::is_enum_v<T>)
                        return QVariant::fromValue(qint64(r.*member));
                    else
                        return QVariant::fromValue(r.*member);
                },
                [member](Record &r, const QVariant &v) -> bool {
                    const std::optional<QVariant> c = KeyValueCoding::coerce(v, kind);
                    if (!c)
                        return false;
                    if constexpr (std::is_enum_v<T>)
                        r.*member = T(c->toLongLong());
                    else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
                        r.*member = Numbers::saturated<T>(c->toLongLong());
                    else
                        r.*member = c->template value<T>();
                    return true;
                }};
        return add(std::move(f));
    }
    KeyValue &add(const QString &key, ValueKind kind, std::function<QVariant(const Record &)> get,
                  std::function<bool(Record &, const QVariant &)> set = {})
    {
        return add(Field{key, kind, std::move(get), std::move(set)});
    }
    KeyValue &add(Field field)
    {
        const QString key = field.key;
        if (const auto it = _index.constFind(key); it != _index.constEnd())
            _fields[*it] = std::move(field);
        else {
            _index.insert(key, int(_fields.size()));
            _fields.append(std::move(field));
        }
        return *this;
    }

    const Field *field(const QString &key) const
    {
        const auto it = _index.constFind(key);
        return it == _index.constEnd() ? nullptr : &_fields[*it];
    }
    bool contains(const QString &key) const { return _index.contains(key); }
    QStringList keys() const
    {
        QStringList list;
        for (const Field &f : _fields)
            list.append(f.key);
        return list;
    }
    const QList<Field> &fields() const { return _fields; }

    // An unknown key reads as an invalid QVariant and writes nothing.
    QVariant value(const Record &record, const QString &key) const
    {
        const Field *f = field(key);
        return f && f->get ? f->get(record) : QVariant();
    }
    bool setValue(Record &record, const QString &key, const QVariant &v) const
    {
        const Field *f = field(key);
        return f && f->set && f->set(record, v);
    }
    int compare(const Record &a, const Record &b, const QString &key) const
    {
        const Field *f = field(key);
        if (!f || !f->get)
            return 0;
        return KeyValueCoding::compareValues(f->get(a), f->get(b), f->kind);
    }

private:
    QList<Field> _fields;
    QHash<QString, int> _index;
};
