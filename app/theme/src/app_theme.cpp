/*
 * Fills theme values with fixed colours, sizes and radii. The dark theme is built from scratch on
 * each call; the glass theme starts from that result and replaces some of it, so a change to the
 * dark app bar, field or card values shows in both. Nothing is cached or shared here, so a caller
 * may alter the value it gets.
 */
#include "theme/app_theme.h"

#include "theme/color_mix.h"

namespace ludo {

QString AppTheme::displayFamily() {
  return QStringLiteral("KidsMagazine");
}

ThemeData AppTheme::darkTheme() {
  ThemeData t;
  t.dark = true;
  t.fontFamily = displayFamily();
  t.pageBackground = argb(0xFF0A1628);
  t.primary = argb(0xFFFFB800);
  t.colorScheme = ColorScheme{
      .primary = argb(0xFFFFB800),
      .onPrimary = Qt::black,
      .secondary = argb(0xFFFFB800),
      .onSecondary = Qt::black,
      .error = argb(0xFFE74C3C),
      .onError = Qt::black,
      .surface = argb(0xFF132039),
      .onSurface = Qt::white,
      .background = argb(0xFF121212),
      .onBackground = Qt::white,
  };

  t.appBarBackground = Qt::transparent;
  t.appBarElevation = 0;
  t.appBarCenterTitle = true;
  t.appBarTitleColor = Qt::white;
  t.appBarTitleSize = 20;
  t.appBarTitleWeight = 700;
  t.appBarTitleLetterSpacing = 1;

  t.raisedButtonRadius = 12;

  t.fieldFill = argb(0xFF132039);
  t.fieldPadding = 16;
  t.fieldHintColor = argb(0xFF607D8B);
  t.fieldHintSize = 14;
  t.fieldRadius = 12;
  t.fieldEnabledBorder = argb(0xFF1A2D4A);
  t.fieldEnabledBorderWidth = 1;
  t.fieldFocusedBorder = argb(0xFFFFB800);
  t.fieldFocusedBorderWidth = 2;
  t.fieldErrorBorder = argb(0xFFE74C3C);
  t.fieldErrorBorderWidth = 1;

  t.cardColor = argb(0xFF1A2D4A);
  t.cardElevation = 0;
  t.cardRadius = 16;
  return t;
}

QList<BoxShadow> AppTheme::softShadow() {
  // The opacity becomes a whole alpha step: 0.15 * 255 = 38.25, which rounds to 38.
  return {BoxShadow{.color = withAlpha(Qt::black, 0.15), .offset = QPointF(0, 2), .blurRadius = 8}};
}

BorderSide AppTheme::goldBorder() {
  return BorderSide{.width = 1, .color = withAlpha(argb(0xFFFFB800), 0.3)};
}

QColor AppTheme::modalBarrier() {
  // Alpha is the leading byte: 0x8A is 138 of 255, a black about 54% opaque.
  return argb(0x8A000000);
}

ThemeData glassTheme() {
  // Whatever is not assigned below keeps its dark value, the top-level primary colour included.
  ThemeData t = AppTheme::darkTheme();
  t.pageBackground = argb(0xFF303478);
  // The whole scheme is replaced, so an entry left out here would not fall back to the dark one.
  t.colorScheme = ColorScheme{
      .primary = argb(0xFFF2CB48),
      .onPrimary = Qt::black,
      .secondary = argb(0xFF579C20),
      .onSecondary = Qt::black,
      .error = argb(0xFFCF6679),
      .onError = Qt::black,
      .surface = argb(0xFF424876),
      .onSurface = Qt::white,
      .background = argb(0xFF121212),
      .onBackground = Qt::white,
  };
  t.filledButtonRadius = 12;
  t.bottomSheetBackground = argb(0xFF424876);
  return t;
}

}  // namespace ludo
