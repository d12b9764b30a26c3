/*
 * Blends two colours channel by channel, alpha included, and sets a colour's opacity, converting
 * to RGB first.
 */
#include "theme/color_mix.h"

#include <algorithm>
#include <cmath>

namespace ludo {

namespace {

int lerpChannel(int from, int to, double p) {
  // The clamp allows p outside 0 to 1: from 200 to 255 at 1.5 gives 282.5, rounded to 283 and held
  // at 255.
  return std::clamp(static_cast<int>(std::lround(from + (to - from) * p)), 0, 255);
}

}  // namespace

QColor mixed(const QColor& c, const QColor& x, double p) {
  const QColor a = c.toRgb();
  const QColor b = x.toRgb();
  return QColor(lerpChannel(a.red(), b.red(), p), lerpChannel(a.green(), b.green(), p),
                lerpChannel(a.blue(), b.blue(), p), lerpChannel(a.alpha(), b.alpha(), p));
}

QColor withAlpha(const QColor& c, double alpha) {
  QColor out = c.toRgb();
  out.setAlpha(std::clamp(static_cast<int>(std::lround(alpha * 255.0)), 0, 255));
  return out;
}

}  // namespace ludo
