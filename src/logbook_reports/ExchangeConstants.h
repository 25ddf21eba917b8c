#pragma once
// What exported files say about the program that wrote them.

#include "LumareVersion.h"

namespace ExchangeConstants {

inline constexpr const char *kApplicationName = "Lumare";
inline constexpr const char *kVersionText = LumareVersion::kText;
inline constexpr const char *kBuildDate = LumareVersion::kReleaseDate;
// The generator's release date, as UDDF records it.
inline constexpr int kReleaseYear = LumareVersion::kReleaseYear, kReleaseMonth = LumareVersion::kReleaseMonth,
                     kReleaseDay = LumareVersion::kReleaseDay;
inline constexpr const char *kHomePage = "https://lumare.example.org/";
inline constexpr const char *kContactEmail = "lumare@example.org";

} // namespace ExchangeConstants
