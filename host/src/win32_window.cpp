#include "win32_window.h"

#include <dwmapi.h>
#include <engine/engine_api.h>

#include "../resources/resource.h"
#include "frame_placement.h"
#include "system_calls.h"
#include "title_bar_theme.h"
#include "window_class_registry.h"

namespace ludo::host {

namespace {

constexpr wchar_t kWindowClassName[] = L"LUDO_QUENZY_WINDOW";
// Older SDK headers lack the name; the value is fixed by Windows.
constexpr DWORD kImmersiveDarkMode = 20;
constexpr LONG kMinimumTrackWidth = 360;
constexpr LONG kMinimumTrackHeight = 480;

void RegisterWindowClassOnce() {
  WindowClassRegistry& registry = WindowClassRegistry::Instance();
  if (registry.registered) return;
  WNDCLASSW windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = &Win32Window::WindowProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kWindowClassName;
  RegisterClassW(&windowClass);
  registry.registered = true;
}

// Scales the frame and title bar with DPI where Windows offers it; absent
// before Windows 10 and a stub under Wine, neither of which matters.
void EnableFrameDpiScaling(HWND window) {
  HMODULE user32 = LoadLibraryA("User32.dll");
  if (user32 == nullptr) return;
  using EnableNonClientDpiScalingProc = BOOL(WINAPI*)(HWND);
  auto enable = reinterpret_cast<EnableNonClientDpiScalingProc>(
      reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable != nullptr) enable(window);
  FreeLibrary(user32);
}

}  // namespace

Win32Window::Win32Window() {
  ++openWindowCount;
}

Win32Window::~Win32Window() {
  --openWindowCount;
  TearDown();
}

bool Win32Window::Open(const std::wstring& title, POINT origin, SIZE size) {
  TearDown();
  RegisterWindowClassOnce();

  // The origin only picks the monitor; the frame is centred on its work area.
  HMONITOR monitor = MonitorFromPoint(origin, MONITOR_DEFAULTTONEAREST);
  const double scale = LudoEngineGetDpiForMonitor(monitor) / 96.0;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  const FramePlacement placement = PlaceFrame(size.cx, size.cy, scale, info.rcWork);

  HWND window = CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                                placement.x, placement.y, placement.width, placement.height,
                                nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (window == nullptr) return false;
  ApplySystemTheme(window);
  return OnWindowCreated();
}

void Win32Window::TearDown() {
  OnWindowDestroyed();
  // The hook may have destroyed the content (the engine's view goes with the
  // engine); its stale handle must not be moved or focused while the frame goes.
  if (_contentHandle != nullptr && !IsWindow(_contentHandle)) _contentHandle = nullptr;
  if (_frameHandle != nullptr) {
    // Cleared only afterwards: the messages the destruction sends before
    // WM_DESTROY still belong to this frame. WM_DESTROY clears the field
    // itself, so the tear-down it runs does not destroy the frame again.
    DestroyWindow(_frameHandle);
    _frameHandle = nullptr;
  }
  if (openWindowCount == 0) {
    UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr));
    WindowClassRegistry::Instance().registered = false;
  }
}

RECT Win32Window::ClientRect() const {
  RECT rect{};
  GetClientRect(_frameHandle, &rect);
  return rect;
}

void Win32Window::AttachContent(HWND child) {
  _contentHandle = child;
  SetParent(child, _frameHandle);
  const RECT client = ClientRect();
  MoveWindow(child, client.left, client.top, client.right - client.left, client.bottom - client.top,
             TRUE);
  SetFocus(child);
}

bool Win32Window::ShowNormal() {
  return ShowWindow(_frameHandle, SW_SHOWNORMAL) != 0;
}

void Win32Window::ApplySystemTheme(HWND window) {
  const TitleBarTheme theme = TitleBarThemeFromSettings();
  if (theme == TitleBarTheme::kUnchanged) return;
  const BOOL dark = theme == TitleBarTheme::kDark ? TRUE : FALSE;
  Calls().setWindowAttribute(window, kImmersiveDarkMode, &dark, sizeof dark);
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<Win32Window*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    EnableFrameDpiScaling(window);
    self->_frameHandle = window;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr) return self->HandleMessage(window, message, wparam, lparam);
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY:
      _frameHandle = nullptr;
      TearDown();
      if (_exitOnClose) PostQuitMessage(0);
      return 0;
    case WM_SIZE:
      if (_contentHandle != nullptr) {
        const RECT client = ClientRect();
        MoveWindow(_contentHandle, client.left, client.top, client.right - client.left,
                   client.bottom - client.top, TRUE);
      }
      return 0;
    case WM_ACTIVATE:
      if (_contentHandle != nullptr) SetFocus(_contentHandle);
      return 0;
    case WM_GETMINMAXINFO: {
      // Physical pixels, deliberately not scaled: the app lays itself out to fit.
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      info->ptMinTrackSize.x = kMinimumTrackWidth;
      info->ptMinTrackSize.y = kMinimumTrackHeight;
      return 0;
    }
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      ApplySystemTheme(window);
      return 0;
    default:
      // The window handed in, not the frame field: the latter is already
      // cleared for the messages that follow WM_DESTROY.
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

bool Win32Window::OnWindowCreated() {
  return true;
}

void Win32Window::OnWindowDestroyed() {}

}  // namespace ludo::host
