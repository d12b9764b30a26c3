#pragma once

namespace ludo::host {

// Opens a console of the program's own and points standard output and error at it.
void OpenDebugConsole();

}  // namespace ludo::host
