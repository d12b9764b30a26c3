#pragma once

namespace ludo::host {

enum class TitleBarTheme { kUnchanged, kLight, kDark };

// What the frame's title bar should be, from the user's "AppsUseLightTheme"
// setting: dark when it is 0, light otherwise, unchanged when it cannot be read.
TitleBarTheme TitleBarThemeFromSettings();

}  // namespace ludo::host
