/*
 * Checks JSON values before the engine uses them, turning a missing key, wrong type or
 * out-of-range number into a DocumentError that names the place. Lookups go through the object
 * given to the constructor, while the static conversions work on a single value and take its place
 * only for the error text. Integer reads all pass through toInt64, and the narrower ones add their
 * own bounds afterwards.
 */
#include "document_reader.h"

#include <limits>

#include "ludo_core/errors.h"

namespace ludo {

std::string DocumentReader::Where::text() const {
  // A negative index means that level is not used: {"tokens", 2, 1} gives tokens[2][1], and
  // {"turn"} gives just turn.
  std::string text = key;
  if (index >= 0) text += "[" + std::to_string(index) + "]";
  if (inner >= 0) text += "[" + std::to_string(inner) + "]";
  return text;
}

// Keeps a reference, not a copy, so the JSON object must outlive the reader.
DocumentReader::DocumentReader(const Json& json) : _json(json) {
  if (!json.is_object()) throw DocumentError("Expected a JSON object");
}

const Json* DocumentReader::find(const char* key) const {
  const auto it = _json.find(key);
  if (it == _json.end() || it->is_null()) return nullptr;
  return &*it;
}

const Json& DocumentReader::require(const char* key) const {
  const auto it = _json.find(key);
  if (it == _json.end()) fail({key}, "is missing");
  if (it->is_null()) fail({key}, "must not be null");
  return *it;
}

std::int64_t DocumentReader::toInt64(const Json& value, const Where& where) {
  if (value.is_number_unsigned()) {
    // An unsigned value above the signed range would wrap on conversion.
    if (value.get<std::uint64_t>() >
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      fail(where, "is out of range");
    }
    return static_cast<std::int64_t>(value.get<std::uint64_t>());
  }
  // Fractional numbers are refused even when whole, so 3.0 is not accepted as 3.
  if (!value.is_number_integer()) fail(where, "must be an integer");
  return value.get<std::int64_t>();
}

int DocumentReader::toInt(const Json& value, const Where& where) {
  // Read at full width first, so a value beyond int is reported instead of being cut down by the
  // cast.
  const std::int64_t wide = toInt64(value, where);
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
    fail(where, "is out of range");
  }
  return static_cast<int>(wide);
}

int DocumentReader::toIntInRange(const Json& value, const Where& where, int low, int high) {
  return static_cast<int>(toInt64InRange(value, where, low, high));
}

std::int64_t DocumentReader::toInt64InRange(const Json& value, const Where& where, std::int64_t low,
                                            std::int64_t high) {
  const std::int64_t number = toInt64(value, where);
  if (number < low || number > high) {
    fail(where, "must be from " + std::to_string(low) + " to " + std::to_string(high) + ", not " +
                    std::to_string(number));
  }
  return number;
}

bool DocumentReader::toBool(const Json& value, const Where& where) {
  if (!value.is_boolean()) fail(where, "must be a boolean");
  return value.get<bool>();
}

// The result refers into `value` and is valid only while that stays alive and unchanged.
const std::string& DocumentReader::toString(const Json& value, const Where& where) {
  if (!value.is_string()) fail(where, "must be a string");
  return value.get_ref<const std::string&>();
}

const Json& DocumentReader::toList(const Json& value, const Where& where,
                                   std::optional<std::size_t> length) {
  if (!value.is_array()) fail(where, "must be a list");
  if (length && value.size() != *length) {
    fail(where,
         "must have " + std::to_string(*length) + " entries, not " + std::to_string(value.size()));
  }
  return value;
}

void DocumentReader::fail(const Where& where, const std::string& problem) {
  throw DocumentError("\"" + where.text() + "\" " + problem);
}

}  // namespace ludo
