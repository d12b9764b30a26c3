#include "child_mode.h"

#include <cstring>
#include <map>
#include <string>

namespace ludo::testing {

namespace {

// Built on first use: modes register during static initialisation, in no set order.
std::map<std::string, std::function<int(const char*)>>& modes() {
  static std::map<std::string, std::function<int(const char*)>> registered;
  return registered;
}

}  // namespace

ChildMode::ChildMode(const char* flag, std::function<int(const char* argument)> run) {
  modes()[flag] = std::move(run);
}

std::optional<int> runChildMode(int argc, char** argv) {
  if (argc != 3) return std::nullopt;
  const auto mode = modes().find(argv[1]);
  if (mode == modes().end()) return std::nullopt;
  return mode->second(argv[2]);
}

}  // namespace ludo::testing
