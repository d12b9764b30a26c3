/*
 * Cuts the first "Bad state: " out of an error text, wherever it stands, and leaves other texts
 * unchanged.
 */
#include "theme/error_text.h"

namespace ludo {

QString snackBarText(const QString& errorText) {
  static const QString prefix = QStringLiteral("Bad state: ");
  QString text = errorText;
  const qsizetype at = text.indexOf(prefix);
  if (at >= 0) text.remove(at, prefix.size());
  return text;
}

}  // namespace ludo
