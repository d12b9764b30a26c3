#include <engine_common/window_lifecycle.h>

namespace ludo::engine {

namespace {
// Windows' values, spelt out so that the rule builds without windows.h.
constexpr uint32_t kWmSize = 0x0005;
constexpr uint32_t kWmClose = 0x0010;
constexpr uint32_t kWmEndSession = 0x0016;
constexpr uintptr_t kSizeRestored = 0;
constexpr uintptr_t kSizeMinimized = 1;
constexpr uintptr_t kSizeMaximized = 2;
}  // namespace

const char* name(Lifecycle state) {
  switch (state) {
    case Lifecycle::resumed:
      return "resumed";
    case Lifecycle::hidden:
      return "hidden";
    case Lifecycle::detached:
      return "detached";
  }
  return "";
}

std::optional<Lifecycle> WindowLifecycle::follow(uint32_t message, uintptr_t wparam) {
  if (_detached) return std::nullopt;
  // A log-off or shut-down may end the process as soon as WM_ENDSESSION is answered, without a
  // WM_CLOSE, so the app keeps its work then too. A false wparam means the session goes on.
  if (message == kWmClose || (message == kWmEndSession && wparam != 0)) {
    _detached = true;
    return Lifecycle::detached;
  }
  if (message != kWmSize) return std::nullopt;
  if (wparam == kSizeMinimized && !_minimised) {
    _minimised = true;
    return Lifecycle::hidden;
  }
  if ((wparam == kSizeRestored || wparam == kSizeMaximized) && _minimised) {
    _minimised = false;
    return Lifecycle::resumed;
  }
  return std::nullopt;
}

}  // namespace ludo::engine
