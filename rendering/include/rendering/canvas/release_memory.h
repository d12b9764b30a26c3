#pragma once

namespace ludo::canvas {

// Hands memory freed inside the process back to the system where the allocator keeps it
// (glibc keeps freed pages of its heaps and of each thread's arena); nothing elsewhere. Costs a
// walk of the heaps: call it when the picture is at rest, not every frame.
void releaseFreedMemory();

// The same, on a pool thread, once nothing has asked again for a moment. Pictures of a size or
// a state no longer shown are let go by more than one item, and some of them a while after the
// last step of a resize (the backdrop's, the board's stand-in): each asks here when it lets a
// large one go, and the memory is handed back once after the last. Any thread may ask.
void releaseFreedMemoryAtRest();

// Whether a release at rest is waiting for its moment (asked on the application's thread), and
// how many have run: for tests.
bool releaseAtRestPending();
int releasesAtRest();

}  // namespace ludo::canvas
