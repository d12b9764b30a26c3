#pragma once

#include <functional>
#include <optional>

namespace ludo::testing {

// A mode a test binary starts in instead of running its tests, for a test that needs a second
// process (one killed mid-save, one holding a lock). A test file registers its own with a static
// `ChildMode`: `flag` is the first argument, the second one is handed to `run`.
struct ChildMode {
  ChildMode(const char* flag, std::function<int(const char* argument)> run);
};

// The exit code of the mode the arguments name, or none when they name no mode.
std::optional<int> runChildMode(int argc, char** argv);

}  // namespace ludo::testing
