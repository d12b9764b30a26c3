#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ludo_core/board.h"
#include "ludo_core/json.h"

namespace ludo {

using TokenGrid = std::array<std::array<int, kTokenCount>, kSeatCount>;  // tokens[seat][token]
using SeatNames = std::array<std::string, kSeatCount>;
using SeatFlags = std::array<bool, kSeatCount>;
using SeatCounts = std::array<int, kSeatCount>;
using FinishTimes = std::array<std::optional<std::int64_t>, kSeatCount>;

struct Capture {
  int seat = 0;
  int token = 0;
  friend bool operator==(const Capture&, const Capture&) = default;
};

inline constexpr const char* kFirstMessage = "Roll a six to enter the board.";

// What a stored match may hold. Play stays far inside these bounds; they keep a damaged or
// hand-edited document from overflowing the counts or from making every step search for ever.
struct StateLimits {
  static constexpr int maxRevision = 1'000'000'000;
  static constexpr int maxTally = 1'000'000;  // captures made or suffered by one seat
  static constexpr std::int64_t maxElapsedMs = 100LL * 366 * 24 * 60 * 60 * 1000;
  // Sixes in a row before the rules step in: the third passes the turn under classic, the
  // fourth retires a token and starts the count again under varnesian.
  static constexpr int maxSixes(Ruleset rules) { return rules == Ruleset::classic ? 2 : 3; }
  // Every die beyond the first in a bank took a six (or a capture paid for with a die), so a
  // long bank needs a long run of sixes in one turn: random play of sixty million steps never
  // banked more than 9 dice under varnesian and 5 under classic. Each further die takes
  // another six in the same turn, so the margin is wide (a twentieth die needs some nineteen
  // sixes in one turn), while the move search and the computer's choice stay within tens of
  // milliseconds at these lengths.
  static constexpr int maxBank(Ruleset rules) { return rules == Ruleset::classic ? 12 : 20; }
};

// One match at one moment. A value: copying is cheap, nothing changes after construction;
// the engine maps one state to the next through `copy`.
class MatchState {
 public:
  // The fields every caller may leave to their defaults.
  struct Extras {
    std::vector<int> bank{};
    std::vector<int> ranks{};
    SeatCounts kills{};
    SeatCounts deaths{};
    FinishTimes finishTimes{};
    int sixes = 0;
    int lastDie = 1;
    bool canRoll = true;
    int revision = 0;
    std::int64_t elapsedMs = 0;
    std::string message = kFirstMessage;
    std::vector<Capture> captures{};
  };

  // What a copy replaces; anything left empty is kept, except `captures`, which a copy
  // never carries over unless given.
  struct Changes {
    std::optional<TokenGrid> tokens{};
    std::optional<std::vector<int>> bank{};
    std::optional<std::vector<int>> ranks{};
    std::optional<SeatCounts> kills{};
    std::optional<SeatCounts> deaths{};
    std::optional<FinishTimes> finishTimes{};
    std::optional<int> turn{};
    std::optional<int> sixes{};
    std::optional<int> lastDie{};
    std::optional<bool> canRoll{};
    std::optional<std::int64_t> elapsedMs{};
    std::optional<std::string> message{};
    std::optional<std::vector<Capture>> captures{};
    bool advanceRevision = true;
  };

  // Overloads rather than default arguments: a nested struct's member defaults cannot be used
  // as a default argument inside its own enclosing class.
  MatchState(Ruleset rules, Difficulty difficulty, SeatNames names, SeatFlags bots,
             std::vector<int> active, int playerColor, TokenGrid tokens, int turn);
  MatchState(Ruleset rules, Difficulty difficulty, SeatNames names, SeatFlags bots,
             std::vector<int> active, int playerColor, TokenGrid tokens, int turn, Extras extras);

  // Throws ArgumentError("Choose 2–4 unique seats and a human profile seat.") on a bad set-up.
  static MatchState newGame(const std::vector<int>& activeColors, const std::string& humanName,
                            int playerColor, Ruleset ruleset, const std::vector<bool>& seatBots);

  MatchState copy() const;
  MatchState copy(const Changes& changes) const;
  MatchState copy(Changes&& changes) const;  // takes the given lists and text over

  Ruleset rules() const;
  Difficulty difficulty() const;
  const SeatNames& names() const;
  const SeatFlags& bots() const;
  const std::vector<int>& active() const;
  int playerColor() const;
  const TokenGrid& tokens() const;
  const std::vector<int>& bank() const;
  const std::vector<int>& ranks() const;
  const SeatCounts& kills() const;
  const SeatCounts& deaths() const;
  const FinishTimes& finishTimes() const;
  int turn() const;
  int sixes() const;
  int lastDie() const;
  bool canRoll() const;
  int revision() const;
  std::int64_t elapsedMs() const;
  const std::string& message() const;
  const std::vector<Capture>& captures() const;

  bool isActive(int seat) const;
  int humanCount() const;
  bool over() const;

  Json toJson() const;
  // Throws DocumentError for a missing key, a wrong type, an unknown enum name, a value the
  // engine could not index (lists of the wrong length, seats, positions or dice out of range),
  // or a match that play cannot reach (say two seats' tokens on a cell where one captures the
  // other, or the player's own seat played by the computer).
  static MatchState fromJson(const Json& json);

  // Every field, captures included.
  friend bool operator==(const MatchState& a, const MatchState& b);

 private:
  struct Setup;  // the fields fixed for the whole match, shared between copies
  MatchState(std::shared_ptr<const Setup> setup, TokenGrid tokens, int turn, Extras extras);

  std::shared_ptr<const Setup> _setup;
  TokenGrid _tokens;
  int _turn;
  Extras _extras;
};

}  // namespace ludo
