/*
 * Tests AttachOrOpenConsole and RunMessageLoop by putting fakes into the table of system calls.
 * The fakes are plain functions without a context argument, so their answers and what they saw
 * live in file-wide variables that must be set before the code under test runs. The loop tests
 * feed scripted GetMessageW results and count the messages that reach a real message-only window.
 */
#include "host_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "scoped_system_calls.h"

namespace ludo::host {
namespace {

using test_support::ScopedSystemCalls;

// What the fakes below saw and answer; reset by each test.
struct Console {
  BOOL attaches = FALSE;
  BOOL debugger = FALSE;
  std::vector<DWORD> attachedTo;
  int opened = 0;
} console;

BOOL WINAPI FakeAttachConsole(DWORD processId) {
  console.attachedTo.push_back(processId);
  return console.attaches;
}
BOOL WINAPI FakeIsDebuggerPresent() {
  return console.debugger;
}
void FakeOpenDebugConsole() {
  ++console.opened;
}

struct ConsoleCase {
  const char* name;
  BOOL parentConsole;
  BOOL debugger;
  int opened;
};

class HostEntryConsoleTest : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(HostEntryConsoleTest, OpensItsOwnConsoleOnlyUnderADebuggerWithoutAParentConsole) {
  ScopedSystemCalls calls;
  calls->attachConsole = &FakeAttachConsole;
  calls->isDebuggerPresent = &FakeIsDebuggerPresent;
  calls->openDebugConsole = &FakeOpenDebugConsole;
  // Gives only the two answers; the other members return to empty and 0, so nothing is left over
  // from the case before.
  console = Console{GetParam().parentConsole, GetParam().debugger};

  AttachOrOpenConsole();
  // One attempt is expected in each case, aimed at the parent, whether or not a debugger is
  // present.
  EXPECT_EQ(console.attachedTo, std::vector<DWORD>{ATTACH_PARENT_PROCESS});
  EXPECT_EQ(console.opened, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostEntryConsoleTest,
    ::testing::Values(ConsoleCase{"StartedFromAConsole", TRUE, FALSE, 0},
                      ConsoleCase{"FromAConsoleUnderADebugger", TRUE, TRUE, 0},
                      ConsoleCase{"FromTheExplorer", FALSE, FALSE, 0},
                      ConsoleCase{"UnderADebuggerWithoutAConsole", FALSE, TRUE, 1}),
    [](const ::testing::TestParamInfo<ConsoleCase>& info) { return info.param.name; });

// Answers GetMessageW from a script; past its end it reports the quit message,
// so that a loop which ignores a failure still ends and can be counted.
struct Queue {
  std::vector<BOOL> script;
  size_t reads = 0;
  HWND target = nullptr;
} queue;

BOOL WINAPI FakeGetMessage(LPMSG message, HWND, UINT, UINT) {
  const BOOL result = queue.reads < queue.script.size() ? queue.script[queue.reads] : 0;
  ++queue.reads;
  *message = MSG{};
  // Addressed to the test's window, so that dispatching the message leads to CountingProcedure.
  message->hwnd = queue.target;
  message->message = result > 0 ? WM_APP + 7 : WM_QUIT;
  return result;
}

int dispatched = 0;

LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_APP + 7) {
    ++dispatched;
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

class HostEntryLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &CountingProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"LUDO_HOST_ENTRY_TEST";
    RegisterClassW(&windowClass);
    _window = CreateWindowExW(0, L"LUDO_HOST_ENTRY_TEST", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(_window, nullptr);
    _calls.emplace();
    (*_calls)->getMessage = &FakeGetMessage;
    queue = Queue{};
    queue.target = _window;
    dispatched = 0;
  }
  void TearDown() override {
    _calls.reset();
    // The window goes first, since a class cannot be unregistered while a window of it exists.
    DestroyWindow(_window);
    UnregisterClassW(L"LUDO_HOST_ENTRY_TEST", GetModuleHandleW(nullptr));
  }

  HWND _window = nullptr;
  std::optional<ScopedSystemCalls> _calls;
};

TEST_F(HostEntryLoopTest, DispatchesEachMessageUntilTheQuitMessage) {
  // Two messages and the quit message make 3 reads; the TRUE after the 0 must stay unread.
  queue.script = {TRUE, TRUE, 0, TRUE};
  RunMessageLoop();
  EXPECT_EQ(dispatched, 2);
  EXPECT_EQ(queue.reads, 3u);
}

TEST_F(HostEntryLoopTest, EndsWhenTheQueueCannotBeRead) {
  // Since -1 is not zero, a loop that tested only for zero would run through the script and past
  // its end: 5 reads and 3 dispatches instead of 2 and 1.
  queue.script = {TRUE, -1, TRUE, TRUE};
  RunMessageLoop();
  EXPECT_EQ(dispatched, 1);
  EXPECT_EQ(queue.reads, 2u);
}

}  // namespace
}  // namespace ludo::host
