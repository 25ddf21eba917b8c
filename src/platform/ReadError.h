#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// What a reader of outside bytes returns instead of throwing: the kind of failure, where it stopped, and a
// detail for the log and for test output. The window decides what the user sees.
struct ReadError {
    // Empty and TooLarge are told apart from Truncated and Unreadable because the user is told what to do
    // about each differently.
    enum class Code { None, Unreadable, WrongFormat, Truncated, UnknownClass, NewerVersion, Empty, TooLarge };
    Code code = Code::None;
    qint64 offset = -1;   // byte where reading stopped: lets a test check where, not only that
    QString detail;
    explicit operator bool() const { return code != Code::None; }
};

// Either a value or an error, never both: a reader that fails hands back nothing it half built.
template <typename T>
struct ReadResult {
    std::optional<T> value;
    ReadError error;
    bool ok() const { return value.has_value(); }
};
