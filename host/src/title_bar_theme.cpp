/*
 * Reads a per-user DWORD from the registry and turns it into a theme. A failed read, such as a
 * missing value or one of another type, gives kUnchanged.
 */
#include "title_bar_theme.h"

#include <windows.h>

namespace ludo::host {

TitleBarTheme TitleBarThemeFromSettings() {
  DWORD lightTheme = 0;
  DWORD size = sizeof lightTheme;
  const LSTATUS status = RegGetValueW(
      HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
      L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &lightTheme, &size);
  if (status != ERROR_SUCCESS) return TitleBarTheme::kUnchanged;
  return lightTheme == 0 ? TitleBarTheme::kDark : TitleBarTheme::kLight;
}

}  // namespace ludo::host
