/*
 * Registers the Roboto faces with Qt from the asset directory.
 */
#include "rendering/rendering_fonts.h"

#include <QFontDatabase>

namespace ludo {

bool loadRenderingFonts(const QString& assetDir) {
  bool ok = true;
  for (const char* face : {"Regular", "Medium", "Bold"}) {
    const QString file = assetDir + QStringLiteral("/fonts/roboto/Roboto-") + face + ".ttf";
    // The call stands before ok, so one failure does not skip the remaining faces.
    ok = QFontDatabase::addApplicationFont(file) >= 0 && ok;
  }
  return ok;
}

}  // namespace ludo
