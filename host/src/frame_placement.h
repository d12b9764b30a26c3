#pragma once

#include <windows.h>

namespace ludo::host {

// Where a top-level frame goes: x, y, width and height in physical pixels.
struct FramePlacement {
  int x;
  int y;
  int width;
  int height;
};

// Scales a logical size, keeps it 32 pixels inside the work area and centres
// it there (integer halves, remainder dropped).
FramePlacement PlaceFrame(int logicalWidth, int logicalHeight, double scale, const RECT& workArea);

}  // namespace ludo::host
