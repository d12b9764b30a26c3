// Runs the built LudoQuenzy.exe against the stand-in engine, which writes
// what it was given to a file and closes the window after its first frame.
#include <engine/engine_api.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "program_files.h"
#include "scoped_environment.h"
#include "scoped_registry_value.h"
#include "standin_record.h"

namespace ludo::host {
namespace {

using test_support::FromHex;
using test_support::Hex;
using test_support::IndexOfLine;
using test_support::LinesStartingWith;
using test_support::ScopedEnvironment;
using test_support::ScopedRegistryValue;
using test_support::SplitLines;

struct ProgramRun {
  DWORD exitCode = 0xFFFFFFFF;
  std::vector<std::string> record;
  std::string output;  // standard output and error together
};

std::string ReadFile(const std::string& path) {
  std::string text;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
  }
  return text;
}

// Starts the program (the built one unless another is named) with the given
// text after its name, in the given working folder, and waits for its end.
ProgramRun RunProgram(const wchar_t* arguments, const char* failing = nullptr,
                      const std::wstring& program = test_support::HostProgramPath(),
                      const wchar_t* workingFolder = nullptr) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string log =
      std::string(folder) + "ludo_program_test_" + std::to_string(GetCurrentProcessId()) + ".log";
  DeleteFileA(log.c_str());
  ScopedEnvironment logPath("LUDO_STANDIN_LOG", log);
  ScopedEnvironment close("LUDO_STANDIN_CLOSE_AFTER_FRAME", "1");
  std::optional<ScopedEnvironment> failure;
  if (failing != nullptr) failure.emplace("LUDO_STANDIN_FAIL", failing);

  std::wstring commandLine = L"\"" + program + L"\" " + arguments;
  // Both output streams go to one pipe; the program writes far less than it holds.
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  ProgramRun run;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 1 << 16)) {
    ADD_FAILURE() << "no pipe, error " << GetLastError();
    return run;
  }
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      0, nullptr, workingFolder, &startup, &process);
  CloseHandle(writeEnd);
  if (!started) {
    ADD_FAILURE() << "cannot start the program, error " << GetLastError();
    CloseHandle(readEnd);
    return run;
  }
  if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 99);
    ADD_FAILURE() << "the program did not end";
  }
  GetExitCodeProcess(process.hProcess, &run.exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Only what is there: under Wine another process may hold the pipe's write end open.
  char buffer[4096];
  DWORD available = 0;
  while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    DWORD n = 0;
    if (!::ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) || n == 0) break;
    run.output.append(buffer, n);
  }
  CloseHandle(readEnd);
  run.record = SplitLines(ReadFile(log));
  DeleteFileA(log.c_str());
  return run;
}

std::vector<std::string> Arguments(const ProgramRun& run) {
  std::vector<std::string> arguments;
  for (const std::string& line : LinesStartingWith(run.record, "argument ")) {
    arguments.push_back(FromHex(line.substr(9)));
  }
  return arguments;
}

TEST(Program, ExitsWith0AfterTheWindowIsClosed) {
  const ProgramRun run = RunProgram(L"");
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_GE(IndexOfLine(run.record, "top-level shown LUDO_QUENZY_WINDOW"), 0);
  EXPECT_GE(IndexOfLine(run.record, "shut down"), 0);
  EXPECT_EQ(LinesStartingWith(run.record, "arguments ").at(0), "arguments 0");
}

TEST(Program, ShowsTheWindowBeforeTheEnginesFirstFrame) {
  const ProgramRun run = RunProgram(L"");
  EXPECT_EQ(LinesStartingWith(run.record, "frame visible").at(0), "frame visible 1");
}

// The engine's shell and media calls need the main thread in a single-threaded apartment.
TEST(Program, StartsTheEngineInASingleThreadedApartment) {
  const ProgramRun run = RunProgram(L"");
  EXPECT_EQ(LinesStartingWith(run.record, "apartment ").at(0), "apartment single-threaded");
}

TEST(Program, DescribesTheAppInTheDataFolder) {
  const ProgramRun run = RunProgram(L"");
  const std::vector<std::string> expected = {
      "assets " + Hex("data\\assets"), "icu " + Hex("data\\unicode_data.dat"),
      "app " + Hex("data\\app.dll"), "entry ", "name " + Hex("LudoQuenzy")};
  for (const std::string& line : expected) {
    EXPECT_GE(IndexOfLine(run.record, line), 0) << line;
  }
}

TEST(Program, PassesTheArgumentsAfterItsNameAsUtf8) {
  // Quoted blanks stay inside one argument; an empty argument and one holding
  // an unpaired surrogate both arrive as empty strings.
  std::wstring arguments = L"one \"two words\" \"\" J\u00fcrgen \U0001F3B2 x";
  arguments += wchar_t(0xD800);
  arguments += L"y last";
  const ProgramRun run = RunProgram(arguments.c_str());
  EXPECT_EQ(run.exitCode, 0u);
  const std::vector<std::string> expected = {
      "one", "two words", "", "J\xc3\xbcrgen", "\xf0\x9f\x8e\xb2", "", "last"};
  EXPECT_EQ(Arguments(run), expected);
}

TEST(Program, ExitsWith1WithoutShowingAWindowWhenTheEngineCannotStart) {
  const ProgramRun run = RunProgram(L"", "graphics");
  EXPECT_EQ(run.exitCode, 1u);
  ASSERT_GE(IndexOfLine(run.record, "create "), 0);
  EXPECT_GE(IndexOfLine(run.record, "failed " + std::to_string(LudoEngineErrorGraphics)), 0);
  EXPECT_EQ(IndexOfLine(run.record, "top-level shown"), -1);
  EXPECT_EQ(IndexOfLine(run.record, "frame"), -1);
  // The engine's reason reaches standard error, for a console or a debugger to show.
  EXPECT_NE(run.output.find("the engine could not start (" +
                            std::to_string(LudoEngineErrorGraphics) + "): "),
            std::string::npos)
      << run.output;
}

// A copy of the program and the libraries it imports in a folder of its own,
// with an asset folder but, until it is added, no app library.
class ProgramCopy {
 public:
  explicit ProgramCopy(std::wstring programName = L"LudoQuenzy.exe")
      : _programName(std::move(programName)) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    _folder = std::wstring(temp) + L"ludo_program_copy_" + std::to_wstring(GetCurrentProcessId());
    const std::wstring built = test_support::HostProgramPath();
    _builtFolder = built.substr(0, built.find_last_of(L"\\/"));
    CreateDirectoryW(_folder.c_str(), nullptr);
    CreateDirectoryW((_folder + L"\\data").c_str(), nullptr);
    CreateDirectoryW((_folder + L"\\data\\assets").c_str(), nullptr);
    for (const wchar_t* file : kFiles) Copy(file);
    Copy(L"LudoQuenzy.exe", _programName);
  }
  ~ProgramCopy() {
    for (const wchar_t* file : kFiles) DeleteFileW((_folder + L"\\" + file).c_str());
    DeleteFileW(Program().c_str());
    DeleteFileW((_folder + L"\\data\\app.dll").c_str());
    RemoveDirectoryW((_folder + L"\\data\\assets").c_str());
    RemoveDirectoryW((_folder + L"\\data").c_str());
    RemoveDirectoryW(_folder.c_str());
  }
  ProgramCopy(const ProgramCopy&) = delete;
  ProgramCopy& operator=(const ProgramCopy&) = delete;

  void AddAppLibrary() { Copy(L"data\\app.dll"); }
  std::wstring Program() const { return _folder + L"\\" + _programName; }
  // The built program's folder, whose own "data" holds an app library.
  const std::wstring& BuiltFolder() const { return _builtFolder; }

 private:
  static constexpr const wchar_t* kFiles[] = {L"ludo_engine.dll", L"ludo_audio_player_plugin.dll",
                                              L"ludo_url_opener_plugin.dll"};
  void Copy(const std::wstring& file, const std::wstring& as = L"") {
    EXPECT_TRUE(CopyFileW((_builtFolder + L"\\" + file).c_str(),
                          (_folder + L"\\" + (as.empty() ? file : as)).c_str(), FALSE))
        << "error " << GetLastError();
  }

  std::wstring _programName;
  std::wstring _folder;
  std::wstring _builtFolder;
};

// Started from the built program's folder, whose "data" has everything, the
// copy still looks for its app library beside itself and reports it missing.
TEST(Program, LooksForItsDataBesideItselfAndReportsAMissingAppLibrary) {
  ProgramCopy copy;
  const ProgramRun missing = RunProgram(L"", nullptr, copy.Program(), copy.BuiltFolder().c_str());
  EXPECT_EQ(missing.exitCode, 1u);
  EXPECT_NE(missing.output.find("the engine could not start (" +
                                std::to_string(LudoEngineErrorAppLibraryMissing) + "): "),
            std::string::npos)
      << missing.output;
  EXPECT_EQ(IndexOfLine(missing.record, "top-level shown"), -1);

  copy.AddAppLibrary();
  const ProgramRun complete = RunProgram(L"", nullptr, copy.Program(), copy.BuiltFolder().c_str());
  EXPECT_EQ(complete.exitCode, 0u) << complete.output;
}

// Where the app keeps its data follows the application's name, which must not change with the
// program's file name.
TEST(Program, ARenamedProgramKeepsItsApplicationName) {
  ProgramCopy copy(L"Ludo Quenzy (2).exe");
  copy.AddAppLibrary();
  const ProgramRun run = RunProgram(L"", nullptr, copy.Program(), copy.BuiltFolder().c_str());
  EXPECT_EQ(run.exitCode, 0u) << run.output;
  EXPECT_EQ(LinesStartingWith(run.record, "name ").at(0), "name " + Hex("LudoQuenzy"));
}

struct Placement {
  int x, y, width, height, dpi;
};

Placement PlacementOf(const ProgramRun& run) {
  // "after frame visible 1 window X Y W H client L T W H dpi D"
  Placement placed{};
  const std::vector<std::string> lines = LinesStartingWith(run.record, "after frame ");
  if (lines.empty()) return placed;
  int visible = 0;
  int clientLeft = 0;
  int clientTop = 0;
  int clientWidth = 0;
  int clientHeight = 0;
  std::sscanf(lines[0].c_str(),
              "after frame visible %d window %d %d %d %d client %d %d %d %d dpi %d", &visible,
              &placed.x, &placed.y, &placed.width, &placed.height, &clientLeft, &clientTop,
              &clientWidth, &clientHeight, &placed.dpi);
  return placed;
}

class ProgramPlacementTest : public ::testing::TestWithParam<int> {};

// Needs a desktop with a taskbar (Wine's virtual desktop under Xvfb), so that
// the work area is smaller than the monitor.
TEST_P(ProgramPlacementTest, ScalesByTheMonitorDpiAndCentresInTheWorkArea) {
  const int dpi = GetParam();
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST), &info);
  const RECT work = info.rcWork;
  ASSERT_NE(work.bottom, info.rcMonitor.bottom) << "no taskbar: the work area is the monitor";
  const int workWidth = work.right - work.left;
  const int workHeight = work.bottom - work.top;

  ScopedRegistryValue logPixels(L"Control Panel\\Desktop", L"LogPixels", static_cast<DWORD>(dpi));
  const ProgramRun run = RunProgram(L"");
  ASSERT_EQ(run.exitCode, 0u);
  const Placement placed = PlacementOf(run);
  ASSERT_EQ(placed.dpi, dpi);
  const int width = std::min(1080 * dpi / 96, workWidth - 32);
  const int height = std::min(800 * dpi / 96, workHeight - 32);
  EXPECT_EQ(placed.width, width);
  EXPECT_EQ(placed.height, height);
  EXPECT_EQ(placed.x, work.left + (workWidth - width) / 2);
  EXPECT_EQ(placed.y, work.top + (workHeight - height) / 2);
}

INSTANTIATE_TEST_SUITE_P(Dpi, ProgramPlacementTest, ::testing::Values(96, 144, 192));

}  // namespace
}  // namespace ludo::host
