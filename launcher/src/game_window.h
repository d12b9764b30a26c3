#pragma once

#include <engine/engine_api.h>

#include <QIcon>
#include <QSize>
#include <QString>
#include <QStringList>

class QQuickView;

namespace ludo {

// Where the launcher finds the app, from the command line, the environment, the install
// layout beside the program, or the build tree, in that order.
struct LaunchPaths {
  QString assetRoot;  // the folder that holds "assets/"
  // Where assetRoot came from: "--assets", "LUDO_ASSET_ROOT", "the installed game" or
  // "the build tree".
  QString assetSource;
  QString appLibrary;
  QStringList appArguments;  // what is left of the command line, for the app's entry point

  static LaunchPaths resolve(const QStringList& arguments, const QString& programFolder);
};

// The game's top-level window: the engine's view, shown as the window itself.
class GameWindow {
 public:
  static constexpr QSize kLogicalSize{1080, 800};
  static constexpr QSize kMinimumSize{360, 480};
  static constexpr int kWorkAreaMargin = 32;
  static constexpr const char* kTitle = "Ludo Quenzy";
  // The program's name to the desktop: X11's WM_CLASS, the desktop entry and the icon's name.
  static constexpr const char* kDesktopName = "ludo-quenzy";

  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Starts the engine and shows the window; false when the engine or its view cannot start.
  bool open(const LaunchPaths& paths);
  void close();

  LudoEngineViewControllerRef controller() const { return _controller; }
  QQuickView* view() const;

  // The window's size for a screen's available area: the logical size, kept inside the area
  // less a margin, never under the minimum.
  static QSize fittedSize(const QSize& available);
  // The program's icon at every size the asset folder holds; null when it holds none.
  static QIcon icon(const QString& assetRoot);

 private:
  // Shows the window again and gives it its icon, once the first frame is drawn.
  static void firstFrameDrawn(void* window);

  LudoEngineViewControllerRef _controller = nullptr;
  QString _assetRoot;
};

}  // namespace ludo
