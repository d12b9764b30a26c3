#pragma once

#include <QEasingCurve>

namespace ludo {

// The animation curves of the views, as cubic Béziers from (0, 0) to (1, 1).
QEasingCurve easeInOut();     // control points (0.42, 0) and (0.58, 1)
QEasingCurve easeOut();       // control points (0, 0) and (0.58, 1)
QEasingCurve easeOutCubic();  // 1 - (1 - t)^3

}  // namespace ludo
