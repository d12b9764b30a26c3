#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "document_reader.h"
#include "ludo_core/match_state.h"
#include "move_search.h"

namespace ludo {

namespace {

using Where = DocumentReader::Where;

constexpr int kLastSeat = kSeatCount - 1;

int asIndex(std::size_t index) {
  return static_cast<int>(index);
}

SeatCounts readSeatCounts(const DocumentReader& reader, const char* key) {
  const Json& list = DocumentReader::toList(reader.require(key), {key}, kSeatCount);
  SeatCounts counts{};
  for (std::size_t i = 0; i < counts.size(); ++i) {
    counts[i] = DocumentReader::toIntInRange(list[i], {key, asIndex(i)}, 0, StateLimits::maxTally);
  }
  return counts;
}

// Seats index the per-seat tables, so every seat number must be one of the four, and a seat
// is listed at most once.
std::vector<int> readSeatList(const Json& list, const char* key) {
  std::vector<int> seats;
  seats.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int seat = DocumentReader::toIntInRange(list[i], {key, asIndex(i)}, 0, kLastSeat);
    if (std::find(seats.begin(), seats.end(), seat) != seats.end()) {
      DocumentReader::fail({key, asIndex(i)}, "repeats the seat " + std::to_string(seat));
    }
    seats.push_back(seat);
  }
  return seats;
}

bool listed(const std::vector<int>& seats, int seat) {
  return std::find(seats.begin(), seats.end(), seat) != seats.end();
}

// Token places that no sequence of rolls and moves leads to. Only the seats in play ever move;
// four sixes retire a token only under varnesian; and a token landing on a cell that is not
// safe captures every token of the other seats there, so two seats never share such a cell.
void checkTokensReachable(Ruleset rules, const std::vector<int>& active, const TokenGrid& tokens) {
  for (int seat = 0; seat < kSeatCount; ++seat) {
    for (int token = 0; token < kTokenCount; ++token) {
      const int position = tokens[seat][token];
      if (!listed(active, seat) && position != kYard) {
        DocumentReader::fail({"tokens", seat, token},
                             "is " + std::to_string(position) + ", but seat " +
                                 std::to_string(seat) +
                                 " is not in play and its tokens never leave the yard (-1)");
      }
      if (rules == Ruleset::classic && position == kRetired) {
        DocumentReader::fail({"tokens", seat, token},
                             "is 57, retired by four sixes, which the classic rules never do");
      }
    }
  }
  std::array<std::optional<Where>, kTrackCells> holder{};
  for (int seat = 0; seat < kSeatCount; ++seat) {
    for (int token = 0; token < kTokenCount; ++token) {
      const auto cell = sharedCell(seat, tokens[seat][token]);
      if (!cell || safeCell(rules, *cell)) continue;
      std::optional<Where>& first = holder[static_cast<std::size_t>(*cell)];
      if (first && first->index != seat) {
        DocumentReader::fail({"tokens", seat, token},
                             "shares track cell " + std::to_string(*cell) + " with \"" +
                                 first->text() +
                                 "\" of another seat; the token that landed second would have "
                                 "captured it");
      }
      if (!first) first = Where{"tokens", seat, token};
    }
  }
}

}  // namespace

Json MatchState::toJson() const {
  Json tokens = Json::array();
  for (const auto& seatTokens : _tokens) tokens.push_back(seatTokens);
  Json finishTimes = Json::array();
  for (const auto& time : _extras.finishTimes) {
    finishTimes.push_back(time ? Json(*time) : Json(nullptr));
  }
  // Appended in order, not through operator[], which searches the keys already there: the
  // controller writes this object after every roll and move.
  Json::object_t object;
  object.reserve(20);
  object.emplace_back("schema", 2);
  object.emplace_back("active", active());
  object.emplace_back("playerColor", playerColor());
  object.emplace_back("rules", name(rules()));
  object.emplace_back("difficulty", name(difficulty()));
  object.emplace_back("names", names());
  object.emplace_back("bots", bots());
  object.emplace_back("tokens", std::move(tokens));
  object.emplace_back("bank", _extras.bank);
  object.emplace_back("ranks", _extras.ranks);
  object.emplace_back("kills", _extras.kills);
  object.emplace_back("deaths", _extras.deaths);
  object.emplace_back("finishTimes", std::move(finishTimes));
  object.emplace_back("turn", _turn);
  object.emplace_back("sixes", _extras.sixes);
  object.emplace_back("lastDie", _extras.lastDie);
  object.emplace_back("canRoll", _extras.canRoll);
  object.emplace_back("revision", _extras.revision);
  object.emplace_back("elapsedMs", _extras.elapsedMs);
  object.emplace_back("message", _extras.message);
  return Json(std::move(object));
}

MatchState MatchState::fromJson(const Json& json) {
  const DocumentReader reader(json);

  std::vector<int> active{0, 1, 2, 3};
  if (const Json* value = reader.find("active")) {
    active = readSeatList(DocumentReader::toList(*value, {"active"}), "active");
    // Every match is played by two to four seats; turn hand-over needs another seat to go to.
    if (active.size() < 2) DocumentReader::fail({"active"}, "must name at least two seats");
  }
  int playerColor = 0;
  if (const Json* value = reader.find("playerColor")) {
    playerColor = DocumentReader::toIntInRange(*value, {"playerColor"}, 0, kLastSeat);
  }
  if (!listed(active, playerColor)) DocumentReader::fail({"playerColor"}, "is not a seat in play");

  const auto rules = rulesetFromName(DocumentReader::toString(reader.require("rules"), {"rules"}));
  if (!rules) DocumentReader::fail({"rules"}, "names no ruleset");
  const auto difficulty =
      difficultyFromName(DocumentReader::toString(reader.require("difficulty"), {"difficulty"}));
  if (!difficulty) DocumentReader::fail({"difficulty"}, "names no difficulty");

  SeatNames names;
  const Json& nameList = DocumentReader::toList(reader.require("names"), {"names"}, kSeatCount);
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i] = DocumentReader::toString(nameList[i], {"names", asIndex(i)});
  }
  SeatFlags bots{};
  const Json& botList = DocumentReader::toList(reader.require("bots"), {"bots"}, kSeatCount);
  for (std::size_t i = 0; i < bots.size(); ++i) {
    bots[i] = DocumentReader::toBool(botList[i], {"bots", asIndex(i)});
  }
  // Every way of starting a match leaves the player's own seat to the player.
  if (bots[static_cast<std::size_t>(playerColor)]) {
    DocumentReader::fail({"bots", playerColor}, "marks the player's own seat as a computer");
  }

  TokenGrid tokens{};
  const Json& grid = DocumentReader::toList(reader.require("tokens"), {"tokens"}, kSeatCount);
  for (std::size_t seat = 0; seat < tokens.size(); ++seat) {
    const Json& row = DocumentReader::toList(grid[seat], {"tokens", asIndex(seat)}, kTokenCount);
    for (std::size_t token = 0; token < tokens[seat].size(); ++token) {
      tokens[seat][token] = DocumentReader::toIntInRange(
          row[token], {"tokens", asIndex(seat), asIndex(token)}, kYard, kRetired);
    }
  }
  checkTokensReachable(*rules, active, tokens);

  Extras extras;
  const Json& bank = DocumentReader::toList(reader.require("bank"), {"bank"});
  // Legal moves grow quickly with the bank; a longer one than play can bank is refused.
  if (bank.size() > static_cast<std::size_t>(StateLimits::maxBank(*rules))) {
    DocumentReader::fail(
        {"bank"}, "holds more than " + std::to_string(StateLimits::maxBank(*rules)) + " dice");
  }
  extras.bank.reserve(bank.size());
  for (std::size_t i = 0; i < bank.size(); ++i) {
    extras.bank.push_back(DocumentReader::toIntInRange(bank[i], {"bank", asIndex(i)}, 1, 6));
  }
  extras.ranks = readSeatList(DocumentReader::toList(reader.require("ranks"), {"ranks"}), "ranks");
  // A seat is ranked when it is in play and all four of its tokens are home.
  for (std::size_t i = 0; i < extras.ranks.size(); ++i) {
    const int seat = extras.ranks[i];
    if (!listed(active, seat)) DocumentReader::fail({"ranks", asIndex(i)}, "is not a seat in play");
    if (!std::all_of(tokens[seat].begin(), tokens[seat].end(), finished)) {
      DocumentReader::fail({"ranks", asIndex(i)}, "names a seat with tokens still to bring home");
    }
  }
  extras.kills = readSeatCounts(reader, "kills");
  extras.deaths = readSeatCounts(reader, "deaths");
  const Json& times =
      DocumentReader::toList(reader.require("finishTimes"), {"finishTimes"}, kSeatCount);
  for (std::size_t i = 0; i < extras.finishTimes.size(); ++i) {
    if (!times[i].is_null()) {
      extras.finishTimes[i] = DocumentReader::toInt64InRange(times[i], {"finishTimes", asIndex(i)},
                                                             0, StateLimits::maxElapsedMs);
    }
  }

  const int turn = DocumentReader::toIntInRange(reader.require("turn"), {"turn"}, 0, kLastSeat);
  if (!listed(active, turn)) DocumentReader::fail({"turn"}, "is not a seat in play");
  extras.sixes = DocumentReader::toIntInRange(reader.require("sixes"), {"sixes"}, 0,
                                              StateLimits::maxSixes(*rules));
  extras.lastDie = DocumentReader::toIntInRange(reader.require("lastDie"), {"lastDie"}, 1, 6);
  extras.canRoll = DocumentReader::toBool(reader.require("canRoll"), {"canRoll"});
  extras.revision = DocumentReader::toIntInRange(reader.require("revision"), {"revision"}, 0,
                                                 StateLimits::maxRevision);
  extras.elapsedMs = DocumentReader::toInt64InRange(reader.require("elapsedMs"), {"elapsedMs"}, 0,
                                                    StateLimits::maxElapsedMs);
  extras.message = DocumentReader::toString(reader.require("message"), {"message"});

  MatchState state(*rules, *difficulty, std::move(names), bots, std::move(active), playerColor,
                   tokens, turn, std::move(extras));
  // Play never leaves a seat with nothing to do: the turn passes first. Such a match would
  // wait for ever for a roll or a move that cannot come.
  if (!state.over() && !state.canRoll() && !MoveSearch(state).any()) {
    DocumentReader::fail({"canRoll"}, "is false while no banked die can move a token");
  }
  return state;
}

}  // namespace ludo
