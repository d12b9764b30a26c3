/*
 * Turns a move into a comparable text key and into JSON.
 */
#include "ludo_core/move.h"

#include <algorithm>

namespace ludo {

// Sorting a copy makes spending order irrelevant: token 2 to 9 with rolls 6, 3 gives "2:9:3,6".
std::string Move::key() const {
  std::vector<int> sorted = rolls;
  std::sort(sorted.begin(), sorted.end());
  std::string text = std::to_string(token) + ":" + std::to_string(to) + ":";
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(sorted[i]);
  }
  return text;
}

Json Move::toJson() const {
  Json json = Json::object();
  json["token"] = token;
  json["to"] = to;
  json["rolls"] = rolls;
  json["path"] = path;
  return json;
}

}  // namespace ludo
