/*
 * Holds one message at a time with a flag for whether it is showing, and hides it when a
 * single-shot timer runs out. Errors reach it through a lookup that starts from the item where
 * they arose: first up through its parents, then across the whole window. The text is cleaned of
 * its error prefix just before it is shown.
 */
#include "theme/snack_bar_messenger.h"

#include "theme/error_text.h"

#include <QQuickWindow>

#include <deque>

namespace ludo {

SnackBarMessenger::SnackBarMessenger(QQuickItem* parent) : QQuickItem(parent) {
  _timer.setSingleShot(true);
  _timer.setInterval(4000);
  connect(&_timer, &QTimer::timeout, this, &SnackBarMessenger::hide);
}

void SnackBarMessenger::setDuration(int ms) {
  if (_timer.interval() == ms) return;
  _timer.setInterval(ms);
  emit durationChanged();
}

void SnackBarMessenger::show(const QString& text) {
  if (_message != text) {
    _message = text;
    emit messageChanged();
  }
  if (!_showing) {
    _showing = true;
    emit showingChanged();
  }
  // Starting a running timer restarts it, so a new message, or the same one again, stays for the
  // full duration.
  _timer.start();
}

void SnackBarMessenger::hide() {
  // Hiding may come before the timeout, so the timer is stopped first. The message text is kept;
  // only the flag changes.
  _timer.stop();
  if (!_showing) return;
  _showing = false;
  emit showingChanged();
}

void SnackBarMessenger::setWindowHost(bool windowHost) {
  if (_windowHost == windowHost) return;
  _windowHost = windowHost;
  emit windowHostChanged();
}

SnackBarMessenger* SnackBarMessenger::nearest(QQuickItem* item) {
  // Any messenger among the item and its parents will do, window host or not; the window-wide
  // search accepts only those marked as hosts.
  for (QQuickItem* at = item; at; at = at->parentItem()) {
    if (auto* messenger = qobject_cast<SnackBarMessenger*>(at)) return messenger;
  }
  return item ? ofWindow(item->window()) : nullptr;
}

SnackBarMessenger* SnackBarMessenger::ofWindow(QQuickWindow* window) {
  if (!window) return nullptr;
  // Breadth first, so the outermost host wins.
  std::deque<QQuickItem*> queue{window->contentItem()};
  while (!queue.empty()) {
    QQuickItem* at = queue.front();
    queue.pop_front();
    auto* messenger = qobject_cast<SnackBarMessenger*>(at);
    if (messenger && messenger->windowHost()) return messenger;
    const QList<QQuickItem*> children = at->childItems();
    // Children join the back of the queue, so a whole level is checked before the next one down.
    queue.insert(queue.end(), children.begin(), children.end());
  }
  return nullptr;
}

void notifyError(QQuickItem* context, const QString& errorText) {
  if (!context || !context->window()) return;
  // Without a messenger in reach the error is dropped silently.
  if (SnackBarMessenger* messenger = SnackBarMessenger::nearest(context))
    messenger->show(snackBarText(errorText));
}

}  // namespace ludo
