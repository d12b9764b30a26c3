/*
 * Routes plug-in messages to handlers by channel name and brings their answers back to the
 * engine's thread. Send opens an entry in the reply table and passes the handler a response; the
 * table is given Post as its way to queue work on a message-only window. PostProcedure runs that
 * work when the thread that created the engine pumps messages, so queued answers need a running
 * message loop.
 */
#include "standin_engine.h"

#include <engine_common/reply_table.h>

#include <optional>

#include "standin_log.h"
#include "standin_view.h"

namespace ludo::standin {

namespace {

constexpr wchar_t kPostClass[] = L"LUDO_STANDIN_POST";
constexpr UINT kRunPosted = WM_APP + 2;

// Set by RegistrarFor and cleared when that same engine is destroyed.
StandinEngine* current = nullptr;

using Work = std::function<void()>;

}  // namespace

StandinEngine::StandinEngine() {
  WNDCLASSW windowClass{};
  // The window class outlives a single engine, so a later engine finds it registered and skips
  // this step.
  if (!GetClassInfoW(StandinModule(), kPostClass, &windowClass)) {
    windowClass.lpfnWndProc = &StandinEngine::PostProcedure;
    windowClass.hInstance = StandinModule();
    windowClass.lpszClassName = kPostClass;
    RegisterClassW(&windowClass);
  }
  _postWindow = CreateWindowExW(0, kPostClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                StandinModule(), nullptr);
}

StandinEngine::~StandinEngine() {
  if (current == this) current = nullptr;
  // No thread can post to this engine once its replies are dropped.
  engine::ReplyTable::dropAll(this);
  if (_postWindow != nullptr) {
    MSG queued;
    // A queued message owns its Work on the heap; destroying the window would discard the message
    // without freeing it.
    while (PeekMessageW(&queued, _postWindow, kRunPosted, kRunPosted, PM_REMOVE)) {
      delete reinterpret_cast<Work*>(queued.lParam);
    }
    DestroyWindow(_postWindow);
  }
  std::map<std::string, Handler> handlers;
  // Emptied first, so a release callback that reaches this engine does not change the map being
  // walked.
  handlers.swap(_handlers);
  for (const auto& [channel, handler] : handlers) Release(handler);
}

StandinEngine* StandinEngine::Current() {
  return current;
}

StandinEngine::Registrar* StandinEngine::RegistrarFor(const std::string& pluginName) {
  current = this;
  const bool parked = _view != nullptr && _view->Parked();
  StandinLog::Instance().Add("registrar " + pluginName + " parked " + (parked ? "1" : "0"));
  auto& slot = _registrars[pluginName];
  // Made on the first request for a name; later requests get the same pointer, valid as long as
  // the engine.
  if (!slot) slot = std::make_unique<Registrar>(Registrar{this, pluginName});
  return slot.get();
}

void StandinEngine::Release(const Handler& handler) {
  if (handler.release != nullptr) handler.release(handler.userData);
}

bool StandinEngine::SetHandler(Registrar* registrar, const std::string& channel,
                               LudoEngineMessageHandler handler, void* userData,
                               LudoEngineReleaseCallback release) {
  if (channel.empty()) return false;
  std::optional<Handler> previous;
  if (const auto found = _handlers.find(channel); found != _handlers.end()) {
    previous = found->second;
    _handlers.erase(found);
  }
  if (handler != nullptr) {
    StandinLog::Instance().Add("channel " + registrar->pluginName + " " + channel);
    _handlers[channel] = Handler{handler, userData, release};
  }
  // Released last: the callback may register again.
  if (previous) Release(*previous);
  return true;
}

bool StandinEngine::Send(const std::string& channel, const std::string& message, Reply reply) {
  const auto found = _handlers.find(channel);
  if (found == _handlers.end()) return false;
  // Copied, because the handler may replace or remove itself through SetHandler during the call,
  // which erases the map entry.
  const Handler handler = found->second;
  LudoEngineResponseRef response = engine::ReplyTable::open(
      this, std::move(reply), [this](Work work) { Post(std::move(work)); });
  handler.function(handler.userData, reinterpret_cast<const uint8_t*>(message.data()),
                   message.size(), response);
  return true;
}

void StandinEngine::Post(Work work) {
  auto* posted = new Work(std::move(work));
  if (_postWindow == nullptr ||
      !PostMessageW(_postWindow, kRunPosted, 0, reinterpret_cast<LPARAM>(posted))) {
    // The message takes ownership only if it was posted; otherwise the work is freed here without
    // having run.
    delete posted;
  }
}

LRESULT CALLBACK StandinEngine::PostProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
  if (message != kRunPosted) return DefWindowProcW(window, message, wparam, lparam);
  // Takes back the ownership that Post gave to the message, so the work is freed after its single
  // run.
  std::unique_ptr<Work> work(reinterpret_cast<Work*>(lparam));
  (*work)();
  return 0;
}

void StandinEngine::SetNextFrameCallback(LudoEngineFrameCallback callback, void* userData) {
  _nextFrame = callback;
  _nextFrameData = userData;
}

void StandinEngine::FrameDrawn() {
  // Taken out first: the callback may set the next one.
  LudoEngineFrameCallback callback = _nextFrame;
  void* userData = _nextFrameData;
  _nextFrame = nullptr;
  _nextFrameData = nullptr;
  if (callback) callback(userData);
}

void StandinEngine::ReloadFonts() {
  StandinLog::Instance().Add("fonts reloaded");
}

}  // namespace ludo::standin
