/*
 * Asks Windows for a monitor's effective horizontal DPI and falls back to the default of 96 when
 * that yields nothing usable.
 */
#include <engine_common/monitor_dpi.h>

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellscalingapi.h>

namespace ludo::engine {

unsigned int windowsMonitorDpi(void* monitor) {
  UINT dpiX = 0;
  UINT dpiY = 0;
  if (monitor == nullptr ||
      FAILED(GetDpiForMonitor(static_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) ||
      dpiX == 0) {
    return USER_DEFAULT_SCREEN_DPI;
  }
  return dpiX;
}

}  // namespace ludo::engine
