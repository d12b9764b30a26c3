// ludo-quenzy: the game's Linux program. The engine makes the application object; this
// program only describes the app, opens the window and runs the event loop.
#include "asset_check.h"
#include "game_window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
  // Set before the engine makes the application object, which takes its identity from them.
  QCoreApplication::setApplicationName(QString::fromLatin1(ludo::GameWindow::kDesktopName));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(ludo::GameWindow::kDesktopName));
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const QString programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();

  const ludo::LaunchPaths paths = ludo::LaunchPaths::resolve(arguments, programFolder);
  const ludo::AssetCheck assets = ludo::AssetCheck::of(paths.assetRoot);
  if (assets.verdict != ludo::AssetCheck::Verdict::Complete) {
    std::fprintf(stderr, "ludo-quenzy: %s\n",
                 qPrintable(assets.report(paths.assetRoot, paths.assetSource)));
    if (assets.verdict == ludo::AssetCheck::Verdict::NotAnAssetFolder) return 1;
  }

  ludo::GameWindow window;
  if (!window.open(paths)) {
    std::fprintf(stderr, "ludo-quenzy: the game engine could not start\n");
    return 1;
  }
  QCoreApplication::exec();
  window.close();
  return 0;
}
