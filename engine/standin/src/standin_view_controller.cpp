/*
 * Starts and ends an engine with its view, and records what the host passed in and which window
 * messages it forwarded. Start logs the request, runs its checks in a fixed order and builds the
 * engine and then the view only when they all pass. Later messages go through
 * HandleTopLevelMessage, which follows the lifecycle first and then decides whether to claim the
 * message. That decision rests on one process-wide setting shared by all controllers and kept
 * without a lock.
 */
#include "standin_view_controller.h"

#include <objbase.h>

#include <string>

#include "show_watcher.h"
#include "standin_log.h"

namespace ludo::standin {

namespace {

// A flag of its own, so that message number 0 can be claimed as well.
bool consumeSet = false;
uint32_t consumedMessage = 0;
intptr_t consumedResult = 0;

std::string Text(const char* value) {
  // Null and empty stay apart in the record: null gives "(none)", an empty string gives nothing
  // after the label.
  return value == nullptr ? "(none)" : Hex(value);
}

void LogProject(const LudoEngineProject* project) {
  StandinLog& log = StandinLog::Instance();
  if (project == nullptr) {
    log.Add("project (none)");
    return;
  }
  log.Add("assets " + Text(project->assetFolder));
  log.Add("icu " + Text(project->icuDataFile));
  log.Add("app " + Text(project->appLibrary));
  log.Add("entry " + Text(project->entryPoint));
  log.Add("arguments " + std::to_string(project->entryPointArgumentCount));
  for (size_t i = 0; i < project->entryPointArgumentCount; ++i) {
    log.Add("argument " + Hex(project->entryPointArguments[i]));
  }
  log.Add("name " + Text(project->applicationName));
}

// The COM apartment of the creating thread, which a real engine's shell and
// media calls depend on: only a single-threaded one serves them.
std::string ApartmentName() {
  APTTYPE type{};
  APTTYPEQUALIFIER qualifier{};
  // The call fails on a thread where COM has not been initialised.
  if (FAILED(CoGetApartmentType(&type, &qualifier))) return "none";
  switch (type) {
    case APTTYPE_STA:
    case APTTYPE_MAINSTA:
      return "single-threaded";
    case APTTYPE_MTA:
      // An implicit apartment means that only some other thread initialised COM, so this thread
      // counts as having none.
      return qualifier == APTTYPEQUALIFIER_IMPLICIT_MTA ? "none" : "multithreaded";
    default:
      return "neutral";
  }
}

std::wstring Wide(const char* utf8) {
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
  // The size includes the terminator: "abc" gives 4, an empty string 1 and invalid UTF-8 0. The
  // last two both return an empty name.
  if (size <= 1) return {};
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, wide.data(), size);
  wide.resize(static_cast<size_t>(size - 1));
  return wide;
}

// A project path as a file name: a relative one lies under the running program's folder.
std::wstring Resolved(const char* path) {
  const std::wstring name = path == nullptr ? std::wstring() : Wide(path);
  const bool absolute =
      name.size() >= 2 && (name[1] == L':' || (name[0] == L'\\' && name[1] == L'\\'));
  // Absolute means a drive, as in C:\data, or two leading backslashes. An empty name stays empty,
  // so the existence checks fail instead of finding the program's folder.
  if (name.empty() || absolute) return name;
  wchar_t program[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring folder(program);
  // Keeps the last separator: C:\game\ludo.exe becomes C:\game\, and the name is added straight
  // after it.
  folder.resize(folder.find_last_of(L"\\/") + 1);
  return folder + name;
}

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

engine::CreationFailure StandinViewController::Start(int width, int height,
                                                     const LudoEngineProject* given) {
  ShowWatcher::Start();
  StandinLog& log = StandinLog::Instance();
  log.Add("create " + std::to_string(width) + " " + std::to_string(height));
  log.Add("apartment " + ApartmentName());
  LudoEngineProject project;
  engine::CreationFailure failure = engine::checkProjectLayout(given, project);
  LogProject(given == nullptr ? nullptr : &project);
  // Each check runs only while no failure is set, so the first one found is reported: a zero width
  // with a missing asset folder gives the size error.
  if (failure.code == LudoEngineErrorNone && (width <= 0 || height <= 0)) {
    failure = {LudoEngineErrorInvalidArgument, "the view size is not positive"};
  }
  if (failure.code == LudoEngineErrorNone && !IsFolder(Resolved(project.assetFolder))) {
    failure = {LudoEngineErrorAssetFolderMissing,
               std::string("the asset folder ") + project.assetFolder + " does not exist"};
  }
  if (failure.code == LudoEngineErrorNone && !IsFile(Resolved(project.appLibrary))) {
    failure = {LudoEngineErrorAppLibraryMissing,
               std::string("the app library ") + project.appLibrary + " does not exist"};
  }
  if (failure.code == LudoEngineErrorNone) {
    _engine = std::make_unique<StandinEngine>();
    // The forced failure leaves _view null and so takes the same path as a window that could not
    // be made.
    if (EnvironmentValue("LUDO_STANDIN_FAIL") != "graphics") {
      _view = std::make_unique<StandinView>(*_engine, width, height);
    }
    if (_view == nullptr || _view->Window() == nullptr) {
      failure = {LudoEngineErrorGraphics, "the view window could not be made"};
    } else {
      // The engine is given the view only once its window exists.
      _engine->AttachView(_view.get());
    }
  }
  if (failure.code != LudoEngineErrorNone) log.Add("failed " + std::to_string(failure.code));
  return failure;
}

StandinViewController::~StandinViewController() {
  // The view holds a reference to the engine, so it must go first. Resetting both here also puts
  // "shut down" after their own end in the record.
  _view.reset();
  _engine.reset();
  StandinLog::Instance().Add("shut down");
}

void StandinViewController::ForgetConsumedMessage() {
  consumeSet = false;
}

bool StandinViewController::HandleTopLevelMessage(void*, uint32_t message, uintptr_t wparam,
                                                  intptr_t, intptr_t* result) {
  StandinLog::Instance().Add("message " + std::to_string(message));
  // The stand-in has no app to tell; the record shows what a real engine would tell it.
  if (const auto state = _lifecycle.follow(message, wparam)) {
    StandinLog::Instance().Add(std::string("lifecycle ") + engine::name(*state));
  }
  // When the message is not claimed, result is left untouched.
  if (!consumeSet || message != consumedMessage) return false;
  if (result != nullptr) *result = consumedResult;
  return true;
}

void StandinViewController::ConsumeMessage(uint32_t message, intptr_t result) {
  // Only one message is held at a time: a new call replaces the last, and it is claimed every time
  // it comes until ForgetConsumedMessage is called.
  consumeSet = true;
  consumedMessage = message;
  consumedResult = result;
}

}  // namespace ludo::standin
