#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ludo_core/match_state.h"
#include "ludo_core/move.h"
#include "visited_set.h"

namespace ludo {

// The depth-first search behind the legal moves of the seat to act. Dice are tracked as flags
// over the bank, so the remaining dice keep the bank's order without building lists, and the
// visited key packs the position with the count of each value spent.
class MoveSearch {
 public:
  explicit MoveSearch(const MatchState& state);

  // Every legal move, in the engine's order.
  std::vector<Move> all();
  // Whether any move exists; stops at the first one.
  bool any() const;

 private:
  int stepCost(int from, int die) const;
  int yardExitCost() const;
  void search(int position);
  void enter(int position);

  const MatchState& _state;
  const std::vector<int>& _bank;
  int _seat;
  bool _classic;
  std::array<int, kTrackCells> _cellCost{};  // extra sixes to pass or land on each cell
  int _bankSixes = 0;

  // The branch being walked.
  int _token = 0;
  int _start = 0;
  int _sixesLeft = 0;
  std::vector<char> _spent;  // per bank entry
  std::vector<int> _used;
  std::array<std::uint64_t, 7> _usedCount{};
  VisitedSet _visited;
  std::vector<Move> _moves;
};

}  // namespace ludo
