#pragma once

#include <QColor>

#include "rendering/argb.h"

namespace ludo {

// Channel-wise linear interpolation c + (x − c) × p, alpha included.
QColor mixed(const QColor& c, const QColor& x, double p);

// `c` with its alpha replaced by `alpha` (0 to 1).
QColor withAlpha(const QColor& c, double alpha);

}  // namespace ludo
