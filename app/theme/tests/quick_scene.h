#pragma once

// A Qt Quick scene for the component tests: QML text loaded into a shown window on the
// offscreen platform, with the game's fonts and theme installed.
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace ludo::testing {

class QuickScene {
 public:
  explicit QuickScene(const QByteArray& qml, QSize size = {480, 360}) {
    _engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&_engine);
    component.setData(qml, QUrl(QStringLiteral("file:///scene.qml")));
    _root.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!_root) {
      _error = component.errorString();
      return;
    }
    _window.resize(size);
    _root->setParentItem(_window.contentItem());
    _root->setSize(QSizeF(size));
    _window.show();
    _exposed = QTest::qWaitForWindowExposed(&_window);
    // Keys reach the focus item only in the active window.
    _window.requestActivate();
    _exposed = _exposed && QTest::qWaitForWindowActive(&_window);
    settle();
  }

  bool ok() const { return _root && _exposed; }
  QString error() const { return _error; }
  QQuickItem* root() const { return _root.get(); }
  QQuickWindow& window() { return _window; }
  QQmlEngine& engine() { return _engine; }

  template <class T = QQuickItem>
  T* find(const char* objectName) const {
    if (_root && _root->objectName() == QLatin1String(objectName))
      return qobject_cast<T*>(_root.get());
    return _root ? _root->findChild<T*>(QString::fromLatin1(objectName)) : nullptr;
  }

  // Searches the visual tree below `from`, which also reaches delegates and popup contents.
  static QQuickItem* findItem(QQuickItem* from, const QString& objectName) {
    if (!from) return nullptr;
    if (from->objectName() == objectName) return from;
    for (QQuickItem* child : from->childItems()) {
      if (QQuickItem* found = findItem(child, objectName)) return found;
    }
    return nullptr;
  }

  // Lets polish, layout and pending bindings run.
  void settle(int ms = 50) { QTest::qWait(ms); }

  QImage grab() { return _window.grabWindow(); }

  // Presses and releases a key in the window, as a player does.
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&_window, key, modifiers);
    settle(20);
  }
  QQuickItem* focused() { return _window.activeFocusItem(); }

  void click(QQuickItem* item, QPointF at = {-1, -1}) {
    const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
    QTest::mouseClick(&_window, Qt::LeftButton, Qt::NoModifier, item->mapToScene(local).toPoint());
    settle();
  }

 private:
  QQmlEngine _engine;
  QQuickWindow _window;
  std::unique_ptr<QQuickItem> _root;
  QString _error;
  bool _exposed = false;
};

}  // namespace ludo::testing
