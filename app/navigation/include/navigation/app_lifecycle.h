#pragma once

#include <QObject>

#include <optional>

class QWindow;

namespace ludo {

// The application's lifecycle states, named as mobile platforms name them.
enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

// The app-wide lifecycle source. On the desktop a minimised or hidden window is `hidden`, a
// window being closed is `detached` (reported while the window and the app still exist, so
// whatever pauses and saves on it finishes before the process exits), and a shown window is
// `resumed`: losing the keyboard focus to another window is not a reason to stop a match.
//
// Observers connect to `stateChanged`; `state()` is empty until the window has been shown.
class AppLifecycle : public QObject {
  Q_OBJECT

 public:
  static AppLifecycle& instance();

  std::optional<AppLifecycleState> state() const { return _state; }

  // Follows `window` from now on: its visibility and its closing.
  void watch(QWindow* window);
  // Sets the state and reports it when it differs. The engine calls it for a host whose frame
  // holds the view as a child (Windows), which Qt never sees minimised or closed; tests use it
  // to play the platform's part.
  void setState(AppLifecycleState state);
  // Back to "not yet known" and no window; for tests.
  void reset();

 signals:
  void stateChanged(ludo::AppLifecycleState state);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();

  QWindow* _window = nullptr;
  std::optional<AppLifecycleState> _state;
};

}  // namespace ludo
