#pragma once

// The app's services in a provider scope and a window holding the page stack, for the tests of
// the pages that hang below the home screen.
#include "data/local_store.h"
#include "game/match_controller.h"
#include "game/match_services.h"
#include "navigation/navigator.h"
#include "platform/preference_store.h"
#include "platform/provider_container.h"
#include "quick_scene.h"
#include "session/ludo_app.h"

#include <QTemporaryDir>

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
                         const QString& startupError = {}, bool bindStore = true);
  ~ScreenFixture();

  // Opens the window; returns false with the QML errors printed when it could not be built.
  bool open();
  // Builds the scene without running the event loop, so nothing queued has happened yet.
  bool build();

  MatchController& controller() { return *scope->read(matchProvider); }
  QuickScene& scene() const { return *_scene; }
  QQuickWindow& window() const { return _scene->window(); }
  QQuickItem* rootItem() const { return _scene->root(); }
  // Closes the window and ends its pages, with whatever sheets they hold.
  void closeScene() { _scene.reset(); }

  // Searches the visual tree below `from`, the whole window by default, popups included.
  QQuickItem* find(const QString& name, QQuickItem* from = nullptr) const {
    return from ? QuickScene::findItem(from, name) : _scene->findItem(name);
  }
  // A click that returns at once, before anything it started has moved on.
  void click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton) {
    _scene->sendClick(item, button);
  }
  void doubleTap(QQuickItem* item) { _scene->doubleTap(item); }
  // Until the page stack has finished its push or pop transition: meanwhile it lets no tap
  // through to the pages.
  void waitIdle();
  QString snackBarText() const;

  QTemporaryDir folder;
  std::shared_ptr<PreferenceStore> prefs;
  std::shared_ptr<LocalStore> store;
  ProviderContainer* scope = nullptr;
  LudoApp* app = nullptr;
  QByteArray rootQml;
  QSize viewSize;
  Navigator* nav = nullptr;

 private:
  std::unique_ptr<QuickScene> _scene;
};

}  // namespace ludo::testing
