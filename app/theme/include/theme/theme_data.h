/*
 * Gathers a theme's settings into one plain value that C++ fills field by field and QML reads
 * through constant properties. The colour scheme is nested by value, so copying a theme copies its
 * colours too. Two settings are optional and reach QML through QVariant getters, while the others
 * are exposed directly as members. No property has a change signal, so finish filling a theme
 * before handing it to QML.
 */
#pragma once

#include "theme/color_scheme.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>

#include <QtQml/qqmlregistration.h>
#include <optional>

namespace ludo {

// Everything a theme decides for the whole app: colours, radii and the text styles of the bars
// and fields. Optional settings read as null in QML when the theme leaves them to the toolkit.
struct ThemeData {
  // Q_GADGET leaves the access level private, so the fields need the `public:` label after the
  // properties.
  Q_GADGET
  QML_VALUE_TYPE(themeData)
  Q_PROPERTY(bool dark MEMBER dark CONSTANT)
  Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT)
  Q_PROPERTY(QColor pageBackground MEMBER pageBackground CONSTANT)
  Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
  Q_PROPERTY(ludo::ColorScheme colorScheme MEMBER colorScheme CONSTANT)

  Q_PROPERTY(QColor appBarBackground MEMBER appBarBackground CONSTANT)
  Q_PROPERTY(double appBarElevation MEMBER appBarElevation CONSTANT)
  Q_PROPERTY(bool appBarCenterTitle MEMBER appBarCenterTitle CONSTANT)
  Q_PROPERTY(QColor appBarTitleColor MEMBER appBarTitleColor CONSTANT)
  Q_PROPERTY(double appBarTitleSize MEMBER appBarTitleSize CONSTANT)
  Q_PROPERTY(int appBarTitleWeight MEMBER appBarTitleWeight CONSTANT)
  Q_PROPERTY(double appBarTitleLetterSpacing MEMBER appBarTitleLetterSpacing CONSTANT)

  Q_PROPERTY(double raisedButtonRadius MEMBER raisedButtonRadius CONSTANT)
  Q_PROPERTY(QVariant filledButtonRadius READ filledButtonRadiusValue CONSTANT)

  Q_PROPERTY(QColor fieldFill MEMBER fieldFill CONSTANT)
  Q_PROPERTY(double fieldPadding MEMBER fieldPadding CONSTANT)
  Q_PROPERTY(QColor fieldHintColor MEMBER fieldHintColor CONSTANT)
  Q_PROPERTY(double fieldHintSize MEMBER fieldHintSize CONSTANT)
  Q_PROPERTY(double fieldRadius MEMBER fieldRadius CONSTANT)
  Q_PROPERTY(QColor fieldEnabledBorder MEMBER fieldEnabledBorder CONSTANT)
  Q_PROPERTY(double fieldEnabledBorderWidth MEMBER fieldEnabledBorderWidth CONSTANT)
  Q_PROPERTY(QColor fieldFocusedBorder MEMBER fieldFocusedBorder CONSTANT)
  Q_PROPERTY(double fieldFocusedBorderWidth MEMBER fieldFocusedBorderWidth CONSTANT)
  Q_PROPERTY(QColor fieldErrorBorder MEMBER fieldErrorBorder CONSTANT)
  Q_PROPERTY(double fieldErrorBorderWidth MEMBER fieldErrorBorderWidth CONSTANT)

  Q_PROPERTY(QColor cardColor MEMBER cardColor CONSTANT)
  Q_PROPERTY(double cardElevation MEMBER cardElevation CONSTANT)
  Q_PROPERTY(double cardRadius MEMBER cardRadius CONSTANT)

  Q_PROPERTY(QVariant bottomSheetBackground READ bottomSheetBackgroundValue CONSTANT)

 public:
  bool dark = true;
  QString fontFamily;
  QColor pageBackground;
  QColor primary;
  // Separate from `primary` above: setting one leaves the other as it was.
  ColorScheme colorScheme;

  QColor appBarBackground;
  double appBarElevation = 0;
  bool appBarCenterTitle = true;
  QColor appBarTitleColor;
  double appBarTitleSize = 0;
  // On QFont's weight scale, where 400 is Normal and 700 is Bold.
  int appBarTitleWeight = 400;
  double appBarTitleLetterSpacing = 0;

  double raisedButtonRadius = 0;
  // Empty differs from 0: empty leaves the radius to the toolkit, while 0 is a real radius that
  // gives square corners.
  std::optional<double> filledButtonRadius;

  QColor fieldFill;
  double fieldPadding = 0;
  QColor fieldHintColor;
  double fieldHintSize = 0;
  double fieldRadius = 0;
  QColor fieldEnabledBorder;
  double fieldEnabledBorderWidth = 0;
  // The enabled, focused and error borders hold independent pairs of colour and width; with an
  // enabled width of 1, an unset focused width is still 0.
  QColor fieldFocusedBorder;
  double fieldFocusedBorderWidth = 0;
  QColor fieldErrorBorder;
  double fieldErrorBorderWidth = 0;

  QColor cardColor;
  double cardElevation = 0;
  double cardRadius = 0;

  // An invalid QColor stored here still counts as a value; only an empty optional means unset.
  std::optional<QColor> bottomSheetBackground;

  QVariant filledButtonRadiusValue() const;
  QVariant bottomSheetBackgroundValue() const;
};

}  // namespace ludo
