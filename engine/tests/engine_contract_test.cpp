// The engine interface's contract, as the header states it, checked against
// whichever engine this build makes: the Qt engine on Linux, the stand-in
// under Wine. Only the interface and the driver are used.
#include <engine/engine_api.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "contract_driver.h"

namespace ludo::engine_contract {
namespace {

using Driver = ContractDriver;

// value holds bare pointers into the strings and the vector beside it, so the object must outlive
// every use of value. A copied Project would still point into the one it was copied from.
struct Project {
  std::string assets = Driver::assetFolder();
  std::string library = Driver::appLibrary();
  std::vector<const char*> arguments{"--seat", "two words"};
  LudoEngineProject value{};

  Project() { describe(); }
  // Must run again after assets, library or arguments change, because a change can move their
  // storage. It rebuilds the whole struct, so any edit made directly to value is lost.
  void describe() {
    value = LudoEngineProject{sizeof(LudoEngineProject), assets.c_str(),  "", library.c_str(), "",
                              arguments.size(),          arguments.data()};
  }
};

// A started controller, destroyed with the object unless the test does it.
struct Started {
  LudoEngineViewControllerRef controller = nullptr;
  LudoEngineRef engine = nullptr;

  // A constructor cannot use the ASSERT macros, which return from the function. A failed start is
  // only noted here and leaves both handles null, so each test asserts the handle it needs before
  // going on.
  explicit Started(const LudoEngineProject& project) {
    LudoEngineError error{};
    controller = LudoEngineViewControllerCreate(160, 120, &project, &error);
    EXPECT_NE(controller, nullptr) << error.message;
    engine = LudoEngineViewControllerGetEngine(controller);
  }
  ~Started() { destroy(); }
  // Clearing the handles lets the destructor run after an explicit call: it then destroys a null
  // controller, which the interface ignores.
  void destroy() {
    LudoEngineViewControllerDestroy(controller);
    controller = nullptr;
    engine = nullptr;
  }
};

// What reached the app side of one channel message.
struct Received {
  // Atomic, so the test can read it even if an answer were delivered on another thread.
  std::atomic<int> count{0};
  std::string answer;
  std::thread::id thread;

  static void reply(void* self, const uint8_t* data, size_t size) {
    auto* received = static_cast<Received*>(self);
    received->answer.assign(reinterpret_cast<const char*>(data), size);
    received->thread = std::this_thread::get_id();
    // Raised last, so whoever sees the new count also sees the answer and thread that belong to
    // it.
    ++received->count;
  }
};

// A plug-in that keeps each response to answer it later, and notes its thread.
struct KeepingPlugin {
  // Holds only the latest response; a second message would overwrite the first before it was
  // answered.
  LudoEngineResponseRef kept = nullptr;
  std::thread::id thread;

  static void handle(void* self, const uint8_t*, size_t, LudoEngineResponseRef response) {
    auto* plugin = static_cast<KeepingPlugin*>(self);
    plugin->kept = response;
    plugin->thread = std::this_thread::get_id();
  }
};

// Answers before the handler returns: "ping" comes back as "echo:ping". The answer is a local
// string, so the engine must be done with its bytes when LudoEngineRespond returns.
void echo(void*, const uint8_t* message, size_t size, LudoEngineResponseRef response) {
  std::string answer = "echo:" + std::string(reinterpret_cast<const char*>(message), size);
  LudoEngineRespond(response, reinterpret_cast<const uint8_t*>(answer.data()), answer.size());
}

// Callers pass temporary strings that end with the call, while delivery may come later from the
// engine's loop, so the engine has to keep its own copy of the bytes.
void respond(LudoEngineResponseRef response, const std::string& text) {
  LudoEngineRespond(response, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void countRelease(void* counter) {
  ++*static_cast<int*>(counter);
}

TEST(EngineContract, ReportsTheInterfaceVersionItWasBuiltFor) {
  // Compares the number compiled into the test with the one the engine returns at run time, so a
  // header and a library that do not match are noticed.
  EXPECT_EQ(LudoEngineGetApiVersion(), static_cast<uint32_t>(LUDO_ENGINE_API_VERSION));
}

TEST(EngineContract, AFailedCreationSaysWhy) {
  // One way to make creation fail. spoil changes an otherwise good project and may be null;
  // noProject passes no project at all. The height is 120 throughout, so only the width can make
  // the size wrong.
  struct Case {
    const char* name;
    void (*spoil)(Project&);
    bool noProject;
    int width;
    int code;
  };
  const Case cases[] = {
      {"no project", nullptr, true, 160, LudoEngineErrorInvalidArgument},
      {"struct older than the first layout", [](Project& p) { p.value.structSize = 8; }, false, 160,
       LudoEngineErrorIncompatibleVersion},
      {"no app library named", [](Project& p) { p.value.appLibrary = nullptr; }, false, 160,
       LudoEngineErrorInvalidArgument},
      {"no view size", nullptr, false, 0, LudoEngineErrorInvalidArgument},
      {"missing asset folder",
       [](Project& p) {
         // The longer text may move to new storage, so describe has to refresh the pointer in
         // value.
         p.assets += "-missing";
         p.describe();
       },
       false, 160, LudoEngineErrorAssetFolderMissing},
      {"missing app library",
       [](Project& p) {
         p.library += "-missing";
         p.describe();
       },
       false, 160, LudoEngineErrorAppLibraryMissing},
  };
  for (const Case& c : cases) {
    // Made afresh for each case, so that one case's damage does not reach the next.
    Project project;
    if (c.spoil != nullptr) c.spoil(project);
    LudoEngineError error;
    // Filled with a visible pattern so that anything the engine leaves unwritten shows. An
    // untouched code would read 0x78787878, and an untouched message would have no terminator.
    std::memset(&error, 'x', sizeof error);
    EXPECT_EQ(LudoEngineViewControllerCreate(c.width, 120, c.noProject ? nullptr : &project.value,
                                             &error),
              nullptr)
        << c.name;
    EXPECT_EQ(error.code, c.code) << c.name;
    // strnlen stops at the end of the array, so a message without a terminator gives the full
    // array size and fails the first check; an empty one gives 0 and fails the second.
    const size_t length = strnlen(error.message, sizeof error.message);
    EXPECT_LT(length, sizeof error.message) << c.name << ": not terminated";
    EXPECT_GT(length, 0u) << c.name;
    // No report asked for: still no controller, and nothing written anywhere.
    EXPECT_EQ(LudoEngineViewControllerCreate(c.width, 120, c.noProject ? nullptr : &project.value,
                                             nullptr),
              nullptr)
        << c.name;
  }
}

TEST(EngineContract, RelativePathsLieUnderTheProgramsFolder) {
  // The test's folders are plain ASCII, so the narrow path forms are exact.
  const std::filesystem::path folder(Driver::programFolder());
  Project project;
  // Works on the text alone and does not look at the disk: /run/data seen from /run becomes
  // "data".
  project.assets = std::filesystem::path(project.assets).lexically_relative(folder).string();
  project.library = std::filesystem::path(project.library).lexically_relative(folder).string();
  // lexically_relative returns an empty path when there is no relative form, for example between
  // two drives. These two checks stop the test before it would try something other than a relative
  // path.
  ASSERT_FALSE(project.library.empty());
  ASSERT_FALSE(std::filesystem::path(project.library).is_absolute());
  // Without this, value would still point at the absolute paths' old storage.
  project.describe();
  LudoEngineError error;
  // The pattern shows that success is written too: the code must become none and the message
  // empty, not stay as they were.
  std::memset(&error, 'x', sizeof error);
  LudoEngineViewControllerRef controller =
      LudoEngineViewControllerCreate(160, 120, &project.value, &error);
  ASSERT_NE(controller, nullptr) << error.message;
  EXPECT_EQ(error.code, LudoEngineErrorNone);
  EXPECT_STREQ(error.message, "");
  EXPECT_NE(LudoEngineViewControllerGetEngine(controller), nullptr);
  EXPECT_NE(LudoEngineViewControllerGetViewWindow(controller), nullptr);
  LudoEngineViewControllerDestroy(controller);
}

TEST(EngineContract, ANewerHostsLargerProjectIsAccepted) {
  // The known struct comes first, as in a later header that only appends fields, so its address is
  // also the address of the whole.
  struct Newer {
    LudoEngineProject known;
    const char* laterField;
  };
  Project project;
  Newer newer{project.value, "a field this engine does not know"};
  // The size covers the extra field as well, so the engine sees a struct larger than its own and
  // must accept it, not demand an equal size.
  newer.known.structSize = sizeof newer;
  // Passed by reference all the way, so the later field really does lie behind the known part in
  // memory, as the size says.
  Started started(newer.known);
  EXPECT_NE(started.engine, nullptr);
}

TEST(EngineContract, AProjectOfTheFirstLayoutIsAccepted) {
  // A host built before the application's name was added.
  Project project;
  // The offset of applicationName is the size of everything before it, so the struct claims to end
  // just where the name would begin.
  project.value.structSize = offsetof(LudoEngineProject, applicationName);
  Started started(project.value);
  EXPECT_NE(started.engine, nullptr);
}

TEST(EngineContract, TheHostsWindowMessagesTellTheAppItsLifecycle) {
  // Windows' numbers, which the interface speaks on every platform.
  constexpr uint32_t kSize = 0x0005;
  constexpr uint32_t kClose = 0x0010;
  constexpr uintptr_t kRestored = 0;
  constexpr uintptr_t kMinimized = 1;
  constexpr uintptr_t kMaximized = 2;
  // One message from the host, and what the app should hear because of it.
  struct Step {
    uint32_t message;
    uintptr_t wparam;
    const char* told;  // the state the app hears at once, if any
  };
  // The order matters, since each step starts from the state the last one left. Restored or
  // maximised tells "resumed" only after a minimise, a repeated size tells nothing, and nothing
  // follows "detached". The whole table yields hidden, resumed, hidden, resumed, detached.
  const Step steps[] = {
      {kSize, kRestored, nullptr},  // an ordinary resize, not back from a minimise
      {kSize, kMinimized, "hidden"},
      {kSize, kMinimized, nullptr},
      {kSize, kMaximized, "resumed"},
      {kSize, kMaximized, nullptr},
      {kSize, kMinimized, "hidden"},
      {kSize, kRestored, "resumed"},
      {0x0006 /* WM_ACTIVATE */, 0, nullptr},
      {kClose, 0, "detached"},  // before the host destroys anything
      {kSize, kMinimized, nullptr},
      {kSize, kRestored, nullptr},
  };
  Project project;
  Started started(project.value);
  ASSERT_NE(started.controller, nullptr);
  // The app may have been told states before the first step, so only those after this point are
  // compared.
  const size_t before = Driver::lifecycle().size();
  std::vector<std::string> expected;
  for (const Step& step : steps) {
    intptr_t result = 0;
    // The host's own handling must still run: closing destroys the window, sizing moves the view.
    EXPECT_FALSE(LudoEngineViewControllerHandleTopLevelMessage(
        started.controller, nullptr, step.message, step.wparam, 0, &result))
        << step.message << " " << step.wparam;
    // expected grows with the steps and is compared in full each time, so an extra state shows up
    // at the step that caused it, just as a lost one does.
    if (step.told != nullptr) expected.push_back(step.told);
    const std::vector<std::string> told = Driver::lifecycle();
    EXPECT_EQ(
        std::vector<std::string>(told.begin() + static_cast<std::ptrdiff_t>(before), told.end()),
        expected)
        << "after " << step.message << " " << step.wparam;
  }
}

TEST(EngineContract, TheSessionEndingDetachesTheAppOnlyWhenItReallyEnds) {
  // A log-off sends WM_QUERYENDSESSION, then WM_ENDSESSION (wparam: whether the session ends)
  // and may end the process as soon as that is answered, with no WM_CLOSE.
  constexpr uint32_t kQueryEndSession = 0x0011;
  constexpr uint32_t kEndSession = 0x0016;
  Project project;
  Started started(project.value);
  ASSERT_NE(started.controller, nullptr);
  const size_t before = Driver::lifecycle().size();
  // Takes a new copy of the list at each call, so the same expression can be checked before and
  // after the session ends.
  const auto toldSince = [&] {
    const std::vector<std::string> told = Driver::lifecycle();
    return std::vector<std::string>(told.begin() + static_cast<std::ptrdiff_t>(before), told.end());
  };
  intptr_t result = 0;
  // The question comes first and then the answer with wparam 0, which means the session goes on
  // after all.
  const std::pair<uint32_t, uintptr_t> cancelled[] = {{kQueryEndSession, 0}, {kEndSession, 0}};
  for (const auto& [message, wparam] : cancelled) {
    EXPECT_FALSE(LudoEngineViewControllerHandleTopLevelMessage(started.controller, nullptr, message,
                                                               wparam, 0, &result));
  }
  EXPECT_TRUE(toldSince().empty()) << "a cancelled log-off leaves the app running";
  // Now wparam is 1, so the session is ending; the app must hear "detached" from this call alone,
  // with no close message before it.
  EXPECT_FALSE(LudoEngineViewControllerHandleTopLevelMessage(started.controller, nullptr,
                                                             kEndSession, 1, 0, &result));
  EXPECT_EQ(toldSince(), std::vector<std::string>{"detached"});
}

TEST(EngineContract, AnswersDuringTheHandlerArriveAtOnceOnTheEngineThread) {
  Project project;
  Started started(project.value);
  ASSERT_NE(started.engine, nullptr);
  LudoEnginePluginRegistrarRef registrar = LudoEngineGetPluginRegistrar(started.engine, "echo");
  ASSERT_TRUE(
      LudoEnginePluginRegistrarSetMessageHandler(registrar, "ludo/echo", &echo, nullptr, nullptr));
  Received received;
  ASSERT_TRUE(Driver::send(started.engine, "ludo/echo", "ping", &Received::reply, &received));
  // Nothing has pumped events since send, so a count of 1 means the answer was delivered inside
  // that call.
  EXPECT_EQ(received.count, 1);
  EXPECT_EQ(received.answer, "echo:ping");
  EXPECT_EQ(received.thread, std::this_thread::get_id());
  // No handler was set for this channel, so send reports that nobody listens.
  EXPECT_FALSE(Driver::send(started.engine, "ludo/none", "ping", &Received::reply, &received));
}

TEST(EngineContract, APluginMayAnswerAfterItsHandlerReturnedFromAnotherThread) {
  Project project;
  Started started(project.value);
  ASSERT_NE(started.engine, nullptr);
  KeepingPlugin plugin;
  LudoEnginePluginRegistrarRef registrar = LudoEngineGetPluginRegistrar(started.engine, "late");
  ASSERT_TRUE(LudoEnginePluginRegistrarSetMessageHandler(registrar, "ludo/late",
                                                         &KeepingPlugin::handle, &plugin, nullptr));
  Received received;
  ASSERT_TRUE(Driver::send(started.engine, "ludo/late", "ping", &Received::reply, &received));
  // send was called on this thread, which created the controller and so is the engine's.
  EXPECT_EQ(plugin.thread, std::this_thread::get_id()) << "handlers run on the engine's thread";
  ASSERT_NE(plugin.kept, nullptr);
  // The handler has returned without answering, and that alone must not produce a reply.
  EXPECT_EQ(received.count, 0);

  // A service's own thread answers, twice; only the first answer counts.
  std::thread service([&] {
    respond(plugin.kept, "late answer");
    respond(plugin.kept, "second answer");
  });
  // Waiting here without pumping separates the two possible ways of delivery: an answer that had
  // arrived by now could only have run on the service's thread.
  service.join();
  EXPECT_EQ(received.count, 0) << "delivered from the engine's loop, not on the service's thread";
  EXPECT_TRUE(Driver::pumpUntil([&] { return received.count > 0; }, 2000));
  EXPECT_EQ(received.answer, "late answer");
  EXPECT_EQ(received.thread, std::this_thread::get_id());
  // A condition that never holds makes this pump for the full 50 milliseconds, so a second
  // delivery would have time to show.
  Driver::pumpUntil([] { return false; }, 50);
  EXPECT_EQ(received.count, 1);
}

TEST(EngineContract, RepliesNeverAnsweredAreDroppedAtShutDown) {
  Project project;
  // Declared outside the block so that both outlive the engine: the kept response is still needed
  // afterwards, and a late delivery would raise a count that can still be read.
  KeepingPlugin plugin;
  Received received;
  {
    Started started(project.value);
    ASSERT_NE(started.engine, nullptr);
    LudoEnginePluginRegistrarRef registrar = LudoEngineGetPluginRegistrar(started.engine, "late");
    LudoEnginePluginRegistrarSetMessageHandler(registrar, "ludo/late", &KeepingPlugin::handle,
                                               &plugin, nullptr);
    ASSERT_TRUE(Driver::send(started.engine, "ludo/late", "ping", &Received::reply, &received));
  }
  ASSERT_NE(plugin.kept, nullptr);
  // Answering after the engine has gone, here and from another thread, does nothing.
  respond(plugin.kept, "too late");
  std::thread([&] { respond(plugin.kept, "too late"); }).join();
  Driver::pumpUntil([] { return false; }, 50);
  EXPECT_EQ(received.count, 0);
  // A null response is ignored too.
  LudoEngineRespond(nullptr, nullptr, 0);
}

TEST(EngineContract, AHandlersUserDataIsReleasedOnceWhenItIsReplacedRemovedOrShutDown) {
  Project project;
  Started started(project.value);
  ASSERT_NE(started.engine, nullptr);
  LudoEnginePluginRegistrarRef registrar = LudoEngineGetPluginRegistrar(started.engine, "p");
  // Each registration gets its own counter as user data, and countRelease raises it, so the number
  // tells how often that one was released.
  int first = 0;
  int second = 0;
  int third = 0;
  int refused = 0;
  ASSERT_TRUE(
      LudoEnginePluginRegistrarSetMessageHandler(registrar, "a", &echo, &first, &countRelease));
  ASSERT_TRUE(
      LudoEnginePluginRegistrarSetMessageHandler(registrar, "a", &echo, &second, &countRelease));
  // The release happens during the call that replaces the handler, not later from the loop:
  // nothing is pumped in between.
  EXPECT_EQ(first, 1) << "replaced";
  EXPECT_EQ(second, 0);
  // A null handler removes the one that was set.
  ASSERT_TRUE(
      LudoEnginePluginRegistrarSetMessageHandler(registrar, "a", nullptr, nullptr, nullptr));
  EXPECT_EQ(second, 1) << "removed";
  // An empty channel name is refused, and what it was given stays the caller's.
  EXPECT_FALSE(
      LudoEnginePluginRegistrarSetMessageHandler(registrar, "", &echo, &refused, &countRelease));
  ASSERT_TRUE(
      LudoEnginePluginRegistrarSetMessageHandler(registrar, "b", &echo, &third, &countRelease));
  // Destroyed by hand for two reasons: the counts can be checked afterwards, and the counters,
  // declared after started, would otherwise end before it and be written to by the release at
  // shut-down.
  started.destroy();
  // The counts from before must not rise again at shut-down.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(third, 1) << "released at shut-down";
  EXPECT_EQ(refused, 0);
}

TEST(EngineContract, PluginAndChannelNamesAreCopied) {
  Project project;
  Started started(project.value);
  ASSERT_NE(started.engine, nullptr);
  // Arrays and not literals, because the test overwrites them below.
  char pluginName[] = "copied_plugin";
  char channel[] = "ludo/copied";
  LudoEnginePluginRegistrarRef registrar = LudoEngineGetPluginRegistrar(started.engine, pluginName);
  ASSERT_NE(registrar, nullptr);
  ASSERT_TRUE(
      LudoEnginePluginRegistrarSetMessageHandler(registrar, channel, &echo, nullptr, nullptr));
  // One byte less than the array, so the terminator stays: "copied_plugin" has 13 letters in 14
  // bytes, and 13 are overwritten. An engine that kept the pointer would now see a name made of z.
  std::memset(pluginName, 'z', sizeof pluginName - 1);
  std::memset(channel, 'z', sizeof channel - 1);

  // Asking again by the same name gives the same registrar, which works only if the engine
  // compares with its own copy.
  EXPECT_EQ(LudoEngineGetPluginRegistrar(started.engine, "copied_plugin"), registrar);
  // An empty plug-in name gets no registrar.
  EXPECT_EQ(LudoEngineGetPluginRegistrar(started.engine, ""), nullptr);
  Received received;
  EXPECT_TRUE(Driver::send(started.engine, "ludo/copied", "x", &Received::reply, &received));
  EXPECT_EQ(received.answer, "echo:x");
}

TEST(EngineContract, TheFrameCallbackRunsOnceOnTheEngineThread) {
  Project project;
  Started started(project.value);
  ASSERT_NE(started.engine, nullptr);
  // Counts the calls and notes the thread of the last one; the callback reaches it through its
  // user data pointer.
  struct Frames {
    int count = 0;
    std::thread::id thread;
  } frames;
  LudoEngineSetNextFrameCallback(
      started.engine,
      [](void* data) {
        auto* seen = static_cast<Frames*>(data);
        ++seen->count;
        seen->thread = std::this_thread::get_id();
      },
      &frames);
  Driver::showView(started.controller);
  LudoEngineViewControllerForceRedraw(started.controller);
  ASSERT_TRUE(Driver::pumpUntil([&] { return frames.count > 0; }, 3000));
  EXPECT_EQ(frames.thread, std::this_thread::get_id());
  // A second frame is asked for without setting the callback again. Pumping for the full 200
  // milliseconds gives it time to be drawn, and the count must still be 1.
  LudoEngineViewControllerForceRedraw(started.controller);
  Driver::pumpUntil([] { return false; }, 200);
  EXPECT_EQ(frames.count, 1) << "one-shot";
}

// Creation can fail and leave a host with null handles. Calls that return something must answer
// null or false; those that return nothing pass simply by coming back.
TEST(EngineContract, NullHandlesAreIgnored) {
  EXPECT_EQ(LudoEngineViewControllerGetEngine(nullptr), nullptr);
  EXPECT_EQ(LudoEngineViewControllerGetViewWindow(nullptr), nullptr);
  EXPECT_EQ(LudoEngineGetPluginRegistrar(nullptr, "p"), nullptr);
  EXPECT_FALSE(LudoEnginePluginRegistrarSetMessageHandler(nullptr, "c", &echo, nullptr, nullptr));
  intptr_t result = 0;
  EXPECT_FALSE(LudoEngineViewControllerHandleTopLevelMessage(nullptr, nullptr, 0, 0, 0, &result));
  LudoEngineViewControllerForceRedraw(nullptr);
  LudoEngineReloadSystemFonts(nullptr);
  LudoEngineSetNextFrameCallback(nullptr, nullptr, nullptr);
  LudoEngineViewControllerDestroy(nullptr);
}

}  // namespace
}  // namespace ludo::engine_contract
