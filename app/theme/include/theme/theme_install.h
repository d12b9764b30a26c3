#pragma once

#include "theme/theme_data.h"

#include <QPalette>

namespace ludo {

// The palette Qt Quick Controls draw with under `theme`.
QPalette themePalette(const ThemeData& theme);

// Selects the theme's controls style (Ludo.Style, over Basic) and makes the application's font
// and palette follow `theme`.
// Call before the first QML engine is created.
void installTheme(const ThemeData& theme);

}  // namespace ludo
