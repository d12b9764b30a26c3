#include "startup/ui_binding.h"

#include "navigation/app_lifecycle.h"
#include "startup/startup_app.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/theme_install.h"

#include <QCoreApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickView>
#include <QSignalBlocker>

#include <memory>
#include <stdexcept>

namespace ludo {

namespace {
UiBinding binding;
}

void UiBinding::attach(QQuickView* view, const QString& assetRoot) {
  binding._view = view;
  binding._assetRoot = assetRoot;
}

UiBinding& UiBinding::ensureInitialized() {
  if (binding._view == nullptr) throw std::logic_error("No engine view to run the app in.");
  return binding;
}

void UiBinding::runApp(StartupApp* root) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  {
    // Each added font announces a changed font database, on which the window lays all its text
    // out again before its next frame. The window holds no text yet: unheard, the splash's
    // first frame lays its text out once, with these fonts.
    const QSignalBlocker quiet(QCoreApplication::instance());
    loadAppFonts(_assetRoot);
  }
  installTheme(glassTheme());
  root->setParent(_view);
  _view->setColor(glassTheme().pageBackground);
  // Qt 6.4 finds the QML files of modules linked into the library only under this path.
  _view->engine()->addImportPath(QStringLiteral("qrc:/"));
  _view->setInitialProperties({{QStringLiteral("startup"), QVariant::fromValue(root)}});
  _view->setSource(QUrl(QStringLiteral("qrc:/Ludo/Startup/qml/StartupRoot.qml")));
  // Minimising, hiding and closing the window reach the pages as lifecycle states.
  AppLifecycle::instance().watch(_view);
  // The start-up sequence (preferences, the store, the services) begins once the splash is on
  // screen, so its first frame waits for none of it; the splash's minimum time counts from
  // there. build() ignores the calls after the first.
  auto firstFrame = std::make_shared<QMetaObject::Connection>();
  *firstFrame = QObject::connect(
      _view, &QQuickWindow::frameSwapped, root,
      [root, firstFrame] {
        QObject::disconnect(*firstFrame);
        root->build();
      },
      Qt::QueuedConnection);
}

}  // namespace ludo
