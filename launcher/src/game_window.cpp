/*
 * Turns the command line and environment into launch paths, then starts the engine with them and
 * shows its view as the game's window. The engine controller is the state everything hangs on:
 * opening creates it, closing destroys it, and the view is looked up from it when needed. The
 * window is shown before anything is drawn, and the engine calls back after the first frame to
 * show it again and load the icon. That callback gets a raw pointer to the window object, which
 * therefore has to outlive the controller.
 */
#include "game_window.h"

#include <engine_qt/qt_engine.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickView>
#include <QScreen>

#include <cstdio>
#include <string>
#include <vector>

namespace ludo {

namespace {

// The names of the plug-ins the desktop app runs in-process.
constexpr const char* kPlugins[] = {"AudioplayersPlugin"};

// When no candidate exists the last one is returned all the same, so the engine is given a
// definite path to fail on.
QString firstExisting(const QStringList& candidates) {
  for (const QString& candidate : candidates) {
    if (!candidate.isEmpty() && QFileInfo::exists(candidate)) return candidate;
  }
  return candidates.isEmpty() ? QString() : candidates.last();
}

}  // namespace

// A repeated flag overrides the earlier one. A flag in last place without a value is passed on to
// the app: `--assets /a one --app-library` leaves `one` and `--app-library` as app arguments.
LaunchPaths LaunchPaths::resolve(const QStringList& arguments, const QString& programFolder) {
  LaunchPaths paths;
  QString assetFlag, libraryFlag;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if ((argument == "--assets" || argument == "--app-library") && i + 1 < arguments.size()) {
      (argument == "--assets" ? assetFlag : libraryFlag) = arguments[++i];
    } else if (argument.startsWith("--assets=")) {
      // 9 is the length of `--assets=`, as 14 below is that of `--app-library=`; change them
      // together with the text.
      assetFlag = argument.mid(9);
    } else if (argument.startsWith("--app-library=")) {
      libraryFlag = argument.mid(14);
    } else {
      paths.appArguments << argument;
    }
  }
  const QDir program(programFolder);
  const QString installedAssets = program.filePath(LUDO_RELATIVE_ASSET_ROOT);
  // A flag with an empty value counts as not given, whereas a variable counts as soon as it is
  // set.
  if (!assetFlag.isEmpty()) {
    paths.assetRoot = assetFlag;
    paths.assetSource = QStringLiteral("--assets");
  } else if (qEnvironmentVariableIsSet("LUDO_ASSET_ROOT")) {
    paths.assetRoot = qEnvironmentVariable("LUDO_ASSET_ROOT");
    paths.assetSource = QStringLiteral("LUDO_ASSET_ROOT");
  } else if (QFileInfo::exists(installedAssets + "/assets")) {
    paths.assetRoot = installedAssets;
    paths.assetSource = QStringLiteral("the installed game");
  } else {
    paths.assetRoot = QStringLiteral(LUDO_DEFAULT_ASSET_ROOT);
    paths.assetSource = QStringLiteral("the build tree");
  }
  paths.appLibrary = !libraryFlag.isEmpty() ? libraryFlag
                     : qEnvironmentVariableIsSet("LUDO_APP_LIBRARY")
                         ? qEnvironmentVariable("LUDO_APP_LIBRARY")
                         : firstExisting({program.filePath(LUDO_RELATIVE_APP_LIBRARY),
                                          QStringLiteral(LUDO_DEFAULT_APP_LIBRARY)});
  // Works on the text alone, without following links: `/opt/game/bin/../share` becomes
  // `/opt/game/share`.
  paths.assetRoot = QDir::cleanPath(paths.assetRoot);
  paths.appLibrary = QDir::cleanPath(paths.appLibrary);
  return paths;
}

GameWindow::~GameWindow() {
  close();
}

QQuickView* GameWindow::view() const {
  return qtengine::view(_controller);
}

// An available area of 1024 by 700 gives 992 by 668, while 300 by 400 gives 268 by 368 and is then
// raised to 360 by 480. The minimum comes last so that it wins over a small screen; an empty area
// skips the bounding.
QSize GameWindow::fittedSize(const QSize& available) {
  QSize size = kLogicalSize;
  if (!available.isEmpty()) {
    size = size.boundedTo(available - QSize(kWorkAreaMargin, kWorkAreaMargin));
  }
  return size.expandedTo(kMinimumSize);
}

bool GameWindow::open(const LaunchPaths& paths) {
  const QByteArray assetRoot = QFile::encodeName(paths.assetRoot);
  const QByteArray appLibrary = QFile::encodeName(paths.appLibrary);
  // These arrays own the text that the project's pointers refer to, so they must live through the
  // create call.
  std::vector<QByteArray> argumentBytes;
  for (const QString& argument : paths.appArguments) argumentBytes.push_back(argument.toUtf8());
  std::vector<const char*> arguments;
  for (const QByteArray& argument : argumentBytes) arguments.push_back(argument.constData());
  const LudoEngineProject project{
      sizeof(LudoEngineProject), assetRoot.constData(), "", appLibrary.constData(), "",
      arguments.size(),          arguments.data()};

  LudoEngineError error{};
  _controller =
      LudoEngineViewControllerCreate(kLogicalSize.width(), kLogicalSize.height(), &project, &error);
  if (_controller == nullptr) {
    std::fprintf(stderr, "ludo-quenzy: %s\n", error.message);
    return false;
  }
  LudoEngineRef engine = LudoEngineViewControllerGetEngine(_controller);
  QQuickView* window = view();
  if (engine == nullptr || window == nullptr) {
    close();
    return false;
  }
  for (const char* plugin : kPlugins) LudoEngineGetPluginRegistrar(engine, plugin);

  window->setTitle(QString::fromUtf8(kTitle));
  window->setMinimumSize(kMinimumSize);
  // The screen is known once the engine has made the application object.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    const QSize size = fittedSize(area.size());
    window->resize(size);
    // On a 1920 by 1080 area at the origin the centre is (959, 539), so a 1080 by 800 window goes
    // to (419, 139).
    window->setPosition(area.center() - QPoint(size.width() / 2, size.height() / 2));
  }
  // Shown at once, and again when the first frame is there, as the Windows host does. The
  // icon waits for that frame: reading its pictures loads Qt's image plug-ins, which the
  // splash does not need.
  _assetRoot = paths.assetRoot;
  window->show();
  // Registered before the redraw is forced, so the frame that it brings finds the callback in
  // place.
  LudoEngineSetNextFrameCallback(engine, &GameWindow::firstFrameDrawn, this);
  LudoEngineViewControllerForceRedraw(_controller);
  return true;
}

void GameWindow::firstFrameDrawn(void* window) {
  auto* self = static_cast<GameWindow*>(window);
  QQuickView* view = self->view();
  if (view == nullptr) return;
  view->show();
  view->setIcon(icon(self->_assetRoot));
}

QIcon GameWindow::icon(const QString& assetRoot) {
  QIcon icon;
  const QDir folder(QDir(assetRoot).filePath(QStringLiteral("assets/icons")));
  const QString pattern = QString::fromLatin1(kDesktopName) + QStringLiteral("-*.png");
  // A folder that does not exist lists no files, so the icon simply stays null.
  for (const QString& file : folder.entryList({pattern}, QDir::Files)) {
    icon.addFile(folder.filePath(file));
  }
  return icon;
}

void GameWindow::close() {
  LudoEngineViewControllerDestroy(_controller);
  // Closing can happen twice, by the caller and then in the destructor; the null keeps the second
  // from destroying the same controller again.
  _controller = nullptr;
}

}  // namespace ludo
