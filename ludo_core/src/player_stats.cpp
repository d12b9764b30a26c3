#include "ludo_core/player_stats.h"

#include <algorithm>
#include <limits>
#include <string>

#include "document_reader.h"

namespace ludo {

namespace {

// Counts stop at the largest int instead of wrapping: a record that old is still a record.
int addCount(int count, int more) {
  if (more <= 0) return count;
  return count > std::numeric_limits<int>::max() - more ? std::numeric_limits<int>::max()
                                                        : count + more;
}

}  // namespace

PlayerStats PlayerStats::record(const MatchState& state, int seat) const {
  PlayerStats next = *this;
  const bool won = !state.ranks().empty() && state.ranks().front() == seat;
  next.games = addCount(games, 1);
  if (won) next.wins = addCount(wins, 1);
  next.kills = addCount(kills, state.kills()[seat]);
  next.deaths = addCount(deaths, state.deaths()[seat]);
  if (state.over()) next.longestMs = std::max(longestMs, state.elapsedMs());
  if (won) {
    if (const auto time = state.finishTimes()[seat]) {
      next.shortestMs = shortestMs ? std::min(*shortestMs, *time) : *time;
    }
  }
  return next;
}

Json PlayerStats::toJson() const {
  Json json = Json::object();
  json["games"] = games;
  json["wins"] = wins;
  json["kills"] = kills;
  json["deaths"] = deaths;
  json["longestMs"] = longestMs;
  json["shortestMs"] = shortestMs ? Json(*shortestMs) : Json(nullptr);
  return json;
}

PlayerStats PlayerStats::fromJson(const Json& json) {
  const DocumentReader reader(json);
  PlayerStats stats;
  // No count or time of a record is ever negative.
  const auto readInt = [&](const char* key, int& field) {
    if (const Json* value = reader.find(key)) {
      field = DocumentReader::toIntInRange(*value, {key}, 0, std::numeric_limits<int>::max());
    }
  };
  readInt("games", stats.games);
  readInt("wins", stats.wins);
  readInt("kills", stats.kills);
  readInt("deaths", stats.deaths);
  // A match counts a win only together with its game.
  if (stats.wins > stats.games) {
    DocumentReader::fail({"wins"}, "is " + std::to_string(stats.wins) + ", more than the " +
                                       std::to_string(stats.games) + " games counted");
  }
  // The times come from the play time of a saved match, which never passes its own limit.
  if (const Json* value = reader.find("longestMs")) {
    stats.longestMs =
        DocumentReader::toInt64InRange(*value, {"longestMs"}, 0, StateLimits::maxElapsedMs);
  }
  if (const Json* value = reader.find("shortestMs")) {
    stats.shortestMs =
        DocumentReader::toInt64InRange(*value, {"shortestMs"}, 0, StateLimits::maxElapsedMs);
  }
  return stats;
}

}  // namespace ludo
