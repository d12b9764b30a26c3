#pragma once

// A window with the app's page stack on the offscreen platform, onto which tests push the game
// screen for a harnessed controller, then find items by objectName and tap them.
#include "controller_harness.h"
#include "game_screen/game_screen.h"
#include "game_screen/game_screen_state.h"
#include "navigation/navigator.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <string>

namespace ludo::testing {

class ScreenScene {
 public:
  explicit ScreenScene(QSize size = {1080, 800}) {
    _engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&_engine);
    component.setData(R"(
      import QtQuick
      import Ludo.Navigation
      PageStack {
        initialItem: Item { objectName: "root-page" }
      })",
                      QUrl(QStringLiteral("file:///stack.qml")));
    _stack.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!_stack) {
      _error = component.errorString();
      return;
    }
    _window.resize(size);
    _stack->setParentItem(_window.contentItem());
    _stack->setSize(QSizeF(size));
    _window.show();
    _exposed = QTest::qWaitForWindowExposed(&_window);
    _stack->forceActiveFocus();
  }

  ~ScreenScene() {
    // Pages first, while the window and the engine they use still exist.
    _stack.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  bool ok() const { return _stack && _exposed; }
  QString error() const { return _error; }
  QQuickWindow& window() { return _window; }
  Navigator* navigator() const { return _stack->property("navigator").value<Navigator*>(); }

  void resize(QSize size) {
    _window.resize(size);
    _stack->setSize(QSizeF(size));
    settle();
  }

  // Pushes the game screen and lets its first frames pass.
  QQuickItem* pushGame(ControllerHarness& harness) {
    navigator()->push(GameScreen::source(), GameScreen::properties(&harness.container, nullptr));
    waitFor([this] { return !_stack->property("busy").toBool(); });
    settle(100);
    return navigator()->currentPage();
  }

  // Lets the event loop run until `done` holds, for at most `limitMs`.
  template <class Predicate>
  bool waitFor(Predicate done, int limitMs = 3000) {
    for (int waited = 0; !done() && waited < limitMs; waited += 20) QTest::qWait(20);
    return done();
  }

  GameScreenState* state() const {
    QQuickItem* page = navigator()->currentPage();
    return page ? page->findChild<GameScreenState*>() : nullptr;
  }

  // Searches the whole window, popups included.
  QQuickItem* find(const QString& objectName) const {
    return findItem(_window.contentItem(), objectName);
  }

  static QQuickItem* findItem(QQuickItem* from, const QString& objectName) {
    if (!from) return nullptr;
    if (from->objectName() == objectName && from->isVisible()) return from;
    for (QQuickItem* child : from->childItems()) {
      if (QQuickItem* found = findItem(child, objectName)) return found;
    }
    return nullptr;
  }

  void settle(int ms = 50) { QTest::qWait(ms); }

  void click(QQuickItem* item) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle();
  }

  void key(Qt::Key key) {
    QTest::keyClick(&_window, key);
    settle();
  }

  // The objectName of the item holding the keyboard focus (its class name when it has none).
  std::string focusName() const {
    QQuickItem* item = _window.activeFocusItem();
    if (!item) return "(nothing)";
    return item->objectName().isEmpty() ? item->metaObject()->className()
                                        : item->objectName().toStdString();
  }

  // Tabs through the page until `name` holds the keyboard focus.
  bool tabTo(const std::string& name) {
    for (int presses = 0; presses < 24 && focusName() != name; ++presses) key(Qt::Key_Tab);
    return focusName() == name;
  }

  // Saved for review when LUDO_SCREENSHOTS names a folder.
  void shoot(const QString& name) {
    const QString folder = qEnvironmentVariable("LUDO_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    _window.grabWindow().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
  }

 private:
  QQmlEngine _engine;
  QQuickWindow _window;
  std::unique_ptr<QQuickItem> _stack;
  QString _error;
  bool _exposed = false;
};

}  // namespace ludo::testing
