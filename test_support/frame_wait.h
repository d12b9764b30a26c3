#pragma once

// Waiting for the next frame of a Qt Quick window, for the tests of every folder.
#include <QQuickWindow>
#include <QSignalSpy>

namespace ludo::testing {

// Until `window` has drawn a frame: every polish and layout that was pending has run by then,
// so items stand where the player sees them. The time limit is for a loaded machine.
[[nodiscard]] inline bool waitForFrame(QQuickWindow& window, int limitMs = 10000) {
  QSignalSpy drawn(&window, &QQuickWindow::frameSwapped);
  window.update();
  return drawn.wait(limitMs);
}

}  // namespace ludo::testing
