/*
 * Turns the ruleset and difficulty enums into their stored names and back, and tells on which
 * track cells the rules protect tokens.
 */
#include "ludo_core/board.h"

#include <algorithm>

namespace ludo {

// Anything that is not varnesian is written as classic.
std::string_view name(Ruleset ruleset) {
  return ruleset == Ruleset::varnesian ? "varnesian" : "classic";
}

std::string_view name(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::easy:
      return "easy";
    case Difficulty::medium:
      return "medium";
    case Difficulty::hard:
      return "hard";
  }
  return "medium";
}

bool safeCell(Ruleset rules, int cell) {
  return rules == Ruleset::classic &&
         std::find(kSafeCells.begin(), kSafeCells.end(), cell) != kSafeCells.end();
}

std::optional<Ruleset> rulesetFromName(std::string_view text) {
  if (text == "varnesian") return Ruleset::varnesian;
  if (text == "classic") return Ruleset::classic;
  // Matching is exact, so "Classic" gives an empty result and the caller decides how to refuse it.
  return std::nullopt;
}

std::optional<Difficulty> difficultyFromName(std::string_view text) {
  if (text == "easy") return Difficulty::easy;
  if (text == "medium") return Difficulty::medium;
  if (text == "hard") return Difficulty::hard;
  return std::nullopt;
}

}  // namespace ludo
