/*
 * Measures how far a seat's four tokens have come, from 0 with all in the yard to 1 with all home.
 */
#include "rendering/player_progress.h"

#include <algorithm>

#include "ludo_core/match_state.h"
#include "ludo_core/token_hop.h"

namespace ludo {

double playerProgress(const std::array<int, 4>& positions, int seat, const TokenHop* hop) {
  int sum = 0;
  for (int i = 0; i < int(positions.size()); ++i) {
    const bool hopping = hop != nullptr && hop->seat == seat && hop->token == i;
    // A hopping token counts as already landed. Positions {-1, 8, 8, 20} give (0 + 9 + 9 + 21) /
    // 228, about 0.17.
    const int v = hopping ? hop->to : positions[i];
    // Home (56) and retired (57) both count as complete.
    sum += std::clamp(v + 1, 0, 57);
  }
  return double(sum) / (double(positions.size()) * 57);
}

double playerProgress(const MatchState& state, int seat, const TokenHop* hop) {
  return playerProgress(state.tokens()[seat], seat, hop);
}

}  // namespace ludo
