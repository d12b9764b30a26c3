#include <utility>

#include "document_reader.h"
#include "ludo_core/match_state.h"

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
    counts[i] = DocumentReader::toInt(list[i], {key, asIndex(i)});
  }
  return counts;
}

// Seats index the per-seat tables, so every seat number must be one of the four.
std::vector<int> readSeatList(const Json& list, const char* key) {
  std::vector<int> seats;
  seats.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    seats.push_back(DocumentReader::toIntInRange(list[i], {key, asIndex(i)}, 0, kLastSeat));
  }
  return seats;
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
    // Turn hand-over looks for the next active seat; with none it would have nowhere to go.
    if (active.empty()) DocumentReader::fail({"active"}, "must name at least one seat");
  }
  int playerColor = 0;
  if (const Json* value = reader.find("playerColor")) {
    playerColor = DocumentReader::toIntInRange(*value, {"playerColor"}, 0, kLastSeat);
  }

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

  TokenGrid tokens{};
  const Json& grid = DocumentReader::toList(reader.require("tokens"), {"tokens"}, kSeatCount);
  for (std::size_t seat = 0; seat < tokens.size(); ++seat) {
    const Json& row = DocumentReader::toList(grid[seat], {"tokens", asIndex(seat)}, kTokenCount);
    for (std::size_t token = 0; token < tokens[seat].size(); ++token) {
      tokens[seat][token] = DocumentReader::toIntInRange(
          row[token], {"tokens", asIndex(seat), asIndex(token)}, kYard, kRetired);
    }
  }

  Extras extras;
  const Json& bank = DocumentReader::toList(reader.require("bank"), {"bank"});
  extras.bank.reserve(bank.size());
  for (std::size_t i = 0; i < bank.size(); ++i) {
    extras.bank.push_back(DocumentReader::toIntInRange(bank[i], {"bank", asIndex(i)}, 1, 6));
  }
  extras.ranks = readSeatList(DocumentReader::toList(reader.require("ranks"), {"ranks"}), "ranks");
  extras.kills = readSeatCounts(reader, "kills");
  extras.deaths = readSeatCounts(reader, "deaths");
  const Json& times =
      DocumentReader::toList(reader.require("finishTimes"), {"finishTimes"}, kSeatCount);
  for (std::size_t i = 0; i < extras.finishTimes.size(); ++i) {
    if (!times[i].is_null()) {
      extras.finishTimes[i] = DocumentReader::toInt64(times[i], {"finishTimes", asIndex(i)});
    }
  }

  const int turn = DocumentReader::toIntInRange(reader.require("turn"), {"turn"}, 0, kLastSeat);
  extras.sixes = DocumentReader::toInt(reader.require("sixes"), {"sixes"});
  extras.lastDie = DocumentReader::toIntInRange(reader.require("lastDie"), {"lastDie"}, 1, 6);
  extras.canRoll = DocumentReader::toBool(reader.require("canRoll"), {"canRoll"});
  extras.revision = DocumentReader::toInt(reader.require("revision"), {"revision"});
  extras.elapsedMs = DocumentReader::toInt64(reader.require("elapsedMs"), {"elapsedMs"});
  extras.message = DocumentReader::toString(reader.require("message"), {"message"});

  return MatchState(*rules, *difficulty, std::move(names), bots, std::move(active), playerColor,
                    tokens, turn, std::move(extras));
}

}  // namespace ludo
