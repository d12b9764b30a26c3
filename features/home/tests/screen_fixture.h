#pragma once

// The app's services in a provider scope and a window holding the page stack, for the tests of
// the pages that hang below the home screen.
#include "data/local_store.h"
#include "game/match_controller.h"
#include "game/match_services.h"
#include "monetization/ad_service.h"
#include "navigation/navigator.h"
#include "platform/preference_store.h"
#include "platform/provider_container.h"
#include "session/ludo_app.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace ludo::testing {

// Plays nothing, at once.
class SilentPlayer : public AudioPlayer {
 public:
  QCoro::Task<> setAudioContext(AudioContext) override { co_return; }
  QCoro::Task<> setReleaseMode(ReleaseMode) override { co_return; }
  QCoro::Task<> setVolume(double) override { co_return; }
  QCoro::Task<> setSourceAsset(const QString&) override { co_return; }
  QCoro::Task<> seek(std::chrono::milliseconds) override { co_return; }
  QCoro::Task<> resume() override { co_return; }
  QCoro::Task<> stop() override { co_return; }
  QCoro::Task<> dispose() override { co_return; }
};

class ScreenFixture {
 public:
  // `rootPage` is the QML of the stack's root page; it reaches the app as `scene.app`.
  // Without `bindStore` the scope's storeProvider stays unbound, so the match controller
  // fails on its first use of the store.
  explicit ScreenFixture(const QByteArray& rootPage, QSize size = {1080, 800},
                         const QString& startupError = {}, bool bindStore = true) {
    prefs = std::make_shared<PreferenceStore>(folder.filePath("prefs.ini"));
    store = std::make_shared<LocalStore>(prefs);
    scope = new ProviderContainer;
    if (bindStore) scope->override(storeProvider, store);
    auto services = std::make_shared<MatchServices>();
    services->playerFactory = []() -> QCoro::Task<std::shared_ptr<AudioPlayer>> {
      co_return std::make_shared<SilentPlayer>();
    };
    services->haptics = nullptr;
    scope->override(matchServicesProvider, services);
    app = new LudoApp(store, std::make_shared<AdService>(prefs), startupError, scope);
    rootQml = rootPage;
    viewSize = size;
  }

  ~ScreenFixture() {
    view.reset();
    delete scope;
  }

  // Opens the window; returns false with the QML errors printed when it could not be built.
  bool open() {
    if (!build()) return false;
    view->resize(viewSize);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get())) return false;
    settle();
    return true;
  }

  // Builds the scene without running the event loop, so nothing queued has happened yet.
  bool build() {
    view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral("qrc:/"));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(view->engine());
    component.setData(
        "import QtQuick\nimport Ludo.Theme\nimport Ludo.Navigation\nimport Ludo.Home\n"
        "SnackBarHost {\n id: scene\n property QtObject app\n property alias stack: stack\n"
        " PageStack { id: stack; anchors.fill: parent; initialItem: " +
            rootQml + " }\n}\n",
        QUrl(QStringLiteral("file:///screen.qml")));
    auto* root = qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{"app", QVariant::fromValue(app)}}));
    if (!root) {
      qWarning("%s", qPrintable(component.errorString()));
      return false;
    }
    view->setContent(QUrl(), nullptr, root);
    nav = root->property("stack").value<QQuickItem*>()->property("navigator").value<Navigator*>();
    return nav != nullptr;
  }

  MatchController& controller() { return *scope->read(matchProvider); }
  QQuickItem* rootItem() const { return view->rootObject(); }

  QQuickItem* find(const QString& name, QQuickItem* from = nullptr) const {
    return findIn(from ? from : view->contentItem(), name);
  }
  static QQuickItem* findIn(QQuickItem* from, const QString& name) {
    if (!from) return nullptr;
    if (from->objectName() == name) return from;
    for (QQuickItem* child : from->childItems())
      if (QQuickItem* found = findIn(child, name)) return found;
    return nullptr;
  }

  void click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(view.get(), button, Qt::NoModifier, centre.toPoint());
  }
  // Two clicks in a row, faster than any page can open.
  void doubleTap(QQuickItem* item) {
    const QPoint centre =
        item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centre, 30);
  }
  void settle(int ms = 50) { QTest::qWait(ms); }
  // Until the page stack has finished its push or pop transition: meanwhile it lets no tap
  // through to the pages.
  void waitIdle() {
    QTest::qWait(20);
    for (int waited = 0; nav->view()->property("busy").toBool(); waited += 20) {
      if (waited > 5000) {
        ADD_FAILURE() << "the page stack is still busy";
        return;
      }
      QTest::qWait(20);
    }
  }
  QString snackBarText() const {
    QQuickItem* host = view->rootObject();
    return host->property("showing").toBool() ? host->property("message").toString() : QString();
  }

  QTemporaryDir folder;
  std::shared_ptr<PreferenceStore> prefs;
  std::shared_ptr<LocalStore> store;
  ProviderContainer* scope = nullptr;
  LudoApp* app = nullptr;
  QByteArray rootQml;
  QSize viewSize;
  std::unique_ptr<QQuickView> view;
  Navigator* nav = nullptr;
};

}  // namespace ludo::testing
