#include "theme/app_fonts.h"

#include "theme/app_assets.h"
#include "theme/app_theme.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace ludo {

namespace {

bool addFolder(const QString& folder, QStringList* families) {
  const QDir dir(folder);
  const QStringList files = dir.entryList({"*.ttf", "*.otf"}, QDir::Files, QDir::Name);
  bool ok = !files.isEmpty();
  for (const QString& file : files) {
    const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
    if (id < 0) {
      ok = false;
      continue;
    }
    for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
      if (!families->contains(family)) families->append(family);
    }
  }
  return ok;
}

}  // namespace

bool loadAppFonts(const QString& assetRoot) {
  AppAssets::setRoot(assetRoot);
  const QDir fonts(QDir(assetRoot).filePath(QStringLiteral("assets/fonts")));
  QStringList display;
  QStringList other;
  bool ok = addFolder(fonts.filePath(QStringLiteral("display")), &display);
  ok = addFolder(fonts.filePath(QStringLiteral("icons")), &other) && ok;
  // Small print: loaded when shipped, else the system's Roboto or its fallback serves.
  addFolder(fonts.filePath(QStringLiteral("roboto")), &other);
  // The screens ask for the game's own display family by name; it is drawn with the face we ship.
  if (!display.isEmpty()) QFont::insertSubstitutions(AppTheme::displayFamily(), display);
  return ok && !display.isEmpty();
}

}  // namespace ludo
