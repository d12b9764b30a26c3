#pragma once

#include <chrono>

namespace ludo {

// Every wait of a turn step, in one place.
namespace match_timing {

using std::chrono::milliseconds;

// The die tumbles this long before the roll is applied; skipped with reduced motion.
inline constexpr milliseconds kRollWait{660};
// A roll that leaves the seat without a move stays on screen this long, reduced motion or not.
inline constexpr milliseconds kDicePause{1500};
// One cell of a token's walk.
inline constexpr milliseconds kHopStep{150};
// Before a human's only movable token moves by itself.
inline constexpr milliseconds kAutoMoveDelay{375};
// Before a computer seat acts.
inline constexpr milliseconds kComputerTurnDelay{708};

}  // namespace match_timing

}  // namespace ludo
