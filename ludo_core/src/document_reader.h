#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ludo_core/json.h"

namespace ludo {

// Typed reads from one JSON object. Every failure is a DocumentError whose message names the
// key, so a broken save says what is wrong with it.
class DocumentReader {
 public:
  // A key, or an entry of a list under it ("tokens[2][1]"). The text is built only on failure:
  // reads succeed far more often than they fail.
  struct Where {
    const char* key;
    int index = -1;
    int inner = -1;
    std::string text() const;
  };

  explicit DocumentReader(const Json& json);

  // Null when the key is absent or null.
  const Json* find(const char* key) const;
  const Json& require(const char* key) const;

  static int toInt(const Json& value, const Where& where);
  static std::int64_t toInt64(const Json& value, const Where& where);
  static bool toBool(const Json& value, const Where& where);
  static const std::string& toString(const Json& value, const Where& where);
  // A list, of exactly `length` entries when one is given.
  static const Json& toList(const Json& value, const Where& where,
                            std::optional<std::size_t> length = std::nullopt);
  static int toIntInRange(const Json& value, const Where& where, int low, int high);
  static std::int64_t toInt64InRange(const Json& value, const Where& where, std::int64_t low,
                                     std::int64_t high);

  [[noreturn]] static void fail(const Where& where, const std::string& problem);

 private:
  const Json& _json;
};

}  // namespace ludo
