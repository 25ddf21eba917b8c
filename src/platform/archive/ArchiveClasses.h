#pragma once

#include "platform/archive/ArchiveClassLevel.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

// The class chains the platform writes for the value classes, and the two of our own. Decimal numbers and
// images have no known platform layout; rather than guess one under a platform class name, which the
// platform would then misread, they are written under names of our own:
//   LumareDecimalNumber v0 -> NSNumber -> NSValue -> NSObject: [*] "d", [d] the nearest double, then [+] the
//       exact value as text ("-12.5", "3E+40"): readers that know NSNumber get the value, we get it exactly.
//   LumareImage v0 -> NSObject: [i] byte count, [Nc] the encoded image file (PNG), as NSData lays out bytes.
namespace ArchiveClasses {

inline constexpr ArchiveClassLevel kObject[] = {{"NSObject", 0}};
inline constexpr ArchiveClassLevel kString[] = {{"NSString", 1}, {"NSObject", 0}};
inline constexpr ArchiveClassLevel kMutableString[] = {{"NSMutableString", 1}, {"NSString", 1}, {"NSObject", 0}};
inline constexpr ArchiveClassLevel kDate[] = {{"NSDate", 0}, {"NSObject", 0}};
inline constexpr ArchiveClassLevel kNumber[] = {{"NSNumber", 0}, {"NSValue", 0}, {"NSObject", 0}};
inline constexpr ArchiveClassLevel kDecimalNumber[] = {
    {"LumareDecimalNumber", 0}, {"NSNumber", 0}, {"NSValue", 0}, {"NSObject", 0}};
inline constexpr ArchiveClassLevel kArray[] = {{"NSArray", 0}, {"NSObject", 0}};
inline constexpr ArchiveClassLevel kMutableArray[] = {{"NSMutableArray", 0}, {"NSArray", 0}, {"NSObject", 0}};
inline constexpr ArchiveClassLevel kDictionary[] = {{"NSDictionary", 0}, {"NSObject", 0}};
inline constexpr ArchiveClassLevel kMutableDictionary[] = {
    {"NSMutableDictionary", 0}, {"NSDictionary", 0}, {"NSObject", 0}};
inline constexpr ArchiveClassLevel kData[] = {{"NSData", 0}, {"NSObject", 0}};
inline constexpr ArchiveClassLevel kMutableData[] = {{"NSMutableData", 0}, {"NSData", 0}, {"NSObject", 0}};
inline constexpr ArchiveClassLevel kColor[] = {{"NSColor", 0}, {"NSObject", 0}};
inline constexpr ArchiveClassLevel kImage[] = {{"LumareImage", 0}, {"NSObject", 0}};

// The value classes a reader builds, by the name in the object's own class record.
enum class Id : int {
    Other = 0,   // a record class, or a superclass level; never built as a value
    String, MutableString, Date, Number, DecimalNumber, Array, MutableArray, Dictionary, MutableDictionary,
    Data, MutableData, Color, Image,
};
struct Known {
    Id id;
    const ArchiveClassLevel *chain;
    size_t levels;
};
// The value class of that name, if it is one.
std::optional<Known> knownClass(QByteArrayView name);

// A type string cut into its single types ("@i" -> "@", "i"; "[6c]" stays whole); empty if malformed.
std::vector<QByteArray> splitTypes(QByteArrayView types);
// The member types of a struct type "{name=types}", without its brackets and its name (up to the first "="
// outside brackets), which may be absent.
QByteArrayView structMembers(QByteArrayView structType);

QByteArray decimalText(qint64 mantissa, int exponent);
// Parses what decimalText writes (and plain decimal text); false when it does not fit mantissa/exponent.
bool parseDecimal(QByteArrayView text, qint64 &mantissa, int &exponent);

} // namespace ArchiveClasses
