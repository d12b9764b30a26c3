/*
 * Hosts a QML root item, or an empty window for C++ items, and drives it with synthesized mouse
 * and key events. Construction builds the root, ties its size to the window and normally shows it;
 * a failed build leaves its message in _error, and ok() also needs _shown. Most actions end by
 * waiting for a frame, so a test can look at the result straight away. Lookups walk the visual
 * tree from the window's content item.
 */
#include "quick_scene.h"

#include <QDir>
#include <QQmlComponent>

namespace ludo::testing {

QuickScene::QuickScene(QSize size) {
  _window.resize(size);
  show();
}

QuickScene::QuickScene(const QByteArray& qml, QSize size, const QVariantMap& properties,
                       Show show) {
  _window.resize(size);
  build(qml, properties);
  // After a failed build the window stays hidden and _shown stays false.
  if (_root && show == Show::now) this->show();
}

QuickScene::~QuickScene() {
  // The items first, while the window and the engine they use still exist.
  _root.reset();
  // Objects released with deleteLater() would otherwise wait for an event loop; their deletion is
  // delivered here, before the engine and window members go.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QuickScene::build(const QByteArray& qml, const QVariantMap& properties) {
  // The game's compiled QML modules live in the resources under their URIs.
  _engine.addImportPath(QStringLiteral("qrc:/"));
  QQmlComponent component(&_engine);
  component.setData(qml, QUrl(QStringLiteral("file:///scene.qml")));
  _root.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
  if (!_root) {
    // Text that compiles but whose root is not a QQuickItem leaves no component error, hence the
    // second message.
    _error = component.isError() ? component.errorString() : QStringLiteral("no root item");
    return;
  }
  // This sets the visual parent only; _root still owns the item.
  _root->setParentItem(_window.contentItem());
  fitRoot();
  // With the root as context object, both connections end when it is deleted, so fitRoot() is not
  // called for a root that is gone.
  QObject::connect(&_window, &QWindow::widthChanged, _root.get(), [this] { fitRoot(); });
  QObject::connect(&_window, &QWindow::heightChanged, _root.get(), [this] { fitRoot(); });
}

void QuickScene::fitRoot() {
  if (_root) _root->setSize(QSizeF(_window.size()));
}

bool QuickScene::show() {
  _window.show();
  _shown = QTest::qWaitForWindowExposed(&_window);
  // Keys reach the focus item only in the active window.
  _window.requestActivate();
  // Each wait runs only if the one before it succeeded, so a window that is never exposed costs no
  // further time limits.
  _shown = _shown && QTest::qWaitForWindowActive(&_window) && waitForFrame();
  return ok();
}

bool QuickScene::waitForPopups(int limitMs) {
  const auto still = [this] {
    // A popup is a QObject child of the item that declares it, shown in the window's overlay.
    for (QObject* from :
         {static_cast<QObject*>(_root.get()), static_cast<QObject*>(_window.contentItem())}) {
      // Both starting points are needed: the root is only a visual child of the content item, so a
      // search by QObject ownership from there would not reach it. The root is null in a scene
      // without QML.
      if (!from) continue;
      for (QObject* object : from->findChildren<QObject*>()) {
        // Shown but not opened: its enter or exit transition is running.
        if (object->inherits("QQuickPopup") &&
            object->property("visible").toBool() != object->property("opened").toBool())
          return false;
      }
    }
    return true;
  };
  return waitFor(still, limitMs) && waitForFrame();
}

void QuickScene::resize(QSize size) {
  _window.resize(size);
  fitRoot();
  // Before the window is shown there is no frame to wait for.
  if (_shown) waitForFrame();
}

QQuickItem* QuickScene::findItem(const QString& objectName) const {
  return findItem(_window.contentItem(), objectName);
}

QQuickItem* QuickScene::findItem(QQuickItem* from, const QString& objectName) {
  if (!from) return nullptr;
  // The starting item is tested before its children, depth first, so with duplicate names the
  // first in child order wins.
  if (from->objectName() == objectName) return from;
  for (QQuickItem* child : from->childItems()) {
    if (QQuickItem* found = findItem(child, objectName)) return found;
  }
  return nullptr;
}

QQuickItem* QuickScene::findShown(const QString& objectName) const {
  return findShown(_window.contentItem(), objectName);
}

QQuickItem* QuickScene::findShown(QQuickItem* from, const QString& objectName) {
  // Nothing below a hidden item shows either.
  if (!from || !from->isVisible()) return nullptr;
  if (from->objectName() == objectName) return from;
  for (QQuickItem* child : from->childItems()) {
    if (QQuickItem* found = findShown(child, objectName)) return found;
  }
  return nullptr;
}

void QuickScene::click(QQuickItem* item, QPointF at) {
  // A negative x alone selects the centre; y is then ignored.
  const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
  QTest::mouseClick(&_window, Qt::LeftButton, Qt::NoModifier, item->mapToScene(local).toPoint());
  waitForFrame();
}

void QuickScene::sendClick(QQuickItem* item, Qt::MouseButton button) {
  const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
  QTest::mouseClick(&_window, button, Qt::NoModifier, centre.toPoint());
}

void QuickScene::doubleTap(QQuickItem* item) {
  const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
  QTest::mouseClick(&_window, Qt::LeftButton, Qt::NoModifier, centre);
  // There is no frame wait between the clicks, only a 30 ms delay, so the second arrives while the
  // effects of the first may still be under way.
  QTest::mouseClick(&_window, Qt::LeftButton, Qt::NoModifier, centre, 30);
}

void QuickScene::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(&_window, key, modifiers);
  waitForFrame();
}

std::string QuickScene::focusName() {
  QQuickItem* item = _window.activeFocusItem();
  if (!item) return "(nothing)";
  return item->objectName().isEmpty() ? item->metaObject()->className()
                                      : item->objectName().toStdString();
}

bool QuickScene::tabTo(const std::string& name, int presses) {
  // The focus is checked before each press, so nothing is pressed when the item already has it.
  for (int pressed = 0; pressed < presses && focusName() != name; ++pressed) key(Qt::Key_Tab);
  return focusName() == name;
}

void QuickScene::shoot(const QString& name) {
  const QString folder = qEnvironmentVariable("LUDO_SCREENSHOTS");
  if (folder.isEmpty()) return;
  // Saving an image does not create missing folders.
  QDir().mkpath(folder);
  grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace ludo::testing
