#pragma once
// Names of the notifications by which the preferences window and the menu target tell open logbooks to refresh.
#include <QLatin1String>

namespace NotificationNames {

inline constexpr QLatin1String updateTableView{"updateTableView"};
inline constexpr QLatin1String updateColumnsTableView{"updateColumnsTableView"};
inline constexpr QLatin1String updateEditDive{"updateEditDive"};
inline constexpr QLatin1String profile{"profile"};
inline constexpr QLatin1String updateDeco{"updateDeco"};
inline constexpr QLatin1String updateRebreather{"updateRebreather"};
inline constexpr QLatin1String renumDives{"renumDives"};

} // namespace NotificationNames
