/*
 * Carries a match from one state to the next, for a die roll or a token move, without changing the
 * state it is given. Both paths first build the state with the new dice and tokens, then _rank
 * records seats that have finished, and _settle hands the turn on through _next when nothing is
 * left to do. Ranking has to come first, because _settle looks at whether the match is over and
 * _next skips ranked seats. MoveSearch supplies the legal moves that these decisions rest on.
 */
#include "ludo_core/ludo_engine.h"

#include <algorithm>
#include <string>

#include "ludo_core/errors.h"
#include "move_search.h"

namespace ludo {

namespace {

// Same key as Move::key, compared without building the text.
bool sameKey(const Move& a, const Move& b) {
  if (a.token != b.token || a.to != b.to || a.rolls.size() != b.rolls.size()) return false;
  // Sorted copies make the order of dice irrelevant: 6,2 equals 2,6. The path is not compared.
  std::vector<int> left = a.rolls;
  std::vector<int> right = b.rolls;
  std::sort(left.begin(), left.end());
  std::sort(right.begin(), right.end());
  return left == right;
}

// Tallies stop at the stored limit, so a match saved at the limit still reads back.
int addTally(int tally, int more) {
  // Subtracting from the limit avoids overflowing the sum. At 999,999 one more gives 1,000,000,
  // where it stays; a tally already above the limit is kept as it is.
  return tally >= StateLimits::maxTally - more ? std::max(tally, StateLimits::maxTally)
                                               : tally + more;
}

}  // namespace

std::vector<Move> LudoEngine::legalMoves(const MatchState& state) {
  return MoveSearch(state).all();
}

bool LudoEngine::_safe(const MatchState& state, int cell) {
  return safeCell(state.rules(), cell);
}

// Adds up the opposing tokens that stand two or more together on the cell: a pair costs 2, pairs
// of two different seats cost 4, and single tokens cost nothing. Cells off the shared track and
// safe cells are free.
int LudoEngine::_blockCost(const MatchState& state, int seat, int position) {
  const auto cell = sharedCell(seat, position);
  if (!cell || _safe(state, *cell)) return 0;
  int cost = 0;
  for (int other = 0; other < kSeatCount; ++other) {
    if (other == seat || !state.isActive(other)) continue;
    int count = 0;
    for (int at : state.tokens()[other]) {
      if (sharedCell(other, at) == cell) ++count;
    }
    if (count >= 2) cost += count;
  }
  return cost;
}

MatchState LudoEngine::roll(const MatchState& state, int value) {
  // Under classic a banked die that can be played must be played before the next roll; varnesian
  // lets the seat go on rolling. This check precedes the one on the value, so a roll that is not
  // due throws StateError whatever the die shows.
  if (state.over() || !state.canRoll() ||
      (state.rules() == Ruleset::classic && MoveSearch(state).any())) {
    throw StateError("A roll is not allowed now.");
  }
  if (value < 1 || value > 6) {
    throw ArgumentError("value", std::to_string(value), "A die shows 1 to 6");
  }
  int run = value == 6 ? state.sixes() + 1 : 0;

  // The third six is never banked, and _next throws away the dice still held. This copy advances
  // the revision and _next does not, so the step counts once.
  if (state.rules() == Ruleset::classic && run == 3) {
    return _next(state.copy({.lastDie = 6, .message = "Three sixes. Turn passed."}));
  }

  const int seat = state.turn();
  TokenGrid tokens = state.tokens();
  std::vector<int> bank = state.bank();
  bank.push_back(value);
  std::string message = state.names()[seat] + " rolled " + std::to_string(value) + ".";

  // With no token in the yard the dice stay banked, but the run of sixes still starts again from
  // zero.
  if (state.rules() == Ruleset::varnesian && run == 4) {
    auto& own = tokens[seat];
    const auto yard = std::find(own.begin(), own.end(), kYard);
    if (yard != own.end()) {
      *yard = kRetired;
      // The four sixes are spent, latest first: earlier ones may already have moved tokens.
      int taken = 0;
      // Walks backwards, and erase returns the position after the removed die, so the next
      // decrement reaches the die before it. Fewer than four sixes may be left, in which case all
      // of them go.
      for (auto it = bank.end(); it != bank.begin() && taken < 4;) {
        --it;
        if (*it == 6) {
          it = bank.erase(it);
          ++taken;
        }
      }
      message = "Four sixes spent! A token is retired home.";
    }
    run = 0;
  }

  const MatchState rolled = state.copy({.tokens = tokens,
                                        .bank = std::move(bank),
                                        .sixes = run,
                                        .lastDie = value,
                                        .canRoll = value == 6,
                                        .message = std::move(message)});
  // Retiring a token can finish the seat, so a roll needs ranking just as a move does.
  return _settle(_rank(rolled));
}

MatchState LudoEngine::move(const MatchState& state, const Move& move) {
  const std::vector<Move> moves = legalMoves(state);
  const auto entry =
      std::find_if(moves.begin(), moves.end(), [&](const Move& m) { return sameKey(m, move); });
  if (entry == moves.end()) throw StateError("Illegal or stale move.");
  // Plays the freshly found entry, not the caller's move, so a path supplied by the caller has no
  // effect.
  return _apply(state, *entry);
}

MatchState LudoEngine::_apply(const MatchState& state, const Move& entry) {
  return _settle(_rank(_moved(state, entry)));
}

MatchState LudoEngine::_moved(const MatchState& state, const Move& entry) {
  const int seat = state.turn();
  TokenGrid tokens = state.tokens();
  tokens[seat][entry.token] = entry.to;

  std::vector<int> bank = state.bank();
  // Removes one die per roll spent: a bank of 6,6,3 with a 6 spent leaves 6,3.
  for (int die : entry.rolls) {
    const auto it = std::find(bank.begin(), bank.end(), die);
    if (it != bank.end()) bank.erase(it);
  }

  std::vector<Capture> captures;
  SeatCounts kills = state.kills();
  SeatCounts deaths = state.deaths();
  // Only the landing cell captures; cells passed on the way are left alone. A token entering the
  // home lane or home has no shared cell, so it captures nothing.
  const auto cell = sharedCell(seat, entry.to);
  if (cell && !_safe(state, *cell)) {
    for (int other = 0; other < kSeatCount; ++other) {
      if (other == seat || !state.isActive(other)) continue;
      for (int token = 0; token < kTokenCount; ++token) {
        if (sharedCell(other, tokens[other][token]) != cell) continue;
        captures.push_back({other, token});
        tokens[other][token] = kYard;
        deaths[other] = addTally(deaths[other], 1);
      }
    }
  }
  // Counted before the list is moved into the new state below.
  const int taken = static_cast<int>(captures.size());
  kills[seat] = addTally(kills[seat], taken);

  const bool home = entry.to == kHome;
  std::string message;
  if (taken == 0) {
    message = home ? "A token reached home! Roll again." : state.names()[seat] + " moved.";
  } else {
    message = state.names()[seat] + " captured " + std::to_string(taken) + " token" +
              (taken > 1 ? "s" : "") + "!";
  }

  // A capture or reaching home earns a roll, and a roll already due is kept.
  return state.copy({.tokens = tokens,
                     .bank = std::move(bank),
                     .kills = kills,
                     .deaths = deaths,
                     .canRoll = state.canRoll() || taken > 0 || home,
                     .message = std::move(message),
                     .captures = std::move(captures)});
}

MatchState LudoEngine::_settle(const MatchState& ranked) {
  if (ranked.over()) return ranked;
  // A seat that may still roll keeps its turn without a search; otherwise it needs a legal move to
  // keep it.
  if (!ranked.canRoll() && !MoveSearch(ranked).any()) return _next(ranked);
  return ranked;
}

MatchState LudoEngine::_rank(const MatchState& state) {
  std::vector<int> ranks = state.ranks();
  FinishTimes finishTimes = state.finishTimes();
  bool changed = false;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    // Seats already ranked are skipped, which preserves their place and first finish time.
    if (!state.isActive(seat) || std::find(ranks.begin(), ranks.end(), seat) != ranks.end()) {
      continue;
    }
    const auto& own = state.tokens()[seat];
    if (std::all_of(own.begin(), own.end(), finished)) {
      ranks.push_back(seat);
      finishTimes[seat] = state.elapsedMs();
      changed = true;
    }
  }
  if (!changed) return state;
  // The front entry is the first to finish, so a later finisher does not replace the winner in the
  // message.
  std::string message = state.names()[ranks.front()] + " wins!";
  // Cancels the extra roll earned by bringing the last token home, so _settle can pass the turn.
  // Captures are handed over again because a copy drops them, and the revision stays since this
  // belongs to the same step.
  return state.copy({.ranks = std::move(ranks),
                     .finishTimes = finishTimes,
                     .canRoll = false,
                     .message = std::move(message),
                     .captures = state.captures(),
                     .advanceRevision = false});
}

MatchState LudoEngine::_next(const MatchState& state) {
  const auto& ranks = state.ranks();
  int seat = state.turn();
  for (int step = 0; step < kSeatCount; ++step) {
    // The current seat comes last: from turn 2 the order is 3, 0, 1, 2, so a lone unfinished seat
    // gets the turn again.
    const int candidate = (state.turn() + 1 + step) % kSeatCount;
    if (state.isActive(candidate) &&
        std::find(ranks.begin(), ranks.end(), candidate) == ranks.end()) {
      seat = candidate;
      break;
    }
  }
  // The empty vector is spelled out because an empty optional would mean keeping the old bank.
  // Unspent dice are lost with the turn, while the message of the step that ended it remains.
  return state.copy({.bank = std::vector<int>{},
                     .turn = seat,
                     .sixes = 0,
                     .canRoll = true,
                     .captures = state.captures(),
                     .advanceRevision = false});
}

}  // namespace ludo
