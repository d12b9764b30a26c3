/*
 * Keeps a match as a value in two parts: settings fixed at the start sit in one shared read-only
 * block, and tokens, turn and extras belong to each state. newGame checks its arguments and builds
 * the opening position. Later positions come from copy, which leaves its receiver as it was,
 * reuses the block and takes over only the given changes. Accessors read from either part, and
 * equality compares both.
 */
#include "ludo_core/match_state.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "ludo_core/errors.h"

namespace ludo {

// Held through a pointer to const, since many states share one block. The constructor fills it by
// position, so the field order matters.
struct MatchState::Setup {
  Ruleset rules;
  Difficulty difficulty;
  SeatNames names;
  SeatFlags bots;
  std::vector<int> active;
  int playerColor;
  unsigned activeMask = 0;  // bit per seat of `active`: the engine asks on every step

  // activeMask is left out because it follows from active. The order of active counts: {0, 2} and
  // {2, 0} differ.
  friend bool operator==(const Setup& a, const Setup& b) {
    return a.rules == b.rules && a.difficulty == b.difficulty && a.names == b.names &&
           a.bots == b.bots && a.active == b.active && a.playerColor == b.playerColor;
  }
};

namespace {

// Seats {0, 2} give binary 101, which is 5. Numbers out of range are skipped, as shifting by them
// could be undefined; a repeated seat sets the same bit again.
unsigned maskOf(const std::vector<int>& seats) {
  unsigned mask = 0;
  for (int seat : seats) {
    if (seat >= 0 && seat < kSeatCount) mask |= 1u << seat;
  }
  return mask;
}

}  // namespace

// active is copied, not moved, into the block: braced values are evaluated left to right, so a
// move would leave maskOf an empty list. Nothing is validated here; newGame and fromJson check the
// seats first.
MatchState::MatchState(Ruleset rules, Difficulty difficulty, SeatNames names, SeatFlags bots,
                       std::vector<int> active, int playerColor, TokenGrid tokens, int turn,
                       Extras extras)
    : MatchState(std::make_shared<const Setup>(Setup{rules, difficulty, std::move(names), bots,
                                                     active, playerColor, maskOf(active)}),
                 tokens, turn, std::move(extras)) {}

MatchState::MatchState(Ruleset rules, Difficulty difficulty, SeatNames names, SeatFlags bots,
                       std::vector<int> active, int playerColor, TokenGrid tokens, int turn)
    : MatchState(rules, difficulty, std::move(names), bots, std::move(active), playerColor, tokens,
                 turn, Extras{}) {}

MatchState::MatchState(std::shared_ptr<const Setup> setup, TokenGrid tokens, int turn,
                       Extras extras)
    : _setup(std::move(setup)), _tokens(tokens), _turn(turn), _extras(std::move(extras)) {}

MatchState MatchState::newGame(const std::vector<int>& activeColors, const std::string& humanName,
                               int playerColor, Ruleset ruleset,
                               const std::vector<bool>& seatBots) {
  // Each check guards the next: seatBots is indexed only once it has four entries and playerColor
  // is known to be a listed seat.
  bool valid = activeColors.size() >= 2 && activeColors.size() <= 4 && seatBots.size() == 4;
  for (std::size_t i = 0; valid && i < activeColors.size(); ++i) {
    const int seat = activeColors[i];
    // Only earlier entries are searched: in {0, 2, 0} the last 0 is found at index 0 instead of 2,
    // so the list is refused.
    valid =
        seat >= 0 && seat < kSeatCount &&
        std::find(activeColors.begin(), activeColors.begin() + i, seat) == activeColors.begin() + i;
  }
  valid = valid &&
          std::find(activeColors.begin(), activeColors.end(), playerColor) != activeColors.end() &&
          !seatBots[playerColor];
  if (!valid) throw ArgumentError("Choose 2–4 unique seats and a human profile seat.");

  SeatNames names;
  SeatFlags bots{};
  // Seats out of play get a name and a flag too, so the tables have no gaps.
  for (int seat = 0; seat < kSeatCount; ++seat) {
    bots[seat] = seatBots[seat];
    if (seat == playerColor) {
      names[seat] = humanName;
    } else if (bots[seat]) {
      names[seat] = std::string(kColorNames[seat]) + " Bot";
    } else {
      names[seat] = "Player " + std::to_string(seat + 1);
    }
  }
  TokenGrid tokens;
  // This includes seats out of play, whose tokens fromJson accepts nowhere but in the yard.
  for (auto& seatTokens : tokens) seatTokens.fill(kYard);
  return MatchState(ruleset, Difficulty::medium, std::move(names), bots, activeColors, playerColor,
                    tokens, playerColor);
}

MatchState MatchState::copy() const {
  return copy(Changes{});
}

// Works on a duplicate, so the caller's changes stay intact.
MatchState MatchState::copy(const Changes& changes) const {
  return copy(Changes(changes));
}

// Moves values out of changes, so the caller should not read them afterwards. Captures are never
// carried over: unless given, the new state has none, even in a plain copy().
MatchState MatchState::copy(Changes&& changes) const {
  // Only what is not replaced is copied from the receiver.
  const auto take = [](auto& given, const auto& kept) { return given ? std::move(*given) : kept; };
  Extras extras{
      .bank = take(changes.bank, _extras.bank),
      .ranks = take(changes.ranks, _extras.ranks),
      .kills = changes.kills.value_or(_extras.kills),
      .deaths = changes.deaths.value_or(_extras.deaths),
      .finishTimes = changes.finishTimes.value_or(_extras.finishTimes),
      .sixes = changes.sixes.value_or(_extras.sixes),
      .lastDie = changes.lastDie.value_or(_extras.lastDie),
      .canRoll = changes.canRoll.value_or(_extras.canRoll),
      // Held at the largest int rather than wrapping; a read match is far below it.
      .revision = _extras.revision +
                  (changes.advanceRevision && _extras.revision < std::numeric_limits<int>::max()),
      .elapsedMs = changes.elapsedMs.value_or(_extras.elapsedMs),
      .message = take(changes.message, _extras.message),
      .captures = changes.captures ? std::move(*changes.captures) : std::vector<Capture>{},
  };
  return MatchState(_setup, changes.tokens.value_or(_tokens), changes.turn.value_or(_turn),
                    std::move(extras));
}

Ruleset MatchState::rules() const {
  return _setup->rules;
}
Difficulty MatchState::difficulty() const {
  return _setup->difficulty;
}
// Refers into the shared block, which lives as long as any state holding it.
const SeatNames& MatchState::names() const {
  return _setup->names;
}
const SeatFlags& MatchState::bots() const {
  return _setup->bots;
}
const std::vector<int>& MatchState::active() const {
  return _setup->active;
}
int MatchState::playerColor() const {
  return _setup->playerColor;
}
// Refers into this object itself, so it must not outlive this state, even if a copy does.
const TokenGrid& MatchState::tokens() const {
  return _tokens;
}
const std::vector<int>& MatchState::bank() const {
  return _extras.bank;
}
const std::vector<int>& MatchState::ranks() const {
  return _extras.ranks;
}
const SeatCounts& MatchState::kills() const {
  return _extras.kills;
}
const SeatCounts& MatchState::deaths() const {
  return _extras.deaths;
}
const FinishTimes& MatchState::finishTimes() const {
  return _extras.finishTimes;
}
int MatchState::turn() const {
  return _turn;
}
int MatchState::sixes() const {
  return _extras.sixes;
}
int MatchState::lastDie() const {
  return _extras.lastDie;
}
bool MatchState::canRoll() const {
  return _extras.canRoll;
}
int MatchState::revision() const {
  return _extras.revision;
}
std::int64_t MatchState::elapsedMs() const {
  return _extras.elapsedMs;
}
const std::string& MatchState::message() const {
  return _extras.message;
}
const std::vector<Capture>& MatchState::captures() const {
  return _extras.captures;
}

// The range test comes first to keep the shift valid. With mask 5, seat 2 gives 1 and seat 1 gives
// 0.
bool MatchState::isActive(int seat) const {
  return seat >= 0 && seat < kSeatCount && (_setup->activeMask >> seat & 1u) != 0;
}

int MatchState::humanCount() const {
  int count = 0;
  for (int seat : _setup->active) {
    if (seat >= 0 && seat < kSeatCount && !_setup->bots[seat]) ++count;
  }
  return count;
}

// One ranked seat is enough to end the match; MoveSearch then finds no moves.
bool MatchState::over() const {
  return !_extras.ranks.empty();
}

// States made by copy share a block, so the pointer test spares comparing names and lists.
// Revision, time and message count too, so equal boards alone are not enough.
bool operator==(const MatchState& a, const MatchState& b) {
  const auto& x = a._extras;
  const auto& y = b._extras;
  return (a._setup == b._setup || *a._setup == *b._setup) && a._tokens == b._tokens &&
         a._turn == b._turn && x.bank == y.bank && x.ranks == y.ranks && x.kills == y.kills &&
         x.deaths == y.deaths && x.finishTimes == y.finishTimes && x.sixes == y.sixes &&
         x.lastDie == y.lastDie && x.canRoll == y.canRoll && x.revision == y.revision &&
         x.elapsedMs == y.elapsedMs && x.message == y.message && x.captures == y.captures;
}

}  // namespace ludo
