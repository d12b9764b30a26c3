/*
 * Hands QML the theme's optional values, an unset one becoming an invalid QVariant instead of a
 * default.
 */
#include "theme/theme_data.h"

namespace ludo {

QVariant ThemeData::filledButtonRadiusValue() const {
  return filledButtonRadius ? QVariant(*filledButtonRadius) : QVariant();
}

QVariant ThemeData::bottomSheetBackgroundValue() const {
  return bottomSheetBackground ? QVariant(*bottomSheetBackground) : QVariant();
}

}  // namespace ludo
