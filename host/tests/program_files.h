#pragma once

#include <string>

namespace ludo::host::test_support {

// The built host program, which lies beside the test program.
std::wstring HostProgramPath();

}  // namespace ludo::host::test_support
