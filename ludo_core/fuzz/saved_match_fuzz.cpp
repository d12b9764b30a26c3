// libFuzzer entry: the text of a saved match, as restore reads it at start-up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "saved_match_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ludo::exerciseSavedMatch(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
