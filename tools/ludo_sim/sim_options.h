#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ludo_core/board.h"

namespace ludo {

// What ludo-sim plays, read from its command line.
struct SimOptions {
  int matches = 5;
  std::optional<std::uint64_t> seed{};  // none: a fresh one, printed so the run can be replayed
  Ruleset rules = Ruleset::varnesian;
  int seats = 4;
  Difficulty difficulty = Difficulty::medium;
  bool help = false;

  // Throws std::invalid_argument with a message for the player on a bad flag.
  static SimOptions parse(const std::vector<std::string>& arguments);
  static std::string usage();
};

}  // namespace ludo
