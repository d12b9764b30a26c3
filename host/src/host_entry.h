#pragma once

namespace ludo::host {

// Attaches to the console of the parent process; only when there is none and
// a debugger is present, opens a console of the program's own.
void AttachOrOpenConsole();

// Dispatches the thread's messages until the quit message arrives or the
// queue cannot be read (GetMessageW failing with -1 would otherwise spin forever).
void RunMessageLoop();

}  // namespace ludo::host
