#pragma once

#include <cstdint>
#include <optional>

#include "ludo_core/json.h"
#include "ludo_core/match_state.h"

namespace ludo {

// The local record of one player under one ruleset, difficulty and human count.
struct PlayerStats {
  int games = 0;
  int wins = 0;
  int kills = 0;
  int deaths = 0;
  std::int64_t longestMs = 0;
  std::optional<std::int64_t> shortestMs{};

  // This record with `state` counted for `seat`.
  PlayerStats record(const MatchState& state, int seat) const;

  Json toJson() const;
  // Absent or null keys read as 0 (none for shortestMs); another type, a negative count, more
  // wins than games or a time longer than a saved match may last throws DocumentError.
  static PlayerStats fromJson(const Json& json);

  friend bool operator==(const PlayerStats&, const PlayerStats&) = default;
};

}  // namespace ludo
