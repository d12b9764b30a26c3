#include "ludo_core/board.h"

namespace ludo {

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

std::optional<Ruleset> rulesetFromName(std::string_view text) {
  if (text == "varnesian") return Ruleset::varnesian;
  if (text == "classic") return Ruleset::classic;
  return std::nullopt;
}

std::optional<Difficulty> difficultyFromName(std::string_view text) {
  if (text == "easy") return Difficulty::easy;
  if (text == "medium") return Difficulty::medium;
  if (text == "hard") return Difficulty::hard;
  return std::nullopt;
}

}  // namespace ludo
