#pragma once

namespace ludo {

// Asks the celebration overlay to play once. Identity, not value, tells two events apart.
struct CelebrationEvent {
  int seat = 0;
  bool matchOver = false;
};

}  // namespace ludo
