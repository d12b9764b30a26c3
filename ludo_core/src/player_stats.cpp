#include "ludo_core/player_stats.h"

#include <algorithm>

#include "document_reader.h"

namespace ludo {

PlayerStats PlayerStats::record(const MatchState& state, int seat) const {
  PlayerStats next = *this;
  const bool won = !state.ranks().empty() && state.ranks().front() == seat;
  ++next.games;
  if (won) ++next.wins;
  next.kills += state.kills()[seat];
  next.deaths += state.deaths()[seat];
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
  const auto readInt = [&](const char* key, int& field) {
    if (const Json* value = reader.find(key)) field = DocumentReader::toInt(*value, {key});
  };
  readInt("games", stats.games);
  readInt("wins", stats.wins);
  readInt("kills", stats.kills);
  readInt("deaths", stats.deaths);
  if (const Json* value = reader.find("longestMs")) {
    stats.longestMs = DocumentReader::toInt64(*value, {"longestMs"});
  }
  if (const Json* value = reader.find("shortestMs")) {
    stats.shortestMs = DocumentReader::toInt64(*value, {"shortestMs"});
  }
  return stats;
}

}  // namespace ludo
