#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <map>

namespace ludo {

// The app's page stack: full pages pushed over the home screen, each closing with an optional
// result. It drives the PageStack (a StackView) of module Ludo.Navigation, of which it is a
// child object.
//
// Finding it: `Navigator::of(item)` for any item of a page (or of a dialog over the window);
// in QML a page reads `StackView.view.navigator`.
//
// Back requests (Escape, the mouse's back button) go to the top page: a page that has a back
// handler decides for itself (it may refuse and run its own flow), any other page closes
// without a result. The root page never closes.
class Navigator : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged)
  Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

 public:
  // Returns true when it has handled the back request itself, so the page stays.
  using BackHandler = std::function<bool()>;

  explicit Navigator(QObject* parent = nullptr);
  ~Navigator() override;

  static Navigator* of(const QQuickItem* item);

  QQuickItem* view() const { return _view; }
  void setView(QQuickItem* view);
  int depth() const;
  QQuickItem* currentPage() const;

  // Pushes a page built from `page` (a Component, or the URL of a QML file) with the given
  // initial properties; completes with the page's result when it has closed (an invalid
  // QVariant when it closed without one). Throws when the page cannot be built.
  QCoro::Task<QVariant> push(QVariant page, QVariantMap properties = {});
  // Closes `page` (and any page above it) with `result`. The root page never closes.
  Q_INVOKABLE void close(QQuickItem* page, const QVariant& result = {});
  // The page is still on the stack.
  Q_INVOKABLE bool isShown(const QQuickItem* page) const;
  // The back request of the top page.
  Q_INVOKABLE void requestBack();

  // `page` handles its own back requests while it is shown; it may say so as soon as it
  // exists, before its push has returned.
  void setBackHandler(QQuickItem* page, BackHandler handler);

 signals:
  void viewChanged();
  void depthChanged();

 private:
  struct Open {
    QPointer<QQuickItem> page;
    QVariant result;
    std::function<void(QVariant)> finish;
  };
  struct Guard {
    QPointer<QQuickItem> page;
    BackHandler handler;
  };

  int indexOf(const QQuickItem* page) const;
  // Completes the waits of pages that have left the stack, however they left it.
  void settle();

  QPointer<QQuickItem> _view;
  std::map<const QQuickItem*, Open> _open;
  std::map<const QQuickItem*, Guard> _guards;
};

}  // namespace ludo
