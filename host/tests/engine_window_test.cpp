#include "engine_window.h"

#include <gtest/gtest.h>
#include <standin/standin_control.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "scoped_environment.h"
#include "standin_record.h"

namespace ludo::host {
namespace {

using test_support::IndexOfLine;
using test_support::LinesStartingWith;
using test_support::ScopedEnvironment;
using test_support::SplitLines;

// Splits the record afresh on each call; a copy taken earlier does not show later lines.
std::vector<std::string> Record() {
  return SplitLines(LudoStandinLog());
}

// Exposes the message handler so that it can be called with no frame at all.
class TestEngineWindow : public EngineWindow {
 public:
  using EngineWindow::EngineWindow;
  using EngineWindow::HandleMessage;
};

// Two arguments, one of them holding a blank, let a test see that arguments are neither joined nor
// split on the way.
AppProject Project() {
  AppProject project = AppProject::InFolder("data");
  project.entryPointArguments = {"first", "two words"};
  project.applicationName = "LudoQuenzy";
  return project;
}

// Runs the message loop until the record holds a line starting with prefix.
bool PumpUntilRecorded(const std::string& prefix) {
  // A line that never comes fails the caller after five seconds instead of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (IndexOfLine(Record(), prefix) >= 0) return true;
    // Waits for input, but at most 20 ms, so that the record and the deadline are looked at again
    // even when no message arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  return false;
}

RECT ContentInClientCoordinates(HWND frame, HWND view) {
  RECT content{};
  GetWindowRect(view, &content);
  // Treats the RECT as two points, its corners, and moves both from screen to client coordinates;
  // a view that fills the client area then starts at 0, 0.
  MapWindowPoints(HWND_DESKTOP, frame, reinterpret_cast<POINT*>(&content), 2);
  return content;
}

class EngineWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { LudoStandinReset(); }
  void TearDown() override { LudoStandinReset(); }
};

TEST_F(EngineWindowTest, CreatesTheViewAtTheClientSizeAndKeepsItFillingTheClientArea) {
  TestEngineWindow window(Project());
  ASSERT_TRUE(window.Open(L"Ludo Quenzy", POINT{10, 10}, SIZE{1080, 800}));
  const RECT client = window.ClientRect();
  // The creation line is the first of the record and already carries the client size. A client
  // rectangle starts at 0, 0, so its right and bottom are its width and height.
  EXPECT_EQ(Record().at(0),
            "create " + std::to_string(client.right) + " " + std::to_string(client.bottom));
  // The frame's border and title bar come off the 1080 x 800 outer size.
  EXPECT_LT(client.right, 1080);
  EXPECT_LT(client.bottom, 800);

  HWND view = window.ContentHandle();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(GetParent(view), window.FrameHandle());
  EXPECT_EQ(GetFocus(), view);
  // The first size shrinks the frame both ways; the second makes it wider but lower, so the view
  // has to grow as well as shrink.
  for (SIZE size : {SIZE{900, 700}, SIZE{1300, 600}}) {
    // WM_SIZE arrives within this call, so the view can be measured without pumping messages.
    SetWindowPos(window.FrameHandle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    const RECT resized = window.ClientRect();
    const RECT content = ContentInClientCoordinates(window.FrameHandle(), view);
    EXPECT_EQ(content.left, 0);
    EXPECT_EQ(content.top, 0);
    EXPECT_EQ(content.right, resized.right);
    EXPECT_EQ(content.bottom, resized.bottom);
  }
}

TEST_F(EngineWindowTest, HandsTheProjectToTheEngine) {
  TestEngineWindow window(Project());
  ASSERT_TRUE(window.Open(L"Ludo Quenzy", POINT{10, 10}, SIZE{1080, 800}));
  const std::vector<std::string> record = Record();
  EXPECT_EQ(LinesStartingWith(record, "app ").at(0), "app " + test_support::Hex("data\\app.dll"));
  // Project() sets no entry point, so nothing follows the word.
  EXPECT_EQ(LinesStartingWith(record, "entry ").at(0), "entry ");
  const std::vector<std::string> expected = {"argument " + test_support::Hex("first"),
                                             "argument " + test_support::Hex("two words")};
  EXPECT_EQ(LinesStartingWith(record, "argument "), expected);
  EXPECT_EQ(LinesStartingWith(record, "name ").at(0), "name " + test_support::Hex("LudoQuenzy"));
}

TEST_F(EngineWindowTest, RegistersThePluginsInOrderBeforeAdoptingTheView) {
  TestEngineWindow window(Project());
  ASSERT_TRUE(window.Open(L"Ludo Quenzy", POINT{10, 10}, SIZE{1080, 800}));
  const std::vector<std::string> record = Record();
  // "parked 1": the view was still the engine's own, not yet the window's content.
  const std::vector<std::string> expected = {
      "registrar audio_player parked 1", "registrar firestore parked 1",
      "registrar firebase_auth parked 1", "registrar firebase_core parked 1",
      "registrar url_opener parked 1"};
  // Comparing the whole list also rules out a repeated or additional registration.
  EXPECT_EQ(LinesStartingWith(record, "registrar "), expected);
  // AttachContent focuses the view as its last step, so this line marks the adoption. Were it
  // missing, its index of -1 would fail the comparison too.
  EXPECT_LT(IndexOfLine(record, "registrar url_opener"), IndexOfLine(record, "view focus"));
}

TEST_F(EngineWindowTest, EveryPluginAnswersItsChannel) {
  TestEngineWindow window(Project());
  ASSERT_TRUE(window.Open(L"Ludo Quenzy", POINT{10, 10}, SIZE{1080, 800}));
  struct Expectation {
    const char* channel;
    std::string reply;
  };
  const std::string unconfigured = "error:not-configured:Firebase is not configured in this build.";
  // The Firebase plug-ins answer with an error, but that they answer at all shows their channels
  // are in place. The other two reply with their name and the method sent, here "play".
  for (const Expectation& e : {Expectation{"ludo/audio_player", "audio_player:play"},
                               Expectation{"ludo/firestore", unconfigured},
                               Expectation{"ludo/firebase_auth", unconfigured},
                               Expectation{"ludo/firebase_core", unconfigured},
                               Expectation{"ludo/url_opener", "url_opener:play"}}) {
    char reply[128] = {};
    ASSERT_TRUE(LudoStandinSendMessage(e.channel, "play", reply, sizeof reply)) << e.channel;
    EXPECT_EQ(reply, e.reply) << e.channel;
  }
}

TEST_F(EngineWindowTest, ShowsItselfWhenTheFirstFrameIsDrawn) {
  TestEngineWindow window(Project());
  ASSERT_TRUE(window.Open(L"Ludo Quenzy", POINT{10, 10}, SIZE{1080, 800}));
  EXPECT_FALSE(IsWindowVisible(window.FrameHandle()));
  ASSERT_TRUE(PumpUntilRecorded("after frame"));
  // The frame was drawn while the window was still hidden, and the window is visible afterwards
  // although the test never calls ShowNormal.
  EXPECT_EQ(LinesStartingWith(Record(), "frame ").at(0), "frame visible 0");
  EXPECT_TRUE(IsWindowVisible(window.FrameHandle()));
}

TEST_F(EngineWindowTest, TheEngineSeesEachMessageFirstAndMayConsumeIt) {
  TestEngineWindow window(Project());
  ASSERT_TRUE(window.Open(L"Ludo Quenzy", POINT{10, 10}, SIZE{1080, 800}));
  // Win32Window has no case for this message, yet the record must show that the engine was told of
  // it.
  SendMessageW(window.FrameHandle(), WM_USER + 42, 0, 0);
  EXPECT_GE(IndexOfLine(Record(), "message " + std::to_string(WM_USER + 42)), 0);

  // Unconsumed, the base handling sets the minimum size; consumed, it never runs.
  MINMAXINFO limits{};
  SendMessageW(window.FrameHandle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, 360);

  LudoStandinConsumeMessage(WM_GETMINMAXINFO, 7);
  MINMAXINFO untouched{};
  EXPECT_EQ(
      SendMessageW(window.FrameHandle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&untouched)),
      7);
  EXPECT_EQ(untouched.ptMinTrackSize.x, 0);
  EXPECT_EQ(untouched.ptMinTrackSize.y, 0);
}

TEST_F(EngineWindowTest, AFontChangeReloadsTheEnginesFonts) {
  TestEngineWindow window(Project());
  // Before there is an engine the change is ignored.
  window.HandleMessage(nullptr, WM_FONTCHANGE, 0, 0);
  EXPECT_EQ(IndexOfLine(Record(), "fonts reloaded"), -1);

  ASSERT_TRUE(window.Open(L"Ludo Quenzy", POINT{10, 10}, SIZE{1080, 800}));
  SendMessageW(window.FrameHandle(), WM_FONTCHANGE, 0, 0);
  // Counted rather than merely found: one message must cause one reload.
  EXPECT_EQ(LinesStartingWith(Record(), "fonts reloaded").size(), 1u);
}

TEST_F(EngineWindowTest, MinimisingHidesTheAppAndRestoringResumesItWithTheFocusOnTheView) {
  TestEngineWindow window(Project());
  ASSERT_TRUE(window.Open(L"Ludo Quenzy", POINT{10, 10}, SIZE{1080, 800}));
  window.ShowNormal();
  HWND view = window.ContentHandle();
  ASSERT_EQ(GetFocus(), view);
  const auto told = [] { return LinesStartingWith(Record(), "lifecycle "); };

  // As the frame's minimise and restore buttons do.
  SendMessageW(window.FrameHandle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // The command is carried out within SendMessageW, so the frame and the record can be checked at
  // once.
  EXPECT_TRUE(IsIconic(window.FrameHandle()));
  EXPECT_EQ(told(), std::vector<std::string>{"lifecycle hidden"});
  SendMessageW(window.FrameHandle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(window.FrameHandle()));
  const std::vector<std::string> expected = {"lifecycle hidden", "lifecycle resumed"};
  EXPECT_EQ(told(), expected);
  // Keys go to the app again without a click.
  EXPECT_EQ(GetFocus(), view);
  // A minimised frame has an empty client area, so the view must be back at its full size after
  // the restore.
  const RECT client = window.ClientRect();
  const RECT content = ContentInClientCoordinates(window.FrameHandle(), view);
  EXPECT_EQ(content.right, client.right);
  EXPECT_EQ(content.bottom, client.bottom);
}

TEST_F(EngineWindowTest, ClosingShutsTheEngineDownBeforeTheLoopEnds) {
  // Filled before the window object is destroyed, which separates what closing did from what the
  // destructor may add.
  std::vector<std::string> atLoopEnd;
  {
    TestEngineWindow window(Project());
    ASSERT_TRUE(window.Open(L"Ludo Quenzy", POINT{10, 10}, SIZE{1080, 800}));
    // Without this WM_DESTROY posts no quit message, and the loop below would wait for ever.
    window.SetExitOnClose(true);
    window.ShowNormal();
    // The default handling of WM_CLOSE destroys the frame; WM_DESTROY then tears the window down
    // and posts the quit message, on which GetMessageW returns 0.
    PostMessageW(window.FrameHandle(), WM_CLOSE, 0, 0);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    atLoopEnd = Record();
    EXPECT_EQ(window.FrameHandle(), nullptr);
    // The view went with the engine; the window keeps no handle to it.
    EXPECT_EQ(window.ContentHandle(), nullptr);
  }
  EXPECT_EQ(LinesStartingWith(atLoopEnd, "shut down").size(), 1u);
  // The app heard that it is going while the engine still ran, so it could save its work.
  const int detached = IndexOfLine(atLoopEnd, "lifecycle detached");
  // Checked by itself because a missing line has the index -1, which would pass the "less than"
  // check that follows.
  EXPECT_GE(detached, 0);
  EXPECT_LT(detached, IndexOfLine(atLoopEnd, "shut down"));
  // The window object's end finds no engine left to shut down.
  EXPECT_EQ(LinesStartingWith(Record(), "shut down").size(), 1u);
}

TEST_F(EngineWindowTest, FailsToOpenAndKeepsTheEnginesReasonWhenItCannotStart) {
  struct Case {
    const char* name;
    const char* folder;
    const char* appLibrary;  // in place of the folder's own, when set
    const char* failing;     // LUDO_STANDIN_FAIL, when set
    int code;
  };
  for (const Case& c :
       {Case{"no assets", "nowhere", nullptr, nullptr, LudoEngineErrorAssetFolderMissing},
        Case{"no app library", "data", "data\\missing.dll", nullptr,
             LudoEngineErrorAppLibraryMissing},
        Case{"no view", "data", nullptr, "graphics", LudoEngineErrorGraphics}}) {
    // The fixture resets only around the whole test; without this the second case would count two
    // "shut down" lines.
    LudoStandinReset();
    std::optional<ScopedEnvironment> failure;
    if (c.failing != nullptr) failure.emplace("LUDO_STANDIN_FAIL", c.failing);
    AppProject project = AppProject::InFolder(c.folder);
    if (c.appLibrary != nullptr) project.appLibrary = c.appLibrary;
    {
      TestEngineWindow window(project);
      EXPECT_FALSE(window.Open(L"Ludo Quenzy", POINT{10, 10}, SIZE{1080, 800})) << c.name;
      EXPECT_EQ(window.EngineError().code, c.code) << c.name;
      EXPECT_NE(std::string(window.EngineError().message), "") << c.name;
      // Win32Window creates the frame before it calls OnWindowCreated, so Open can fail with a
      // frame in existence; it must stay hidden.
      EXPECT_FALSE(IsWindowVisible(window.FrameHandle())) << c.name;
      EXPECT_EQ(window.ContentHandle(), nullptr) << c.name;
      EXPECT_EQ(IndexOfLine(Record(), "registrar"), -1) << c.name;
    }
    // Counted once the destructor has run: a failed start also ends in one shutdown, neither none
    // nor two.
    EXPECT_EQ(LinesStartingWith(Record(), "shut down").size(), 1u) << c.name;
  }
}

}  // namespace
}  // namespace ludo::host
