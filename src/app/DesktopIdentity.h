#pragma once
// What the desktop knows the program by: its version, its desktop entry and its icon.

namespace DesktopIdentity {

// Sets them on the application; the icon is the installed theme's, or the program's own where it is not
// installed.
void apply();

} // namespace DesktopIdentity
