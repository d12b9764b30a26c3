#include "theme/show_modal.h"

#include <platform/shared_result.h>

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace ludo {

namespace {

// Lives inside the popup and hands its result to the waiting caller.
class ModalWaiter : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // The popup is being destroyed without a result. The caller resumes from the event loop, not
  // from inside the destruction of its own view.
  ~ModalWaiter() override {
    if (result.isReady()) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [done = result]() mutable { done.complete(QVariant()); },
        Qt::QueuedConnection);
  }

  SharedResult<QVariant> result;

 public slots:
  void finish(const QVariant& value) { result.complete(value); }
};

}  // namespace

QCoro::Task<QVariant> showModal(QQuickItem* context, QUrl source, QVariantMap properties) {
  if (!context || !context->window()) co_return QVariant();
  QQmlEngine* engine = qmlEngine(context);
  if (!engine) co_return QVariant();

  if (!properties.contains(QStringLiteral("parent")))
    properties.insert(QStringLiteral("parent"),
                      QVariant::fromValue(context->window()->contentItem()));
  QQmlComponent component(engine, source);
  // Creating from a component that failed to load crashes Qt 6.4; report why and give no result.
  if (!component.isReady()) {
    qWarning("%s", qPrintable(component.errorString()));
    co_return QVariant();
  }
  QObject* created = component.createWithInitialProperties(properties, qmlContext(context));
  if (!created) {
    qWarning("%s", qPrintable(component.errorString()));
    co_return QVariant();
  }
  auto* waiter = new ModalWaiter(created);
  if (!QObject::connect(created, SIGNAL(finished(QVariant)), waiter, SLOT(finish(QVariant)))) {
    delete created;
    co_return QVariant();
  }
  created->setParent(context);
  QPointer<QObject> popup(created);
  QPointer<QQuickWindow> window(context->window());
  QPointer<QQuickItem> focused(window->activeFocusItem());
  const SharedResult<QVariant> closed = waiter->result;
  QMetaObject::invokeMethod(created, "open");

  const QVariant value = co_await closed;
  if (popup) popup->deleteLater();
  // A closed popup leaves the keyboard focus on the window's root, where Escape and the Tab
  // chain no longer reach the page: give it back to where it was.
  if (window && focused && focused->isVisible() &&
      (!window->activeFocusItem() || window->activeFocusItem() == window->contentItem())) {
    focused->forceActiveFocus();
  }
  co_return value;
}

}  // namespace ludo

#include "show_modal.moc"
