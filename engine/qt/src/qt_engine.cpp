#include "qt_engine.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

std::string text(const char* value) {
  return value == nullptr ? std::string() : value;
}

// QGuiApplication keeps references to argc and argv for its whole life. The program name is
// the application name the host set, if any: on X11 it becomes the window's WM_CLASS, by
// which desktops match the window to the program's desktop entry and icon.
int applicationArgc = 1;
QByteArray applicationName;
char* applicationArgv[] = {nullptr, nullptr};

// A path of the project: a relative one (the Windows host's "data\\...") lies under the
// program's folder.
QString projectPath(const std::string& utf8) {
  const QString path = QDir::fromNativeSeparators(QString::fromUtf8(utf8.c_str()));
  if (path.isEmpty() || QDir::isAbsolutePath(path)) return path;
  return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(path));
}

// The app reads its files as "assets/..." under a root. Hosts name either that root or the
// assets folder itself; the root is then its parent.
QString assetRoot(const QString& folder) {
  if (folder.isEmpty() || QFileInfo::exists(folder + QStringLiteral("/assets"))) return folder;
  const QFileInfo info(folder);
  return info.fileName() == QStringLiteral("assets") ? info.path() : folder;
}

}  // namespace

LudoEngine::~LudoEngine() {
  // The app's objects live under the view, which the controller destroys first; the library
  // stays mapped because Qt keeps its registered types and resources until exit.
  _handlers.clear();
}

bool LudoEngine::load(const LudoEngineProject& project) {
  _assetFolder = assetRoot(projectPath(text(project.assetFolder))).toUtf8().toStdString();
  for (size_t i = 0; i < project.entryPointArgumentCount; ++i) {
    _arguments.push_back(text(project.entryPointArguments[i]));
  }
  const std::string library = text(project.appLibrary);
  if (library.empty()) return false;
  _library.setFileName(projectPath(library));
  if (!_library.load()) return false;
  std::string entryName = text(project.entryPoint);
  if (entryName.empty()) entryName = "main";
  _entry = reinterpret_cast<LudoAppEntryFunction>(
      _library.resolve((LUDO_APP_ENTRY_PREFIX + entryName).c_str()));
  _pluginHook = reinterpret_cast<LudoAppPluginHook>(_library.resolve(LUDO_APP_PLUGIN_HOOK));
  return _entry != nullptr;
}

void LudoEngine::run(QQuickView* view) {
  std::vector<const char*> arguments;
  for (const std::string& argument : _arguments) arguments.push_back(argument.c_str());
  LudoAppSendMessage send = [](void* engine, const char* channel, const uint8_t* message,
                               size_t size, void (*reply)(void*, const uint8_t*, size_t),
                               void* userData) {
    return static_cast<LudoEngine*>(engine)->send(channel, message, size,
                                                  [reply, userData](const uint8_t* data, size_t n) {
                                                    if (reply != nullptr) reply(userData, data, n);
                                                  });
  };
  LudoAppLaunch launch{view, _assetFolder.c_str(), arguments.size(), arguments.data(), this, send};
  _entry(&launch);
}

void LudoEngine::watch(QQuickView* view) {
  _view = view;
  // With the threaded render loop the signal comes from the render thread; the callback must
  // run on the window's thread.
  connect(view, &QQuickWindow::frameSwapped, this, &LudoEngine::frameDrawn, Qt::QueuedConnection);
}

LudoEnginePluginRegistrar* LudoEngine::registrar(const std::string& pluginName) {
  auto& slot = _registrars[pluginName];
  if (!slot) {
    slot = std::make_unique<LudoEnginePluginRegistrar>(LudoEnginePluginRegistrar{this, pluginName});
    if (_pluginHook) _pluginHook(pluginName.c_str());
  }
  return slot.get();
}

bool LudoEngine::setHandler(const std::string& channel, LudoEngineMessageHandler handler,
                            void* userData) {
  if (channel.empty()) return false;
  if (handler == nullptr) {
    _handlers.erase(channel);
  } else {
    _handlers[channel] = Handler{handler, userData};
  }
  return true;
}

bool LudoEngine::send(const std::string& channel, const uint8_t* message, size_t size,
                      std::function<void(const uint8_t*, size_t)> answer) {
  auto found = _handlers.find(channel);
  if (found == _handlers.end()) return false;
  auto response = std::make_unique<LudoEngineResponse>(LudoEngineResponse{this, std::move(answer)});
  LudoEngineResponse* key = response.get();
  _pending.emplace(key, std::move(response));
  found->second.function(found->second.userData, message, size, key);
  return true;
}

void LudoEngine::respond(LudoEngineResponse* response, const uint8_t* data, size_t size) {
  auto found = _pending.find(response);
  if (found == _pending.end()) return;
  std::unique_ptr<LudoEngineResponse> owned = std::move(found->second);
  _pending.erase(found);
  if (owned->answer) owned->answer(data, size);
}

void LudoEngine::setNextFrameCallback(LudoEngineFrameCallback callback, void* userData) {
  _nextFrame = callback;
  _nextFrameData = userData;
}

void LudoEngine::frameDrawn() {
  LudoEngineFrameCallback callback = _nextFrame;
  void* userData = _nextFrameData;
  _nextFrame = nullptr;
  _nextFrameData = nullptr;
  if (callback != nullptr) callback(userData);
}

void LudoEngine::reloadSystemFonts() {
  // Text items shape again with the font database as it now stands.
  QEvent change(QEvent::ApplicationFontChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  if (_view) _view->update();
}

LudoEngineViewController::LudoEngineViewController(int width, int height,
                                                   const LudoEngineProject* project) {
  if (QCoreApplication::instance() == nullptr) {
    applicationName = QCoreApplication::applicationName().toLocal8Bit();
    if (applicationName.isEmpty()) applicationName = "ludo-engine";
    applicationArgv[0] = applicationName.data();
    ownApplication = std::make_unique<QGuiApplication>(applicationArgc, applicationArgv);
  }
  auto candidate = std::make_unique<LudoEngine>();
  if (project == nullptr || !candidate->load(*project)) return;
  engine = std::move(candidate);
  if (width <= 0 || height <= 0) return;
  // Every item of the app paints with QPainter, so the software scene graph shows the same
  // pixels without the start-up cost of a GL context; QT_QUICK_BACKEND still decides if set.
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  }
  view = std::make_unique<QQuickView>();
  view->setResizeMode(QQuickView::SizeRootObjectToView);
  view->resize(width, height);
  engine->watch(view.get());
  // The host registers its plug-ins once the controller exists; the app's entry point runs
  // after that, on the event loop's first turn, so it finds every plug-in in place.
  QMetaObject::invokeMethod(
      engine.get(), [engine = engine.get(), view = view.get()] { engine->run(view); },
      Qt::QueuedConnection);
}

void* LudoEngineViewController::nativeChildWindow() {
  if (!view) return nullptr;
  const WId id = view->winId();
#ifdef _WIN32
  if (!embedding) {
    embedding = true;
    // The host makes the view's window a child of its frame right after asking for it; once it
    // has, Qt is told the frame is the view's parent, so that it treats the view as a child
    // window that follows the frame instead of a top-level window of its own.
    QMetaObject::invokeMethod(
        view.get(),
        [this, id] {
          const HWND parent = GetParent(reinterpret_cast<HWND>(id));
          if (parent != nullptr) {
            hostWindow.reset(QWindow::fromWinId(reinterpret_cast<WId>(parent)));
            view->setParent(hostWindow.get());
            RECT client{};
            GetClientRect(parent, &client);
            const qreal ratio = view->devicePixelRatio();
            view->setGeometry(0, 0, qRound((client.right - client.left) / ratio),
                              qRound((client.bottom - client.top) / ratio));
          }
          view->show();
          view->requestActivate();
        },
        Qt::QueuedConnection);
  }
#endif
  return reinterpret_cast<void*>(id);
}

LudoEngineViewController::~LudoEngineViewController() {
  view.reset();
  hostWindow.reset();
  engine.reset();
  ownApplication.reset();
}
