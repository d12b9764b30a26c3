#include "qt_engine.h"

#include <engine_common/reply_table.h>

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

#ifdef _WIN32
#include <windows.h>
#endif

#include <optional>

namespace {

using ludo::engine::CreationFailure;
using ludo::engine::ReplyTable;

std::string text(const char* value) {
  return value == nullptr ? std::string() : value;
}

// A project path as a file name; a relative one lies under the running program's folder,
// wherever the program was started from.
QString resolved(const char* path) {
  const QString name = QDir::fromNativeSeparators(QString::fromUtf8(text(path).c_str()));
  if (name.isEmpty() || QDir::isAbsolutePath(name)) return name;
  return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// QGuiApplication keeps references to argc and argv for its whole life. The program name is
// the application name the host set, if any: on X11 it becomes the window's WM_CLASS, by
// which desktops match the window to the program's desktop entry and icon.
int applicationArgc = 1;
QByteArray applicationName;
char* applicationArgv[] = {nullptr, nullptr};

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
  ReplyTable::dropAll(this);
  std::map<std::string, Handler> handlers;
  handlers.swap(_handlers);
  for (const auto& [channel, handler] : handlers) release(handler);
}

void LudoEngine::release(const Handler& handler) {
  if (handler.release != nullptr) handler.release(handler.userData);
}

CreationFailure LudoEngine::load(const LudoEngineProject& project) {
  const QString assetFolder = resolved(project.assetFolder);
  if (assetFolder.isEmpty() || !QFileInfo(assetFolder).isDir()) {
    return {LudoEngineErrorAssetFolderMissing,
            "the asset folder " + assetFolder.toStdString() + " does not exist"};
  }
  _assetFolder = assetRoot(assetFolder).toStdString();
  for (size_t i = 0; i < project.entryPointArgumentCount; ++i) {
    _arguments.push_back(text(project.entryPointArguments[i]));
  }
  const QString library = resolved(project.appLibrary);
  if (!QFileInfo(library).isFile()) {
    return {LudoEngineErrorAppLibraryMissing,
            "the app library " + library.toStdString() + " does not exist"};
  }
  _library.setFileName(library);
  if (!_library.load()) {
    return {LudoEngineErrorAppLibraryInvalid, _library.errorString().toStdString()};
  }
  std::string entryName = text(project.entryPoint);
  if (entryName.empty()) entryName = "main";
  _entry = reinterpret_cast<LudoAppEntryFunction>(
      _library.resolve((LUDO_APP_ENTRY_PREFIX + entryName).c_str()));
  _pluginHook = reinterpret_cast<LudoAppPluginHook>(_library.resolve(LUDO_APP_PLUGIN_HOOK));
  _lifecycleHook =
      reinterpret_cast<LudoAppLifecycleHook>(_library.resolve(LUDO_APP_LIFECYCLE_HOOK));
  if (_entry == nullptr) {
    return {LudoEngineErrorAppLibraryInvalid, "the app library has no entry point " + entryName};
  }
  return {};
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
                            void* userData, LudoEngineReleaseCallback releaseUserData) {
  if (channel.empty()) return false;
  const auto found = _handlers.find(channel);
  std::optional<Handler> previous;
  if (found != _handlers.end()) {
    previous = found->second;
    _handlers.erase(found);
  }
  if (handler != nullptr) _handlers[channel] = Handler{handler, userData, releaseUserData};
  // Released last: the callback may register again.
  if (previous) release(*previous);
  return true;
}

bool LudoEngine::send(const std::string& channel, const uint8_t* message, size_t size,
                      std::function<void(const uint8_t*, size_t)> answer) {
  auto found = _handlers.find(channel);
  if (found == _handlers.end()) return false;
  const Handler handler = found->second;
  // Answers from other threads come back through this object's event queue; Qt drops the
  // queued call if the engine goes first.
  LudoEngineResponseRef response = ReplyTable::open(
      this,
      [answer = std::move(answer)](const std::string& data) {
        if (answer) answer(reinterpret_cast<const uint8_t*>(data.data()), data.size());
      },
      [this](std::function<void()> work) {
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
      });
  handler.function(handler.userData, message, size, response);
  return true;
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

void LudoEngine::lifecycleChanged(ludo::engine::Lifecycle state) {
  if (_lifecycleHook != nullptr) _lifecycleHook(ludo::engine::name(state));
}

void LudoEngine::reloadSystemFonts() {
  // Text items shape again with the font database as it now stands.
  QEvent change(QEvent::ApplicationFontChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  if (_view) _view->update();
}

CreationFailure LudoEngineViewController::start(int width, int height,
                                                const LudoEngineProject* given) {
  LudoEngineProject project;
  CreationFailure failure = ludo::engine::checkProjectLayout(given, project);
  if (failure.code != LudoEngineErrorNone) return failure;
  if (width <= 0 || height <= 0) {
    return {LudoEngineErrorInvalidArgument, "the view size " + std::to_string(width) + " x " +
                                                std::to_string(height) + " is not positive"};
  }
  // Overlaps fontconfig's loading with making the application object and loading the app
  // library; the app's entry waits for it below.
  fontconfig.start();
  // The application's name decides where the app keeps its data; without one from the host,
  // Qt on Windows would take the program's file name, and a renamed program would lose it all.
  if (project.applicationName != nullptr && *project.applicationName != '\0') {
    QCoreApplication::setApplicationName(QString::fromUtf8(project.applicationName));
  }
  if (QCoreApplication::instance() == nullptr) {
    applicationName = QCoreApplication::applicationName().toLocal8Bit();
    if (applicationName.isEmpty()) applicationName = "ludo-engine";
    applicationArgv[0] = applicationName.data();
    ownApplication = std::make_unique<QGuiApplication>(applicationArgc, applicationArgv);
  }
  auto candidate = std::make_unique<LudoEngine>();
  failure = candidate->load(project);
  if (failure.code != LudoEngineErrorNone) return failure;
  engine = std::move(candidate);
  // Every item of the app paints with QPainter, so the software scene graph shows the same
  // pixels without the start-up cost of a GL context; QT_QUICK_BACKEND still decides if set.
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  }
  view = std::make_unique<QQuickView>();
#ifdef _WIN32
  // The view becomes a child of the host's frame. Framed, Qt would keep the margins of a
  // top-level window and place the view's picture that far above and left of the frame's
  // client area; set before the native window exists, so Qt never has to recreate it.
  view->setFlags(view->flags() | Qt::FramelessWindowHint);
#endif
  view->setResizeMode(QQuickView::SizeRootObjectToView);
  view->resize(width, height);
  engine->watch(view.get());
  // The host registers its plug-ins once the controller exists; the app's entry point runs
  // after that, on the event loop's first turn, so it finds every plug-in in place. The entry
  // adds the app's fonts at once: were fontconfig still loading then, the main thread would
  // load a second configuration of its own alongside it rather than wait for the first.
  QMetaObject::invokeMethod(
      engine.get(),
      [this] {
        fontconfig.wait();
        engine->run(view.get());
      },
      Qt::QueuedConnection);
  return {};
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
          const auto window = reinterpret_cast<HWND>(id);
          const HWND parent = GetAncestor(window, GA_PARENT);
          if (parent != nullptr && parent != GetDesktopWindow()) {
            // Back on the desktop first: Qt turns a top-level window into a child (its style
            // included) only when it sees the parent change.
            SetParent(window, nullptr);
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

bool LudoEngineViewController::handleTopLevelMessage(uint32_t message, uintptr_t wparam) {
  // The view is a child of the host's frame, so Qt itself never sees the frame minimised,
  // restored or closed; the frame's messages say it instead.
  if (const auto state = lifecycle.follow(message, wparam); state && engine) {
    engine->lifecycleChanged(*state);
  }
  return false;
}

LudoEngineViewController::~LudoEngineViewController() {
  // Done before the application object goes, whose font database still calls fontconfig.
  fontconfig.wait();
  view.reset();
  hostWindow.reset();
  engine.reset();
  ownApplication.reset();
}
