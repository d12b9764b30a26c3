#pragma once

#include <nlohmann/json.hpp>

namespace ludo {

// Documents keep their keys in insertion order.
using Json = nlohmann::ordered_json;

}  // namespace ludo
