#pragma once

namespace ludo {

// The four loading dots of the splash. Each dot lifts and glows once per cycle, one dot every
// quarter cycle, running from the right-hand dot to the left-hand one.
class SplashDots {
 public:
  static constexpr int kCount = 4;
  static constexpr double kDiameter = 11;
  static constexpr double kSideMargin = 5;
  static constexpr double kMaxLift = 8;
  static constexpr double kGlowOpacity = 0.4;

  struct Pose {
    double lift;        // upward, in logical pixels
    double blurRadius;  // of the glow in the dot's own colour
  };

  // Dot `index` at animation value `t` (any real; one cycle per unit).
  static Pose pose(double t, int index);
};

}  // namespace ludo
