#pragma once

#include <QColor>

namespace ludo {

// A colour written 0xAARRGGBB (QColor's own integer constructor drops the alpha).
inline QColor argb(unsigned int value) {
  return QColor::fromRgba(value);
}

// Channel-wise linear interpolation c + (x − c) × p, alpha included.
QColor mixed(const QColor& c, const QColor& x, double p);

// `c` with its alpha replaced by `alpha` (0 to 1).
QColor withAlpha(const QColor& c, double alpha);

}  // namespace ludo
