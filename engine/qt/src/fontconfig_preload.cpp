#include "fontconfig_preload.h"

#ifdef LUDO_WITH_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontconfigPreload::~FontconfigPreload() {
  wait();
}

void FontconfigPreload::start() {
#ifdef LUDO_WITH_FONTCONFIG
  if (_thread.joinable()) return;
  // fontconfig makes its configuration once per process, thread-safely; whoever asks later
  // finds it made.
  _thread = std::thread([] { FcInit(); });
#endif
}

void FontconfigPreload::wait() {
  if (_thread.joinable()) _thread.join();
}
