#pragma once

namespace ludo::host {

// Attaches to the console of the parent process; only when there is none and
// a debugger is present, opens a console of the program's own.
void AttachOrOpenConsole();

// Dispatches the thread's messages until the quit message arrives or the
// queue cannot be read (GetMessageW failing with -1 would otherwise spin forever).
void RunMessageLoop();

// Ends the process with `code` once the program has torn itself down, without the runtime's
// exit-time unloading of libraries. The game's state is saved by then; what that unloading
// would add is only risk: the C++ runtime's thread-local bookkeeping waits there for threads
// the system has already stopped, and so hung about every other exit of the game.
[[noreturn]] void EndProcess(int code);

}  // namespace ludo::host
