#include <cerrno>
#include <system_error>

#include "ludo_core/ludo_engine.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, whose types it uses.
#include <bcrypt.h>
#else
#include <sys/random.h>
#endif

namespace ludo {

namespace {

unsigned char secureByte() {
  unsigned char byte = 0;
#ifdef _WIN32
  if (BCryptGenRandom(nullptr, &byte, 1, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
    throw std::system_error(std::make_error_code(std::errc::io_error), "BCryptGenRandom");
  }
#else
  while (getrandom(&byte, 1, 0) != 1) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "getrandom");
  }
#endif
  return byte;
}

}  // namespace

int LudoEngine::rollSecure() {
  // 252 is the largest multiple of 6 below 256: bytes above it would favour the low faces.
  for (;;) {
    const unsigned char byte = secureByte();
    if (byte < 252) return byte % 6 + 1;
  }
}

}  // namespace ludo
