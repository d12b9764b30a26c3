#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPaintDevice;

namespace ludo {

// c with its alpha replaced by a (0..1).
QColor withAlpha(QColor c, double a);

// Channel-wise linear interpolation from a (t = 0) to b (t = 1), alpha included.
QColor lerpColor(const QColor& a, const QColor& b, double t);

// A font whose em is `pixels` logical pixels on `device` (QFont only takes whole pixel sizes).
QFont pixelFont(const QString& family, double pixels, int weight, const QPaintDevice* device);

}  // namespace ludo
