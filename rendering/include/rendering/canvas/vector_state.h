#pragma once

namespace ludo::canvas {

// Qt 6.4's AVX2 fills (behind QImage::fill and solid fillRect) return with the upper halves of
// the vector registers still in use. Until something clears them, every SSE instruction after
// them (most of this library's arithmetic, and Qt's own outside its AVX2 paths) runs far slower on
// some processors: a yard drawn just after a QImage::fill took twice as long. The drawing entry
// points call this first; it clears them, and does nothing on a processor without AVX.
void settleVectorRegisters();

}  // namespace ludo::canvas
