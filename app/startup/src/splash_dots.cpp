#include "startup/splash_dots.h"

#include <cmath>

namespace ludo {

SplashDots::Pose SplashDots::pose(double t, int index) {
  double phase = std::fmod(t + 0.25 * index, 1.0);
  if (phase < 0) phase += 1.0;
  // 1 at the start and end of a cycle (resting), 0 half-way (highest).
  const double rest = std::abs(2 * phase - 1);
  return {kMaxLift * (1 - rest), kMaxLift * (1 - rest)};
}

}  // namespace ludo
