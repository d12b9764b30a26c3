#pragma once

// A Qt Quick scene for UI tests: QML text built on the compiled modules the game ships (or bare
// items made in C++) in a shown window on the offscreen platform, with the player's means of
// acting on it (clicks, keys, tabbing) and waits for the conditions a test checks.
#include "frame_wait.h"

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariantMap>

#include <memory>
#include <string>

namespace ludo::testing {

class QuickScene {
 public:
  // Whether the window shows at once, or only on `show()` so that a test sees the scene before
  // anything queued by its creation has run.
  enum class Show { now, later };

  // An empty window, for items a test makes in C++ (see `add`).
  explicit QuickScene(QSize size = {600, 600});
  // `qml` declares the root item, which always fills the window; `properties` are set on it as
  // it is created.
  explicit QuickScene(const QByteArray& qml, QSize size = {480, 360},
                      const QVariantMap& properties = {}, Show show = Show::now);
  ~QuickScene();
  QuickScene(const QuickScene&) = delete;
  QuickScene& operator=(const QuickScene&) = delete;

  // Shows the window, active so that keys reach the focus item, and waits for its first frame.
  bool show();

  bool ok() const { return _error.isEmpty() && _shown; }
  QString error() const { return _error; }
  QQuickItem* root() const { return _root.get(); }
  QQuickWindow& window() { return _window; }
  QQmlEngine& engine() { return _engine; }

  void resize(QSize size);

  // A C++ item of the given size, a child of the window's content.
  template <class Item>
  Item* add(double width, double height) {
    auto* item = new Item(_window.contentItem());
    item->setSize(QSizeF(width, height));
    return item;
  }

  // An object below the root item by objectName, among its QObject children.
  template <class T = QQuickItem>
  T* find(const char* objectName) const {
    if (_root && _root->objectName() == QLatin1String(objectName))
      return qobject_cast<T*>(_root.get());
    return _root ? _root->findChild<T*>(QString::fromLatin1(objectName)) : nullptr;
  }
  // Searches the window's visual tree, which also reaches delegates and popup contents.
  QQuickItem* findItem(const QString& objectName) const;
  static QQuickItem* findItem(QQuickItem* from, const QString& objectName);
  // As findItem, but only among the items shown.
  QQuickItem* findShown(const QString& objectName) const;
  static QQuickItem* findShown(QQuickItem* from, const QString& objectName);

  // A left click at `at` in the item (its centre by default), as a player does, then waits for
  // the frame that shows its result.
  void click(QQuickItem* item, QPointF at = {-1, -1});
  // Sends a press and release and returns at once, before anything it started has moved on.
  void sendClick(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton);
  // Two clicks in a row, faster than any page can open.
  void doubleTap(QQuickItem* item);
  // Presses and releases a key, then waits for the frame that shows its result.
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

  QQuickItem* focused() { return _window.activeFocusItem(); }
  // The objectName of the item holding the keyboard focus (its class name when it has none).
  std::string focusName();
  // Tabs until `name` holds the keyboard focus, for at most `presses` presses.
  bool tabTo(const std::string& name, int presses = 24);

  // Lets the event loop run until `done` holds, for at most `limitMs`.
  template <class Predicate>
  bool waitFor(Predicate done, int limitMs = 5000) {
    return QTest::qWaitFor(done, limitMs);
  }
  // Until the window has drawn a new frame: pending polish, layout and bindings have run.
  bool waitForFrame() { return testing::waitForFrame(_window); }
  // Until every popup (sheet, dialog, menu) of the scene has finished opening or closing, then
  // a frame that shows it at rest.
  bool waitForPopups(int limitMs = 5000);

  QImage grab() { return _window.grabWindow(); }
  // Saved for review when LUDO_SCREENSHOTS names a folder.
  void shoot(const QString& name);

 private:
  void build(const QByteArray& qml, const QVariantMap& properties);
  void fitRoot();

  QQmlEngine _engine;
  QQuickWindow _window;
  std::unique_ptr<QQuickItem> _root;
  QString _error;
  bool _shown = false;
};

}  // namespace ludo::testing
