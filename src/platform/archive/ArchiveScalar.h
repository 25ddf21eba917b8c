#pragma once

#include <QtGlobal>

#include <type_traits>

// A C scalar on its way into or out of a typed group, whatever its C++ type.
struct ArchiveScalar {
    enum class Kind : quint8 { Signed, Unsigned, Floating };
    Kind kind = Kind::Signed;
    qint64 i = 0;
    quint64 u = 0;
    double d = 0;

    template <typename T>
    static ArchiveScalar from(T value)
    {
        static_assert(std::is_arithmetic_v<T>, "typed items hold C scalars");
        ArchiveScalar s;
        if constexpr (std::is_floating_point_v<T>) {
            s.kind = Kind::Floating;
            s.d = double(value);
        } else if constexpr (std::is_signed_v<T>) {
            s.kind = Kind::Signed;
            s.i = qint64(value);
        } else {
            s.kind = Kind::Unsigned;
            s.u = quint64(value);
        }
        return s;
    }
};
