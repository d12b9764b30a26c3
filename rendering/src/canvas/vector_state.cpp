#include "rendering/canvas/vector_state.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>

namespace ludo::canvas {

namespace {

// Only this function is built for AVX: it runs only where the processor and the system have it.
__attribute__((target("avx"))) void zeroUpperHalves() {
  _mm256_zeroupper();
}

bool hasAvx() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return has;
}

}  // namespace

void settleVectorRegisters() {
  if (hasAvx()) zeroUpperHalves();
}

}  // namespace ludo::canvas

#else

namespace ludo::canvas {

void settleVectorRegisters() {}

}  // namespace ludo::canvas

#endif
