#include "rendering/canvas/release_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ludo::canvas {

void releaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace ludo::canvas
