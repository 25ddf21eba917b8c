#pragma once
// What exported files say about the program that wrote them.

namespace ExchangeConstants {

inline constexpr const char *kApplicationName = "Lumare";
inline constexpr const char *kVersionText = "0.1.0";
inline constexpr const char *kBuildDate = "2026-12-19";
// The generator's release date, as UDDF records it.
inline constexpr int kReleaseYear = 2026, kReleaseMonth = 12, kReleaseDay = 19;
inline constexpr const char *kHomePage = "https://lumare.example.org/";
inline constexpr const char *kContactEmail = "lumare@example.org";

} // namespace ExchangeConstants
