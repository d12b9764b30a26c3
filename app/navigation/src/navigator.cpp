#include "navigation/navigator.h"

#include "platform/shared_result.h"

#include <QMetaObject>
#include <QQuickWindow>

#include <stdexcept>

namespace ludo {

Navigator::Navigator(QObject* parent) : QObject(parent) {}

Navigator::~Navigator() {
  // Waiting pushes end without a result instead of hanging on to their frames; each checks
  // afterwards whether its page is still shown, which without a stack none is.
  if (_view) disconnect(_view, nullptr, this, nullptr);
  _view = nullptr;
  auto open = std::exchange(_open, {});
  for (auto& [page, entry] : open) entry.finish({});
}

Navigator* Navigator::of(const QQuickItem* item) {
  for (const QQuickItem* at = item; at; at = at->parentItem()) {
    if (auto* found = at->findChild<Navigator*>(QString(), Qt::FindDirectChildrenOnly))
      return found;
  }
  // Dialogs and sheets live in the window's overlay, beside the pages rather than under them.
  if (item && item->window()) return item->window()->contentItem()->findChild<Navigator*>();
  return nullptr;
}

void Navigator::setView(QQuickItem* view) {
  if (_view == view) return;
  if (_view) disconnect(_view, nullptr, this, nullptr);
  _view = view;
  if (_view) {
    connect(_view, SIGNAL(depthChanged()), this, SIGNAL(depthChanged()));
    connect(this, &Navigator::depthChanged, this, &Navigator::settle);
  }
  emit viewChanged();
  emit depthChanged();
}

int Navigator::depth() const {
  return _view ? _view->property("depth").toInt() : 0;
}

QQuickItem* Navigator::currentPage() const {
  return _view ? _view->property("currentItem").value<QQuickItem*>() : nullptr;
}

int Navigator::indexOf(const QQuickItem* page) const {
  if (!_view || !page) return -1;
  QVariant index;
  QMetaObject::invokeMethod(_view, "indexOfPage", Q_RETURN_ARG(QVariant, index),
                            Q_ARG(QVariant, QVariant::fromValue(const_cast<QQuickItem*>(page))));
  return index.toInt();
}

bool Navigator::isShown(const QQuickItem* page) const {
  return indexOf(page) >= 0;
}

QCoro::Task<QVariant> Navigator::push(QVariant page, QVariantMap properties) {
  if (!_view) throw std::logic_error("There is no page stack to push onto.");
  QVariant created;
  QMetaObject::invokeMethod(_view, "pushPage", Q_RETURN_ARG(QVariant, created),
                            Q_ARG(QVariant, page), Q_ARG(QVariant, QVariant(properties)));
  auto* item = qobject_cast<QQuickItem*>(created.value<QObject*>());
  if (!item) throw std::runtime_error("The page could not be built.");

  SharedResult<QVariant> closed;
  _open[item] = Open{item, {}, [closed](QVariant result) mutable { closed.complete(result); }};
  const QVariant result = co_await closed;
  co_return result;
}

void Navigator::close(QQuickItem* page, const QVariant& result) {
  auto found = _open.find(page);
  if (found == _open.end() || !_view) return;
  found->second.result = result;
  QMetaObject::invokeMethod(_view, "popPage", Q_ARG(QVariant, QVariant::fromValue(page)));
  settle();
}

void Navigator::requestBack() {
  QQuickItem* page = currentPage();
  if (!page || depth() <= 1) return;
  auto guard = _guards.find(page);
  if (guard != _guards.end() && guard->second.page && guard->second.handler()) return;
  if (!_open.contains(page)) {
    // A page pushed around this navigator: let the stack take it down.
    QMetaObject::invokeMethod(_view, "popPage", Q_ARG(QVariant, QVariant::fromValue(page)));
    return;
  }
  close(page);
}

void Navigator::setBackHandler(QQuickItem* page, BackHandler handler) {
  if (page) _guards[page] = Guard{page, std::move(handler)};
}

void Navigator::settle() {
  for (auto it = _open.begin(); it != _open.end();) {
    if (it->second.page && isShown(it->second.page)) {
      ++it;
      continue;
    }
    // From the event loop: the waiter may push again or close the app, which the stack
    // cannot take in the middle of its own pop.
    QMetaObject::invokeMethod(
        this, [finish = it->second.finish, result = it->second.result] { finish(result); },
        Qt::QueuedConnection);
    _guards.erase(it->first);
    it = _open.erase(it);
  }
  std::erase_if(_guards, [](const auto& entry) { return !entry.second.page; });
}

}  // namespace ludo
