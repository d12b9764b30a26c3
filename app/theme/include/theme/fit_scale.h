#pragma once

#include <QSizeF>

namespace ludo {

// The uniform scale that fits `content` inside `box`: below 1 when it overflows, never above 1.
double fitScale(const QSizeF& content, const QSizeF& box);

}  // namespace ludo
