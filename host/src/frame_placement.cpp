#include "frame_placement.h"

#include <algorithm>

namespace ludo::host {

FramePlacement PlaceFrame(int logicalWidth, int logicalHeight, double scale, const RECT& workArea) {
  const int workWidth = workArea.right - workArea.left;
  const int workHeight = workArea.bottom - workArea.top;
  // The casts cut towards zero, as the frame must never grow past the scaled size.
  const int width = std::min(static_cast<int>(logicalWidth * scale), workWidth - 32);
  const int height = std::min(static_cast<int>(logicalHeight * scale), workHeight - 32);
  return FramePlacement{workArea.left + (workWidth - width) / 2,
                        workArea.top + (workHeight - height) / 2, width, height};
}

}  // namespace ludo::host
