/*
 * Drives the engine through its C interface with a small app library as the app, and checks what
 * the app, the plug-in handlers and the host get to see. The app library appends to a text journal
 * from its hooks; the tests compare the part added since SetUp with exact strings, so order is
 * checked along with content. The entry point runs from the event loop, so a test must spin the
 * loop before it looks for the entry point's traces. A controller is destroyed before the next one
 * is created, since the application object comes and goes with it.
 */
#include <engine/engine_api.h>
#include <engine_qt/qt_engine.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QQuickItem>
#include <QQuickView>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// resolve() loads the library if need be, and the QLibrary destructor does not unload it, so the
// journal outlives this local object.
std::string fullJournal() {
  QLibrary app(TEST_APP_LIBRARY);
  auto read = reinterpret_cast<const char* (*)()>(app.resolve("LudoTestAppJournal"));
  // The text is copied at once, because the pointer leads into the app's own string, which changes
  // as the journal grows.
  return read == nullptr ? std::string("(no journal)") : read();
}

// The app library may stay loaded from one test to the next, its journal with it; each test
// reads what it added since it began.
size_t journalStart = 0;

class QtEngineTest : public ::testing::Test {
 protected:
  // With 40 characters left by earlier tests, for example, journal() starts reading at offset 40.
  void SetUp() override { journalStart = fullJournal().size(); }
};

std::string journal() {
  const std::string all = fullJournal();
  // A journal shorter than the mark means that the library was unloaded and loaded afresh, so its
  // whole text belongs to this test.
  return all.size() < journalStart ? all : all.substr(journalStart);
}

// Runs the event loop until `done` holds or two seconds have passed.
template <class Predicate>
bool spinUntil(Predicate done) {
  QDeadlineTimer deadline(2000);
  while (!done() && !deadline.hasExpired()) {
    // A round handles events for about 20 ms at most, so the condition and the deadline are looked
    // at again even while events keep coming.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // Asked once more, so that a condition met in the last round counts even if the deadline passed
  // meanwhile.
  return done();
}

// The member order matters: `value` takes the size and data pointer of `arguments`, which must be
// initialised first. Whoever replaces the vector's contents has to set the pointer and the count
// again.
struct Project {
  std::vector<const char*> arguments;
  LudoEngineProject value;
  explicit Project(const char* library = TEST_APP_LIBRARY, const char* entry = nullptr)
      : arguments{"--first", "with blank"},
        value{sizeof(LudoEngineProject), TEST_ASSET_FOLDER, "", library, entry,
              arguments.size(),          arguments.data()} {}
};

TEST_F(QtEngineTest, RunsTheAppInItsViewAndReportsTheFirstFrameOnce) {
  Project project;
  LudoEngineViewControllerRef controller =
      LudoEngineViewControllerCreate(320, 240, &project.value, nullptr);
  ASSERT_NE(controller, nullptr);
  LudoEngineRef engine = LudoEngineViewControllerGetEngine(controller);
  ASSERT_NE(engine, nullptr);
  ASSERT_NE(QCoreApplication::instance(), nullptr) << "the engine makes the application object";
  // The host registers its plug-ins first; the entry point runs once the event loop turns.
  EXPECT_EQ(journal(), "");
  LudoEngineGetPluginRegistrar(engine, "AudioplayersPlugin");
  EXPECT_EQ(journal(), "plugin AudioplayersPlugin;");

  QQuickView* view = ludo::qtengine::view(controller);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->size(), QSize(320, 240));
  // The root object appears once the entry point has set the view's source, so waiting for it also
  // waits for the "main" entry in the journal.
  EXPECT_TRUE(spinUntil([&] { return view->rootObject() != nullptr; }));
  EXPECT_EQ(journal(), "plugin AudioplayersPlugin;main [--first] [with blank];");
  EXPECT_EQ(view->rootObject()->objectName(), "test-root");
  EXPECT_NE(LudoEngineViewControllerGetViewWindow(controller), nullptr);

  int frames = 0;
  // A lambda without captures converts to the plain function pointer the C interface takes, so the
  // counter has to travel as user data.
  LudoEngineSetNextFrameCallback(
      engine, [](void* count) { ++*static_cast<int*>(count); }, &frames);
  view->show();
  LudoEngineViewControllerForceRedraw(controller);
  EXPECT_TRUE(spinUntil([&] { return frames == 1; }));
  // The engine hears of a drawn frame through a queued call; one queued after it runs later, so
  // once it has run the second frame has reached the engine too.
  int swapped = 0;
  // The signal can come from Qt's render thread; the queued connection with the view as context
  // runs the counter on the view's thread, inside spinUntil.
  QObject::connect(
      view, &QQuickWindow::frameSwapped, view, [&] { ++swapped; }, Qt::QueuedConnection);
  LudoEngineViewControllerForceRedraw(controller);
  EXPECT_TRUE(spinUntil([&] { return swapped > 0; }));
  EXPECT_EQ(frames, 1) << "the callback is one-shot";

  LudoEngineReloadSystemFonts(engine);
  LudoEngineViewControllerDestroy(controller);
  EXPECT_EQ(QCoreApplication::instance(), nullptr) << "the application object goes with it";
}

TEST_F(QtEngineTest, AnAppLibraryThatCannotRunIsReportedAsInvalid) {
  struct Case {
    const char* library;
    const char* entry;
  };
  // A file that is no library, and a library without the entry point asked for.
  for (const Case& c :
       {Case{TEST_ASSET_FOLDER "/app/main.qml", nullptr}, Case{TEST_APP_LIBRARY, "other"}}) {
    Project project(c.library, c.entry);
    // Zeroed first, so a code or message found afterwards was put there by the call.
    LudoEngineError error{};
    EXPECT_EQ(LudoEngineViewControllerCreate(320, 240, &project.value, &error), nullptr);
    EXPECT_EQ(error.code, LudoEngineErrorAppLibraryInvalid) << c.library;
    EXPECT_NE(error.message[0], '\0') << c.library;
  }
}

// Callbacks for the C interface, which keep their state behind the user data pointer. One handler
// answers during the call, the other leaves the answer to the test.
struct Echo {
  static void handle(void*, const uint8_t* message, size_t size, LudoEngineResponseRef response) {
    // The length is given because the bytes carry no terminator: the 4 bytes of "ping" become the
    // 9 bytes of "echo:ping".
    std::string answer = "echo:" + std::string(reinterpret_cast<const char*>(message), size);
    LudoEngineRespond(response, reinterpret_cast<const uint8_t*>(answer.data()), answer.size());
  }
  // Returns without answering. The test must respond through the stored reference, and a further
  // message overwrites it.
  static void later(void* pending, const uint8_t*, size_t, LudoEngineResponseRef response) {
    *static_cast<LudoEngineResponseRef*>(pending) = response;
  }
  static void collect(void* out, const uint8_t* data, size_t size) {
    *static_cast<std::string*>(out) = std::string(reinterpret_cast<const char*>(data), size);
  }
};

TEST_F(QtEngineTest, RegistrarsByNameRouteChannelMessages) {
  Project project;
  LudoEngineViewControllerRef controller =
      LudoEngineViewControllerCreate(200, 200, &project.value, nullptr);
  LudoEngineRef engine = LudoEngineViewControllerGetEngine(controller);
  ASSERT_NE(engine, nullptr);

  LudoEnginePluginRegistrarRef audio = LudoEngineGetPluginRegistrar(engine, "AudioplayersPlugin");
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(LudoEngineGetPluginRegistrar(engine, "AudioplayersPlugin"), audio);
  EXPECT_NE(LudoEngineGetPluginRegistrar(engine, "UrlLauncherPlugin"), audio);
  EXPECT_EQ(LudoEngineGetPluginRegistrar(engine, ""), nullptr);
  // Four requests leave two entries: neither the repeated name nor the empty one reaches the app's
  // hook.
  EXPECT_EQ(journal(), "plugin AudioplayersPlugin;plugin UrlLauncherPlugin;");

  const std::string ping = "ping";
  const auto* bytes = reinterpret_cast<const uint8_t*>(ping.data());
  std::string reply;
  EXPECT_FALSE(
      ludo::qtengine::sendPlatformMessage(engine, "audio", bytes, 4, &Echo::collect, &reply));
  ASSERT_TRUE(
      LudoEnginePluginRegistrarSetMessageHandler(audio, "audio", &Echo::handle, nullptr, nullptr));
  EXPECT_TRUE(
      ludo::qtengine::sendPlatformMessage(engine, "audio", bytes, 4, &Echo::collect, &reply));
  EXPECT_EQ(reply, "echo:ping");

  // A handler may answer after it returned.
  LudoEngineResponseRef pending = nullptr;
  // Setting a handler on a channel that has one replaces it, so the next message reaches `later`
  // and no longer `handle`.
  ASSERT_TRUE(
      LudoEnginePluginRegistrarSetMessageHandler(audio, "audio", &Echo::later, &pending, nullptr));
  reply.clear();
  ludo::qtengine::sendPlatformMessage(engine, "audio", bytes, 4, &Echo::collect, &reply);
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(reply, "");
  // Answered on the engine's own thread, the reply arrives before the call returns, so the event
  // loop need not turn first.
  LudoEngineRespond(pending, reinterpret_cast<const uint8_t*>("late"), 4);
  EXPECT_EQ(reply, "late");

  // A null handler takes the channel's handler away and still counts as success; sending then
  // reports false again.
  ASSERT_TRUE(
      LudoEnginePluginRegistrarSetMessageHandler(audio, "audio", nullptr, nullptr, nullptr));
  EXPECT_FALSE(
      ludo::qtengine::sendPlatformMessage(engine, "audio", bytes, 4, &Echo::collect, &reply));

  // An unanswered message is released with the engine.
  LudoEnginePluginRegistrarSetMessageHandler(audio, "audio", &Echo::later, &pending, nullptr);
  ludo::qtengine::sendPlatformMessage(engine, "audio", bytes, 4, &Echo::collect, &reply);
  LudoEngineViewControllerDestroy(controller);
}

TEST_F(QtEngineTest, TheAppReachesTheHostsPluginsThroughItsLaunch) {
  for (bool listening : {true, false}) {
    Project project;
    project.arguments = {"--send"};
    // The assignment may have moved the vector's storage and changed its length, so both fields
    // are set again.
    project.value.entryPointArguments = project.arguments.data();
    project.value.entryPointArgumentCount = project.arguments.size();
    const std::string before = journal();
    LudoEngineViewControllerRef controller =
        LudoEngineViewControllerCreate(64, 64, &project.value, nullptr);
    LudoEngineRef engine = LudoEngineViewControllerGetEngine(controller);
    ASSERT_NE(engine, nullptr);
    // Registered before the event loop turns, so the handler is in place when the entry point
    // sends its greeting.
    if (listening) {
      LudoEnginePluginRegistrarSetMessageHandler(LudoEngineGetPluginRegistrar(engine, "test"),
                                                 "ludo/test", &Echo::handle, nullptr, nullptr);
    }
    // The search starts behind the text of the earlier round; otherwise the second round would
    // find the first one's "main [--send]" and stop waiting too soon.
    ASSERT_TRUE(spinUntil(
        [&] { return journal().find("main [--send]", before.size()) != std::string::npos; }));
    const std::string added = journal().substr(before.size());
    EXPECT_EQ(added, listening ? "plugin test;main [--send];reply echo:hello;"
                               : "main [--send];no plug-in;");
    LudoEngineViewControllerDestroy(controller);
  }
}

TEST_F(QtEngineTest, RelativeProjectPathsLieUnderTheProgramsFolder) {
  // A host names the app library relative to the program's folder, wherever it was started.
  const QString programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  const QByteArray relative =
      QFileInfo(programFolder).dir().relativeFilePath(QStringLiteral(TEST_APP_LIBRARY)).toUtf8();
  // An absolute path would load from any folder and prove nothing about relative ones.
  ASSERT_FALSE(QDir::isAbsolutePath(QString::fromUtf8(relative)));
  const QString started = QDir::currentPath();
  // Away from the starting folder, the path leads to the library only if it is resolved against
  // the program's folder.
  QDir::setCurrent(QDir::rootPath());
  Project project(relative.constData());
  LudoEngineViewControllerRef controller =
      LudoEngineViewControllerCreate(64, 64, &project.value, nullptr);
  EXPECT_NE(LudoEngineViewControllerGetEngine(controller), nullptr) << relative.constData();
  LudoEngineViewControllerDestroy(controller);
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  QDir::setCurrent(started);
}

TEST_F(QtEngineTest, TheApplicationCarriesTheNameTheHostGaveIt) {
  // The host names the application either in Qt before the engine starts (the Linux program)
  // or in the project (the Windows program, which has no Qt of its own). On X11 the program
  // name becomes the window's WM_CLASS; the name also picks the folder the app's data lives in.
  struct Case {
    const char* setInQt;
    const char* inProject;
    const char* expected;
  };
  // An empty project name counts as none: with "ludo-quenzy" set in Qt and "" in the project, Qt's
  // name stays.
  for (const Case& c :
       {Case{"ludo-quenzy", nullptr, "ludo-quenzy"}, Case{"", nullptr, nullptr},
        Case{"", "LudoQuenzy", "LudoQuenzy"}, Case{"ludo-quenzy", "", "ludo-quenzy"}}) {
    // Qt keeps this name outside the application object, so it would carry over from the round
    // before if it were not set each time.
    QCoreApplication::setApplicationName(QString::fromLatin1(c.setInQt));
    Project project;
    project.value.applicationName = c.inProject;
    LudoEngineViewControllerRef controller =
        LudoEngineViewControllerCreate(64, 64, &project.value, nullptr);
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    const QString expected = QString::fromLatin1(c.expected ? c.expected : "ludo-engine");
    EXPECT_EQ(QCoreApplication::arguments().value(0), expected) << c.inProject;
    if (c.expected != nullptr) {
      EXPECT_EQ(QCoreApplication::applicationName(), expected);
      // The last part of this path is the application name, which shows that the app's folders
      // follow it.
      EXPECT_EQ(
          QFileInfo(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).fileName(),
          expected);
    }
    LudoEngineViewControllerDestroy(controller);
  }
}

// 96 DPI is what Windows calls 100 percent scaling, so an unknown monitor leaves sizes unscaled.
TEST_F(QtEngineTest, UnknownMonitorCountsAsNinetySixDpi) {
  EXPECT_EQ(LudoEngineGetDpiForMonitor(nullptr), 96u);
}

}  // namespace
