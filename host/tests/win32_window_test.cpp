/*
 * Opens real windows through `Win32Window` subclasses and checks what the system then reports
 * about their size, place, visibility, focus, window class and queued messages. One subclass can
 * make the creation hook fail and counts destruction hooks; the other logs messages with the frame
 * handle known at that moment. The title-bar tests swap the attribute call for a recorder that
 * appends to one shared vector, so they empty it before opening a window. The last test needs all
 * earlier window objects to be gone, since it starts by asserting a live count of zero.
 */
#include "win32_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "scoped_registry_value.h"
#include "scoped_system_calls.h"
#include "window_class_registry.h"

namespace ludo::host {
namespace {

// Has to equal the name the window code registers, because `ClassRegistered` finds the class by
// this string alone.
constexpr wchar_t kClassName[] = L"LUDO_QUENZY_WINDOW";

// A bare window whose creation hook can be told to fail.
class ProbeWindow : public Win32Window {
 public:
  bool createSucceeds = true;
  // A count and not a flag, so a test can compare it with an earlier reading and see exactly one
  // more call.
  int destroyedHooks = 0;

 protected:
  bool OnWindowCreated() override { return createSucceeds; }
  void OnWindowDestroyed() override { ++destroyedHooks; }
};

// Asks the system itself, not the registry object, so the two can be checked against each other.
// The call returns zero for an unregistered class; the filled structure is ignored.
bool ClassRegistered() {
  WNDCLASSW info{};
  return GetClassInfoW(GetModuleHandleW(nullptr), kClassName, &info) != 0;
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// The null window handle makes the peek cover the whole thread, which is needed because WM_QUIT
// belongs to no window. Messages taken out here are dropped without being dispatched, so a call
// also serves to discard what earlier steps left behind.
bool QuitPosted() {
  MSG message;
  bool quit = false;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) quit = true;
  }
  return quit;
}

constexpr wchar_t kPersonalize[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr DWORD kImmersiveDarkMode = 20;

// Wine accepts the title bar's dark-mode attribute but draws nothing
// differently, so the calls are recorded instead.
struct AttributeCall {
  HWND window;
  DWORD attribute;
  DWORD size;
  BOOL value;
};
// Lives at namespace scope because the recorder is installed as a plain function pointer and has
// no object to write to. It outlasts each test, hence the clearing at the start.
std::vector<AttributeCall> attributeCalls;

HRESULT WINAPI RecordAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
  // The pointer is read only when the size says it refers to a BOOL. Any other size is recorded as
  // -1, which equals neither TRUE nor FALSE, so the value checks fail.
  const BOOL flag = size == sizeof(BOOL) ? *static_cast<const BOOL*>(value) : -1;
  attributeCalls.push_back(AttributeCall{window, attribute, size, flag});
  return S_OK;
}

struct TitleBarCase {
  const char* name;
  std::optional<DWORD> appsUseLightTheme;
  std::optional<BOOL> dark;  // none: the attribute is left alone
};

class Win32WindowTitleBarTest : public ::testing::TestWithParam<TitleBarCase> {};

TEST_P(Win32WindowTitleBarTest, OpeningSetsTheDarkModeAttributeFromTheAppSetting) {
  test_support::ScopedSystemCalls calls;
  // Installed before the window opens, because the call expected below is made inside `Open`.
  calls->setWindowAttribute = &RecordAttribute;
  attributeCalls.clear();
  test_support::ScopedRegistryValue setting(kPersonalize, L"AppsUseLightTheme",
                                            GetParam().appsUseLightTheme);
  ProbeWindow window;
  ASSERT_TRUE(window.Open(L"Probe", POINT{10, 10}, SIZE{600, 400}));
  if (!GetParam().dark) {
    EXPECT_TRUE(attributeCalls.empty());
    return;
  }
  // Exactly one call: applying the setting twice while opening would fail here. The assertion also
  // guards the indexing below.
  ASSERT_EQ(attributeCalls.size(), 1u);
  EXPECT_EQ(attributeCalls[0].window, window.FrameHandle());
  EXPECT_EQ(attributeCalls[0].attribute, kImmersiveDarkMode);
  EXPECT_EQ(attributeCalls[0].size, sizeof(BOOL));
  EXPECT_EQ(attributeCalls[0].value, *GetParam().dark);
}

// The setting speaks of light and the attribute of dark, so the expected value is inverted: 0
// gives TRUE and 1 gives FALSE. The 7 shows that a number other than 0 and 1 counts as light, and
// the last case expects no call.
INSTANTIATE_TEST_SUITE_P(
    Cases, Win32WindowTitleBarTest,
    ::testing::Values(TitleBarCase{"DarkApps", 0, TRUE}, TitleBarCase{"LightApps", 1, FALSE},
                      TitleBarCase{"AnyOtherValueIsLight", 7, FALSE},
                      TitleBarCase{"NoSettingLeavesItAlone", std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<TitleBarCase>& info) { return info.param.name; });

TEST(Win32Window, AColourisationChangeAppliesTheSettingAgain) {
  test_support::ScopedSystemCalls calls;
  calls->setWindowAttribute = &RecordAttribute;
  attributeCalls.clear();
  // Optional, so the value can be dropped and set anew in mid-test. The first scope ends before
  // the second begins, so the two never overlap.
  std::optional<test_support::ScopedRegistryValue> setting;
  setting.emplace(kPersonalize, L"AppsUseLightTheme", 1);
  ProbeWindow window;
  ASSERT_TRUE(window.Open(L"Probe", POINT{10, 10}, SIZE{600, 400}));

  // The user switches Windows to dark apps while the program runs.
  setting.reset();
  setting.emplace(kPersonalize, L"AppsUseLightTheme", 0);
  EXPECT_EQ(SendMessageW(window.FrameHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0), 0);
  // Entry 0 comes from `Open` under the light setting; the message must add exactly one more.
  ASSERT_EQ(attributeCalls.size(), 2u);
  EXPECT_EQ(attributeCalls[1].window, window.FrameHandle());
  EXPECT_EQ(attributeCalls[1].attribute, kImmersiveDarkMode);
  EXPECT_EQ(attributeCalls[1].value, TRUE);
}

// Notes, for every message, whether the window object still knew its frame.
class RecordingWindow : public Win32Window {
 public:
  // Off while the window opens and shows, so that `seen` holds only what arrives from the teardown
  // on.
  bool recording = false;
  std::vector<std::pair<UINT, HWND>> seen;

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override {
    // Noted before the base class handles the message, so the entry shows the handle as it was on
    // arrival.
    if (recording) seen.emplace_back(message, FrameHandle());
    return Win32Window::HandleMessage(window, message, wparam, lparam);
  }
};

TEST(Win32Window, MessagesSentWhileTearingDownStillFindTheFrame) {
  RecordingWindow window;
  ASSERT_TRUE(window.Open(L"Probe", POINT{10, 10}, SIZE{600, 400}));
  window.ShowNormal();
  // Copied now, because the object's own handle is null after the teardown and the old value is
  // still needed for comparison.
  HWND frame = window.FrameHandle();
  window.recording = true;
  window.TearDown();

  // The size stands for "not found", since no valid index can equal it.
  size_t destroyAt = window.seen.size();
  for (size_t i = 0; i < window.seen.size(); ++i) {
    if (window.seen[i].first == WM_DESTROY) destroyAt = i;
  }
  ASSERT_LT(destroyAt, window.seen.size()) << "no WM_DESTROY";
  // A shown frame is hidden and deactivated first, before WM_DESTROY.
  ASSERT_GT(destroyAt, 0u);
  // Goes up to and including WM_DESTROY; messages after it may see either handle.
  for (size_t i = 0; i <= destroyAt; ++i) {
    EXPECT_EQ(window.seen[i].second, frame) << "message " << window.seen[i].first;
  }
  EXPECT_EQ(window.FrameHandle(), nullptr);
  EXPECT_FALSE(IsWindow(frame));
}

TEST(Win32Window, OpensHiddenAtTheScaledSizeCentredInTheWorkArea) {
  ProbeWindow window;
  ASSERT_TRUE(window.Open(L"Probe", POINT{10, 10}, SIZE{600, 400}));
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // Looks up the monitor from the same point that `Open` was given. The frame is expected in the
  // centre of that monitor's work area, not at (10, 10).
  GetMonitorInfoW(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST), &info);
  const RECT work = info.rcWork;
  const RECT frame = WindowRect(window.FrameHandle());
  // The tests run at 96 DPI, where the logical size is the physical one.
  EXPECT_EQ(frame.right - frame.left, 600);
  EXPECT_EQ(frame.bottom - frame.top, 400);
  // For a work area from 0 to 1920 this gives (1920 - 600) / 2 = 660.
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
  // The result tells the state before the call: false for the hidden window, then true for the
  // second call on the visible one.
  EXPECT_FALSE(window.ShowNormal());
  EXPECT_TRUE(IsWindowVisible(window.FrameHandle()));
  EXPECT_TRUE(window.ShowNormal());
}

TEST(Win32Window, RefusesToShrinkBelow360By480) {
  ProbeWindow window;
  ASSERT_TRUE(window.Open(L"Probe", POINT{10, 10}, SIZE{600, 600}));
  // Asks for 100 by 100, under both limits, so each side has to be raised separately.
  MoveWindow(window.FrameHandle(), 50, 50, 100, 100, TRUE);
  const RECT frame = WindowRect(window.FrameHandle());
  EXPECT_EQ(frame.right - frame.left, 360);
  EXPECT_EQ(frame.bottom - frame.top, 480);

  // Starts from zeroed limits, so the two figures read back were written while the message was
  // handled.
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
  // 144 DPI over 96 is a factor of 1.5, so the 600-pixel square becomes 900 by 900: 1000 - 100 and
  // 1020 - 120. The origin differs from the centred one, so the move is tested as well as the
  // size.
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
  // Created at 10 by 10, so filling the client area has to be the window's work.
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

  // The first size equals the opening one; the next is wider but shorter, and the last narrower
  // but taller. All stay above the 360 by 480 minimum, which would otherwise alter them.
  for (SIZE size : {SIZE{600, 600}, SIZE{800, 520}, SIZE{400, 900}}) {
    SetWindowPos(window.FrameHandle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    const RECT client = window.ClientRect();
    RECT content{};
    GetWindowRect(child, &content);
    // Turns screen coordinates into client ones, treating the rectangle as its two corner points,
    // so that it can be compared with `ClientRect`.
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
    // Discards any quit message left from earlier, which would otherwise be taken for this
    // window's.
    QuitPosted();
    // Read after `Open`, so hook calls made while opening do not count.
    const int hooksBefore = window.destroyedHooks;
    // Goes through the system and not `TearDown`, so the object has to learn of the loss from its
    // messages.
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
    // A failed hook still leaves a hidden frame, which goes when the object does. The handle is
    // copied out of the inner scope so that this can be checked afterwards.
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
  // No teardown comes first: opening again must itself destroy the old frame.
  ASSERT_TRUE(window.Open(L"Probe", POINT{10, 10}, SIZE{600, 400}));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(window.FrameHandle()));
}

TEST(Win32Window, TheClassLivesAsLongAsAnyWindowObject) {
  ASSERT_EQ(openWindowCount, 0);
  ASSERT_FALSE(ClassRegistered());
  auto first = std::make_unique<ProbeWindow>();
  auto second = std::make_unique<ProbeWindow>();
  // Objects count from construction, before either has opened a frame.
  EXPECT_EQ(openWindowCount, 2);
  ASSERT_TRUE(first->Open(L"First", POINT{10, 10}, SIZE{600, 400}));
  ASSERT_TRUE(second->Open(L"Second", POINT{10, 10}, SIZE{600, 400}));
  EXPECT_TRUE(WindowClassRegistry::Instance().registered);

  first.reset();
  EXPECT_EQ(openWindowCount, 1);
  // The second window still uses the class, so it must survive the first object's destruction.
  EXPECT_TRUE(ClassRegistered());
  EXPECT_TRUE(IsWindow(second->FrameHandle()));

  second.reset();
  EXPECT_EQ(openWindowCount, 0);
  EXPECT_FALSE(ClassRegistered());
  EXPECT_FALSE(WindowClassRegistry::Instance().registered);
}

}  // namespace
}  // namespace ludo::host
