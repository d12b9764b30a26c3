#pragma once

#include <optional>
#include <random>
#include <vector>

#include "ludo_core/match_state.h"
#include "ludo_core/move.h"

namespace ludo {

// The rules. Static operations only; every operation maps states to new states.
class LudoEngine {
 public:
  LudoEngine() = delete;

  static std::vector<Move> legalMoves(const MatchState& state);

  // Throws StateError("A roll is not allowed now.") or ArgumentError for a value outside 1..6.
  static MatchState roll(const MatchState& state, int value);

  // Throws StateError("Illegal or stale move.") unless the move's key is legal now.
  static MatchState move(const MatchState& state, const Move& move);

  // Empty when the seat to act has no legal move. `random` drives the easy seat's random
  // picks; the overload without it seeds a fresh generator for the call.
  static std::optional<Move> chooseBotMove(const MatchState& state);
  static std::optional<Move> chooseBotMove(const MatchState& state, std::mt19937_64& random);

  // 1..6, uniform, from the operating system's secure random source.
  static int rollSecure();

 private:
  friend struct LudoEngineInternals;  // the rule helpers, reachable from the tests

  static bool _safe(const MatchState& state, int cell);
  static int _blockCost(const MatchState& state, int seat, int position);
  static MatchState _rank(const MatchState& state);
  // Gives the turn to the next active seat that has not finished. A state with no such seat
  // (only a hand-built one: documents must name an active seat) keeps its turn instead.
  static MatchState _next(const MatchState& state);
  // Plays an entry of legalMoves(state) without looking it up again.
  static MatchState _apply(const MatchState& state, const Move& entry);
  // The entry's move itself, before ranking and hand-over, which touch neither tokens nor
  // tallies: all that a computer player's score looks at.
  static MatchState _moved(const MatchState& state, const Move& entry);
  // The ending shared by roll and move: the turn passes once the seat can do nothing more.
  static MatchState _settle(const MatchState& ranked);
  static double _risk(const MatchState& state, int seat, int position);
};

}  // namespace ludo
