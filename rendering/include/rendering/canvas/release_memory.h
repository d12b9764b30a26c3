#pragma once

namespace ludo::canvas {

// Hands memory freed inside the process back to the system where the allocator keeps it
// (glibc keeps freed pages of its heaps and of each thread's arena); nothing elsewhere. Costs a
// walk of the heaps: call it when the picture is at rest, not every frame.
void releaseFreedMemory();

}  // namespace ludo::canvas
