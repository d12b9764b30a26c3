#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace ludo {

// The two rulesets, stored everywhere by name.
enum class Ruleset { varnesian, classic };

// Selects the computer-player policy; stored by name.
enum class Difficulty { easy, medium, hard };

inline constexpr int kSeatCount = 4;
inline constexpr int kTokenCount = 4;
inline constexpr int kTrackCells = 52;

// Seat-relative token positions.
inline constexpr int kYard = -1;
inline constexpr int kLastTrackPosition = 50;
inline constexpr int kHome = 56;
inline constexpr int kRetired = 57;

inline constexpr std::array<std::string_view, kSeatCount> kColorNames{"Green", "Red", "Blue",
                                                                      "Yellow"};

std::string_view name(Ruleset ruleset);
std::string_view name(Difficulty difficulty);
std::optional<Ruleset> rulesetFromName(std::string_view text);
std::optional<Difficulty> difficultyFromName(std::string_view text);

// The absolute track cell (0..51) under a token of `seat` at `position`;
// empty for the yard, the home lane, home and retired. Inline: every search step asks it.
inline std::optional<int> sharedCell(int seat, int position) {
  if (position < 0 || position > kLastTrackPosition) return std::nullopt;
  return (position + 13 * seat) % kTrackCells;
}

// Cells where no token is captured and no block costs anything: the four start cells and the
// cell eight beyond each. Only the classic rules have them.
inline constexpr std::array<int, 8> kSafeCells{0, 8, 13, 21, 26, 34, 39, 47};

bool safeCell(Ruleset rules, int cell);

// Home (56) or retired home (57).
inline bool finished(int position) {
  return position > 55;
}

}  // namespace ludo
