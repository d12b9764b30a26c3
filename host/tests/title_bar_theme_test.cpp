/*
 * Sets the current user's AppsUseLightTheme value to each case in turn and checks which title bar
 * theme is derived from it. ScopedRegistryValue surrounds each change, so the user's own setting
 * returns afterwards.
 */
#include "title_bar_theme.h"

#include <gtest/gtest.h>

#include <optional>

#include "scoped_registry_value.h"

namespace ludo::host {
namespace {

constexpr wchar_t kPersonalize[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

struct ThemeCase {
  const char* name;
  // Empty means the value is removed for the test, which differs from 0.
  std::optional<DWORD> appsUseLightTheme;
  TitleBarTheme expected;
};

class TitleBarThemeTest : public ::testing::TestWithParam<ThemeCase> {};

// Wine accepts the dark-mode attribute but draws nothing differently, so the
// decision taken from the setting is what can be checked here.
TEST_P(TitleBarThemeTest, FollowsAppsUseLightTheme) {
  test_support::ScopedRegistryValue setting(kPersonalize, L"AppsUseLightTheme",
                                            GetParam().appsUseLightTheme);
  EXPECT_EQ(TitleBarThemeFromSettings(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TitleBarThemeTest,
    ::testing::Values(ThemeCase{"DarkApps", 0, TitleBarTheme::kDark},
                      ThemeCase{"LightApps", 1, TitleBarTheme::kLight},
                      ThemeCase{"AnyOtherValueIsLight", 2, TitleBarTheme::kLight},
                      ThemeCase{"AbsentLeavesTheDefault", std::nullopt, TitleBarTheme::kUnchanged}),
    [](const ::testing::TestParamInfo<ThemeCase>& info) { return info.param.name; });

TEST(TitleBarTheme, ATextValueIsNotReadAsASetting) {
  // Clears the value first; its destructor later replaces the text written below.
  test_support::ScopedRegistryValue restore(kPersonalize, L"AppsUseLightTheme", std::nullopt);
  // Read as a number this would mean dark, so kUnchanged shows that the registry type counts, not
  // just the content.
  const wchar_t text[] = L"0";
  // The size is in bytes and includes the terminating null, as REG_SZ data should.
  RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", REG_SZ, text, sizeof text);
  EXPECT_EQ(TitleBarThemeFromSettings(), TitleBarTheme::kUnchanged);
}

}  // namespace
}  // namespace ludo::host
