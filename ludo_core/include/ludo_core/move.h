#pragma once

#include <string>
#include <vector>

#include "ludo_core/json.h"

namespace ludo {

// One legal move of one token of the seat to act.
struct Move {
  int token = 0;
  int to = 0;
  std::vector<int> rolls;  // dice spent, in the order used (block payments follow their step)
  std::vector<int> path;   // start position, then every position entered

  // "token:to:rolls ascending joined by commas"; equal keys are the same move.
  std::string key() const;
  Json toJson() const;

  friend bool operator==(const Move&, const Move&) = default;
};

}  // namespace ludo
