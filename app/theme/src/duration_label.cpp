#include "theme/duration_label.h"

namespace ludo {

QString durationLabel(std::optional<std::int64_t> milliseconds) {
  if (!milliseconds || *milliseconds == 0) return QStringLiteral("\u2014");
  const std::int64_t ms = *milliseconds;
  // Each unit is truncated from the millisecond count on its own, so 59m 59.9s stays in minutes.
  const std::int64_t hours = ms / 3'600'000;
  const std::int64_t minutes = ms / 60'000;
  const std::int64_t seconds = ms / 1'000;
  if (hours < 1) {
    return QStringLiteral("%1m %2s").arg(minutes).arg(seconds % 60, 2, 10, QLatin1Char('0'));
  }
  return QStringLiteral("%1h %2m").arg(hours).arg(minutes % 60);
}

}  // namespace ludo
