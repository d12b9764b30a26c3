/*
 * Keeps the foreground flag of one shared monitor in step with the lifecycle states passed in; the
 * match hooks are empty.
 */
#include "data/activity_monitor.h"

namespace ludo {

ActivityMonitor& ActivityMonitor::instance() {
  // Built on the first call, which C++ guards against concurrent construction.
  static ActivityMonitor monitor;
  return monitor;
}

QCoro::Task<> ActivityMonitor::begin() {
  co_return;
}

void ActivityMonitor::didChangeAppLifecycleState(Qt::ApplicationState state) {
  _foreground = state == Qt::ApplicationActive;
  if (_foreground) refresh(Json::object());
}

void ActivityMonitor::refresh(const Json&) {}

void ActivityMonitor::matchStarted(const MatchState&) {}

void ActivityMonitor::matchSaved(const MatchState&, bool) {}

void ActivityMonitor::matchAbandoned(const MatchState&) {}

}  // namespace ludo
