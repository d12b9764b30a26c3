#include "win32_window.h"

#include <gtest/gtest.h>

#include "window_class_registry.h"

namespace ludo::host {
namespace {

constexpr wchar_t kClassName[] = L"LUDO_QUENZY_WINDOW";

// A bare window whose creation hook can be told to fail.
class ProbeWindow : public Win32Window {
 public:
  bool createSucceeds = true;
  int destroyedHooks = 0;

 protected:
  bool OnWindowCreated() override { return createSucceeds; }
  void OnWindowDestroyed() override { ++destroyedHooks; }
};

bool ClassRegistered() {
  WNDCLASSW info{};
  return GetClassInfoW(GetModuleHandleW(nullptr), kClassName, &info) != 0;
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

bool QuitPosted() {
  MSG message;
  bool quit = false;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) quit = true;
  }
  return quit;
}

TEST(Win32Window, OpensHiddenAtTheScaledSizeCentredInTheWorkArea) {
  ProbeWindow window;
  ASSERT_TRUE(window.Open(L"Probe", POINT{10, 10}, SIZE{600, 400}));
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST), &info);
  const RECT work = info.rcWork;
  const RECT frame = WindowRect(window.FrameHandle());
  // The tests run at 96 DPI, where the logical size is the physical one.
  EXPECT_EQ(frame.right - frame.left, 600);
  EXPECT_EQ(frame.bottom - frame.top, 400);
  EXPECT_EQ(frame.left, work.left + (work.right - work.left - 600) / 2);
  EXPECT_EQ(frame.top, work.top + (work.bottom - work.top - 400) / 2);
  EXPECT_FALSE(IsWindowVisible(window.FrameHandle()));
  wchar_t title[32] = {};
  GetWindowTextW(window.FrameHandle(), title, 32);
  EXPECT_STREQ(title, L"Probe");
}

TEST(Win32Window, ShowNormalReportsWhetherItWasVisible) {
  ProbeWindow window;
  ASSERT_TRUE(window.Open(L"Probe", POINT{10, 10}, SIZE{600, 400}));
  EXPECT_FALSE(window.ShowNormal());
  EXPECT_TRUE(IsWindowVisible(window.FrameHandle()));
  EXPECT_TRUE(window.ShowNormal());
}

TEST(Win32Window, RefusesToShrinkBelow360By480) {
  ProbeWindow window;
  ASSERT_TRUE(window.Open(L"Probe", POINT{10, 10}, SIZE{600, 600}));
  MoveWindow(window.FrameHandle(), 50, 50, 100, 100, TRUE);
  const RECT frame = WindowRect(window.FrameHandle());
  EXPECT_EQ(frame.right - frame.left, 360);
  EXPECT_EQ(frame.bottom - frame.top, 480);

  MINMAXINFO limits{};
  EXPECT_EQ(
      SendMessageW(window.FrameHandle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits)),
      0);
  EXPECT_EQ(limits.ptMinTrackSize.x, 360);
  EXPECT_EQ(limits.ptMinTrackSize.y, 480);
}

// Wine never sends WM_DPICHANGED itself; the message is delivered by hand.
TEST(Win32Window, MovesToTheRectangleSuggestedOnADpiChange) {
  ProbeWindow window;
  ASSERT_TRUE(window.Open(L"Probe", POINT{10, 10}, SIZE{600, 600}));
  RECT suggested{100, 120, 1000, 1020};
  EXPECT_EQ(SendMessageW(window.FrameHandle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                         reinterpret_cast<LPARAM>(&suggested)),
            0);
  const RECT frame = WindowRect(window.FrameHandle());
  EXPECT_EQ(frame.left, 100);
  EXPECT_EQ(frame.top, 120);
  EXPECT_EQ(frame.right, 1000);
  EXPECT_EQ(frame.bottom, 1020);
}

TEST(Win32Window, ContentFillsTheClientAreaAndFollowsResizes) {
  ProbeWindow window;
  ASSERT_TRUE(window.Open(L"Probe", POINT{10, 10}, SIZE{600, 600}));
  window.ShowNormal();
  HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                               window.FrameHandle(), nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  window.AttachContent(child);
  EXPECT_EQ(window.ContentHandle(), child);
  EXPECT_EQ(GetFocus(), child);
  // Activation hands the keyboard back to the content.
  SetFocus(window.FrameHandle());
  SendMessageW(window.FrameHandle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(GetFocus(), child);

  for (SIZE size : {SIZE{600, 600}, SIZE{800, 520}, SIZE{400, 900}}) {
    SetWindowPos(window.FrameHandle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    const RECT client = window.ClientRect();
    RECT content{};
    GetWindowRect(child, &content);
    MapWindowPoints(HWND_DESKTOP, window.FrameHandle(), reinterpret_cast<POINT*>(&content), 2);
    EXPECT_EQ(content.left, client.left);
    EXPECT_EQ(content.top, client.top);
    EXPECT_EQ(content.right, client.right);
    EXPECT_EQ(content.bottom, client.bottom);
  }
}

TEST(Win32Window, EndsTheMessageLoopOnDestroyOnlyWhenAsked) {
  for (bool exitOnClose : {false, true}) {
    ProbeWindow window;
    ASSERT_TRUE(window.Open(L"Probe", POINT{10, 10}, SIZE{600, 400}));
    window.SetExitOnClose(exitOnClose);
    QuitPosted();
    const int hooksBefore = window.destroyedHooks;
    DestroyWindow(window.FrameHandle());
    EXPECT_EQ(window.FrameHandle(), nullptr);
    EXPECT_EQ(window.destroyedHooks, hooksBefore + 1);
    EXPECT_EQ(QuitPosted(), exitOnClose) << "exitOnClose " << exitOnClose;
  }
}

TEST(Win32Window, AFailedCreationHookFailsOpenAndNeverShows) {
  HWND frame = nullptr;
  {
    ProbeWindow window;
    window.createSucceeds = false;
    EXPECT_FALSE(window.Open(L"Probe", POINT{10, 10}, SIZE{600, 400}));
    frame = window.FrameHandle();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(IsWindowVisible(frame));
  }
  EXPECT_FALSE(IsWindow(frame));
}

TEST(Win32Window, OpeningAgainReplacesTheFirstFrame) {
  ProbeWindow window;
  ASSERT_TRUE(window.Open(L"Probe", POINT{10, 10}, SIZE{600, 400}));
  HWND first = window.FrameHandle();
  ASSERT_TRUE(window.Open(L"Probe", POINT{10, 10}, SIZE{600, 400}));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(window.FrameHandle()));
}

TEST(Win32Window, TheClassLivesAsLongAsAnyWindowObject) {
  ASSERT_EQ(openWindowCount, 0);
  ASSERT_FALSE(ClassRegistered());
  auto first = std::make_unique<ProbeWindow>();
  auto second = std::make_unique<ProbeWindow>();
  EXPECT_EQ(openWindowCount, 2);
  ASSERT_TRUE(first->Open(L"First", POINT{10, 10}, SIZE{600, 400}));
  ASSERT_TRUE(second->Open(L"Second", POINT{10, 10}, SIZE{600, 400}));
  EXPECT_TRUE(WindowClassRegistry::Instance().registered);

  first.reset();
  EXPECT_EQ(openWindowCount, 1);
  EXPECT_TRUE(ClassRegistered());
  EXPECT_TRUE(IsWindow(second->FrameHandle()));

  second.reset();
  EXPECT_EQ(openWindowCount, 0);
  EXPECT_FALSE(ClassRegistered());
  EXPECT_FALSE(WindowClassRegistry::Instance().registered);
}

}  // namespace
}  // namespace ludo::host
