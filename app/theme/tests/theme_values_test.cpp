/*
 * Pins the exact results of the theme's value helpers: duration labels, snack bar text, fit scale,
 * colour mixing, and the settings of the dark and glass themes. The tests share no state and need
 * no window, since each calls a helper and compares what it returns. Colours are compared as
 * 32-bit ARGB numbers, so a wrong alpha fails just as a wrong channel does.
 */
#include "theme/app_theme.h"
#include "theme/color_mix.h"
#include "theme/duration_label.h"
#include "theme/error_text.h"
#include "theme/fit_scale.h"

#include <gtest/gtest.h>

namespace ludo {
namespace {

TEST(DurationLabel, FormatsMinutesBelowAnHourAndHoursAbove) {
  struct Case {
    std::optional<std::int64_t> ms;
    const char* expected;
  };
  // Time is cut off, not rounded: 3'599'999 ms is still "59m 59s". From 3'600'000 ms on the
  // seconds are dropped, so 7'260'000 ms, or 121 minutes, gives "2h 1m". Hours do not turn into
  // days. Absent and 0 both give a dash, but 500 ms already counts as a time.
  const Case cases[] = {
      {std::nullopt, "\u2014"}, {0, "\u2014"},          {500, "0m 00s"},
      {999, "0m 00s"},          {60'000, "1m 00s"},     {61'000, "1m 01s"},
      {3'599'900, "59m 59s"},   {3'599'999, "59m 59s"}, {3'600'000, "1h 0m"},
      {5'400'000, "1h 30m"},    {7'260'000, "2h 1m"},   {25 * 3'600'000LL + 5 * 60'000, "25h 5m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(durationLabel(c.ms), QString::fromUtf8(c.expected))
        << (c.ms ? std::to_string(*c.ms) : "absent");
  }
}

TEST(SnackBarText, RemovesOnlyTheFirstBadStatePrefix) {
  EXPECT_EQ(snackBarText("Bad state: A roll is not allowed now."), "A roll is not allowed now.");
  EXPECT_EQ(snackBarText("Not enough seats."), "Not enough seats.");
  EXPECT_EQ(snackBarText("Bad state: Bad state: twice"), "Bad state: twice");
  // The prefix is removed where it first occurs, even in the middle of the text.
  EXPECT_EQ(snackBarText("Error: Bad state: inner"), "Error: inner");
  EXPECT_EQ(snackBarText(""), "");
}

TEST(FitScale, ShrinksOverflowUniformlyAndNeverEnlarges) {
  EXPECT_DOUBLE_EQ(fitScale({100, 50}, {400, 300}), 1.0);
  EXPECT_DOUBLE_EQ(fitScale({400, 600}, {400, 300}), 0.5);
  EXPECT_DOUBLE_EQ(fitScale({800, 300}, {400, 300}), 0.5);
  // The smaller ratio wins: 400/800 is 0.5 and 300/900 is a third, so a third makes both sides
  // fit.
  EXPECT_DOUBLE_EQ(fitScale({800, 900}, {400, 300}), 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(fitScale({400, 300}, {0, 0}), 0.0);
}

TEST(ColorMix, InterpolatesEveryChannelAlphaIncluded) {
  const QColor blue = argb(0xFF2269CB);
  EXPECT_EQ(mixed(blue, Qt::white, 0.0).rgba(), 0xFF2269CBu);
  EXPECT_EQ(mixed(blue, Qt::white, 1.0).rgba(), 0xFFFFFFFFu);
  // 0x22 + (0xFF − 0x22) × 0.4 = 122.4 → 0x7A; 0x69 → 0xA5; 0xCB → 223.8 → 0xE0.
  EXPECT_EQ(mixed(blue, Qt::white, 0.4).rgba(), 0xFF7AA5E0u);
  // Towards black 0.4 of each channel remains: 34 gives 13.6, so 0x0E; 105 gives 42, 0x2A; 203
  // gives 81.2, 0x51.
  EXPECT_EQ(mixed(blue, Qt::black, 0.6).rgba(), 0xFF0E2A51u);
  // Half of 255 is 127.5, which rounds up to 128.
  EXPECT_EQ(mixed(argb(0x00000000), argb(0xFF000000), 0.5).alpha(), 128);
  EXPECT_EQ(withAlpha(argb(0xFFFFB800), 0.3).rgba(), 0x4DFFB800u);
}

TEST(Themes, GlassReplacesOnlyItsOwnSettings) {
  const ThemeData dark = AppTheme::darkTheme();
  const ThemeData glass = glassTheme();
  EXPECT_EQ(dark.fontFamily, "KidsMagazine");
  EXPECT_EQ(dark.pageBackground.rgba(), 0xFF0A1628u);
  EXPECT_EQ(glass.pageBackground.rgba(), 0xFF303478u);
  EXPECT_EQ(dark.colorScheme.primary.rgba(), 0xFFFFB800u);
  // The colour scheme's primary and the theme's own `primary` are separate settings: glass changes
  // this one and keeps the other.
  EXPECT_EQ(glass.colorScheme.primary.rgba(), 0xFFF2CB48u);
  EXPECT_EQ(glass.colorScheme.secondary.rgba(), 0xFF579C20u);
  EXPECT_EQ(glass.colorScheme.error.rgba(), 0xFFCF6679u);
  EXPECT_EQ(glass.colorScheme.surface.rgba(), 0xFF424876u);
  EXPECT_FALSE(dark.filledButtonRadius.has_value());
  EXPECT_EQ(glass.filledButtonRadius, 12);
  EXPECT_FALSE(dark.bottomSheetBackground.has_value());
  EXPECT_EQ(glass.bottomSheetBackground->rgba(), 0xFF424876u);
  // Left as in the dark theme.
  EXPECT_EQ(glass.primary.rgba(), 0xFFFFB800u);
  EXPECT_EQ(glass.fontFamily, dark.fontFamily);
  EXPECT_EQ(glass.cardColor.rgba(), 0xFF1A2D4Au);
  EXPECT_EQ(glass.fieldFocusedBorder.rgba(), 0xFFFFB800u);
  EXPECT_EQ(glass.appBarTitleSize, 20);
}

TEST(Decoration, SoftShadowAndGoldBorder) {
  const QList<BoxShadow> soft = AppTheme::softShadow();
  ASSERT_EQ(soft.size(), 1);
  // Alpha 0x26 is 38 of 255, about 15% black.
  EXPECT_EQ(soft[0].color.rgba(), 0x26000000u);
  EXPECT_EQ(soft[0].offset, QPointF(0, 2));
  EXPECT_EQ(soft[0].blurRadius, 8);
  EXPECT_EQ(AppTheme::goldBorder().width, 1);
  EXPECT_EQ(AppTheme::goldBorder().color.rgba(), 0x4DFFB800u);
}

}  // namespace
}  // namespace ludo
