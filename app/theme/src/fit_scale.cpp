/*
 * Finds the factor, never above 1, that shrinks content to fit a box on both axes: 200 by 100 in
 * 100 by 80 gives 0.5. A negative box side counts as 0.
 */
#include "theme/fit_scale.h"

#include <algorithm>

namespace ludo {

double fitScale(const QSizeF& content, const QSizeF& box) {
  double scale = 1.0;
  if (content.width() > box.width() && content.width() > 0)
    scale = std::min(scale, std::max(0.0, box.width()) / content.width());
  if (content.height() > box.height() && content.height() > 0)
    scale = std::min(scale, std::max(0.0, box.height()) / content.height());
  return scale;
}

}  // namespace ludo
