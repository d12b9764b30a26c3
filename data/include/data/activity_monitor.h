#pragma once

#include "ludo_core/json.h"

#include <QCoro/QCoroTask>
#include <Qt>

namespace ludo {

class MatchState;

// Hooks the app calls at points of its own life and of a match's life. They have no effect:
// the monitor sends and stores nothing but its foreground flag, which nothing reads. It is
// never connected to the app's lifecycle, so the flag stays true in a running app.
class ActivityMonitor {
 public:
  static ActivityMonitor& instance();

  bool foreground() const { return _foreground; }

  QCoro::Task<> begin();
  void didChangeAppLifecycleState(Qt::ApplicationState state);
  void refresh(const Json& details);

  void matchStarted(const MatchState& state);
  void matchSaved(const MatchState& state, bool paused);
  void matchAbandoned(const MatchState& state);

  ActivityMonitor(const ActivityMonitor&) = delete;
  ActivityMonitor& operator=(const ActivityMonitor&) = delete;

 private:
  ActivityMonitor() = default;

  bool _foreground = true;
};

}  // namespace ludo
