#pragma once

#include <functional>

namespace ludo::canvas {

// Runs a paint into an image of our own on a thread of Qt's global pool and waits for it, or runs
// it here when this thread is already one of the pool's or the pool has no thread free.
//
// Qt's raster engine hands every fill of more than about a hundred spans to that pool, unless
// it already runs there; for a picture drawn once (a cache filled at a new size) the hand-offs
// cost more than the fills themselves. The paint must touch only its own painter and image.
void renderOnPool(const std::function<void()>& paint);

}  // namespace ludo::canvas
