/*
 * Gives UI tests their motion scale and the game's look, with assets and fonts taken from one
 * source root.
 */
#include "ui_setup.h"

#include "theme/app_assets.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/motion.h"
#include "theme/theme_install.h"

namespace ludo::testing {

void useInstantMotion() {
  Motion::setScale(0);
}

void useGameLook(const QString& sourceRoot) {
  AppAssets::setRoot(sourceRoot);
  loadAppFonts(sourceRoot);
  installTheme(glassTheme());
}

}  // namespace ludo::testing
