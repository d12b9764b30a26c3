#pragma once

#include <QColor>

namespace ludo {

// A colour written 0xAARRGGBB. QColor's own constructor from an integer reads 0xRRGGBB and makes
// the colour opaque, so a translucent constant would lose its alpha: every colour constant
// becomes a QColor here and nowhere else.
inline QColor argb(QRgb value) {
  return QColor::fromRgba(value);
}

}  // namespace ludo
