#pragma once

namespace ludo::standin {

// Notes in the log each time a top-level window of this thread is shown, so a
// test can tell that a program which failed to start never showed a window.
class ShowWatcher {
 public:
  // Installs the watch once per process, on the calling (the host's UI) thread.
  static void Start();
};

}  // namespace ludo::standin
