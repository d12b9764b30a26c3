#pragma once

namespace ludo::engine {

// The effective DPI of a Windows monitor (an HMONITOR), or 96 when it cannot be read. Every
// engine answers the host's DPI query with it, so the frame is sized the same whichever
// engine is behind it.
unsigned int windowsMonitorDpi(void* monitor);

}  // namespace ludo::engine
