#pragma once

#include <QString>

namespace ludo {

// The icon font's family; the Icon component draws glyphs by their names in it.
inline constexpr char kIconFamily[] = "Material Icons";

// Loads the display, icon and small-print fonts from `assetRoot` (the folder that holds
// "assets/"), makes "KidsMagazine" resolve to the display face and remembers the folder for
// every other asset. False when a font file could not be loaded.
bool loadAppFonts(const QString& assetRoot);

}  // namespace ludo
