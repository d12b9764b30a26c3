#pragma once

#include <array>

namespace ludo {

class MatchState;
struct TokenHop;

// A seat's share of the way home, 0..1; a hop of that seat counts its token at the hop's end.
double playerProgress(const MatchState& state, int seat, const TokenHop* hop = nullptr);

// The same over raw positions, for callers without a state.
double playerProgress(const std::array<int, 4>& positions, int seat, const TokenHop* hop = nullptr);

}  // namespace ludo
