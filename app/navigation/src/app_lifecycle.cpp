#include "navigation/app_lifecycle.h"

#include <QEvent>
#include <QWindow>

namespace ludo {

AppLifecycle& AppLifecycle::instance() {
  static AppLifecycle lifecycle;
  return lifecycle;
}

void AppLifecycle::watch(QWindow* window) {
  if (_window) {
    _window->removeEventFilter(this);
    disconnect(_window, nullptr, this, nullptr);
  }
  _window = window;
  if (!_window) return;
  _window->installEventFilter(this);
  connect(_window, &QWindow::visibilityChanged, this, &AppLifecycle::follow);
  connect(_window, &QObject::destroyed, this, [this] { _window = nullptr; });
  follow();
}

void AppLifecycle::follow() {
  if (!_window || _state == AppLifecycleState::detached) return;
  switch (_window->visibility()) {
    case QWindow::Hidden:
    case QWindow::Minimized:
      // A window that was never shown has no lifecycle yet.
      if (_state) setState(AppLifecycleState::hidden);
      break;
    default:
      setState(AppLifecycleState::resumed);
      break;
  }
}

bool AppLifecycle::eventFilter(QObject* watched, QEvent* event) {
  // The close event comes before the window goes and before the event loop ends, so whatever
  // the observers do (pausing and saving the match) happens while everything still exists.
  if (watched == _window && event->type() == QEvent::Close) setState(AppLifecycleState::detached);
  return QObject::eventFilter(watched, event);
}

void AppLifecycle::setState(AppLifecycleState state) {
  if (_state == state) return;
  _state = state;
  emit stateChanged(state);
}

void AppLifecycle::reset() {
  watch(nullptr);
  _state.reset();
}

}  // namespace ludo
