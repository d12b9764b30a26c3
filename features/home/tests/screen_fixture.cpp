/*
 * Wires a preference file in a temporary folder, a local store and a provider scope into an app
 * object, then shows a page stack that starts with the given root page. The constructor prepares
 * only the services; build() makes the scene and open() shows it, so a test can fill the store in
 * between.
 */
#include "screen_fixture.h"

#include "monetization/ad_service.h"

#include <gtest/gtest.h>

namespace ludo::testing {

ScreenFixture::ScreenFixture(const QByteArray& rootPage, QSize size, const QString& startupError,
                             bool bindStore) {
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

ScreenFixture::~ScreenFixture() {
  // The pages go before the scope they were given.
  _scene.reset();
  delete scope;
}

bool ScreenFixture::open() {
  return build() && _scene->show();
}

bool ScreenFixture::build() {
  // A second call keeps the existing scene, so open() may follow build(). After a failed attempt
  // it returns false again without retrying.
  if (_scene) return nav != nullptr;
  _scene = std::make_unique<QuickScene>(
      "import QtQuick\nimport Ludo.Theme\nimport Ludo.Navigation\nimport Ludo.Home\n"
      "SnackBarHost {\n id: scene\n property QtObject app\n property alias stack: stack\n"
      " PageStack { id: stack; anchors.fill: parent; initialItem: " +
          rootQml + " }\n}\n",
      viewSize, QVariantMap{{"app", QVariant::fromValue(app)}}, QuickScene::Show::later);
  if (!_scene->root()) {
    qWarning("%s", qPrintable(_scene->error()));
    return false;
  }
  nav = _scene->root()
            ->property("stack")
            .value<QQuickItem*>()
            ->property("navigator")
            .value<Navigator*>();
  return nav != nullptr;
}

// Without the frame, busy could still be false from before the push and the wait would end too
// early.
void ScreenFixture::waitIdle() {
  // A push or pop starts its transition in the frame after the tap.
  _scene->waitForFrame();
  if (!_scene->waitFor([this] { return !nav->view()->property("busy").toBool(); }))
    ADD_FAILURE() << "the page stack is still busy";
}

// Empty while no message is showing, even if the host still holds an old text.
QString ScreenFixture::snackBarText() const {
  QQuickItem* host = _scene->root();
  return host->property("showing").toBool() ? host->property("message").toString() : QString();
}

}  // namespace ludo::testing
