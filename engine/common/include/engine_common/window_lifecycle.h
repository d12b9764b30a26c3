#pragma once

#include <cstdint>
#include <optional>

namespace ludo::engine {

// The app's lifecycle states that a host's top-level window can tell.
enum class Lifecycle { resumed, hidden, detached };

// The state's name as the app hears it: "resumed", "hidden" or "detached".
const char* name(Lifecycle state);

// Follows a host's top-level window through its messages (Windows' own numbers, so the rule
// is the same on every platform the engine is built for): closing, or the session ending,
// detaches the app, minimising hides it, restoring or maximising a minimised window resumes it.
// Each change is reported once; nothing follows detached.
class WindowLifecycle {
 public:
  // The state `message` moves the app to, when it changes it.
  std::optional<Lifecycle> follow(uint32_t message, uintptr_t wparam);

 private:
  bool _minimised = false;
  bool _detached = false;
};

}  // namespace ludo::engine
