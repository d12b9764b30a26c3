#pragma once

#include <engine/engine_api.h>
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ludo::standin {

class StandinView;

// The engine half of the stand-in: hands out registrars, routes plug-in
// channels and keeps the one-shot next-frame callback.
class StandinEngine {
 public:
  struct Registrar {
    StandinEngine* engine;
    std::string pluginName;
  };
  using Reply = std::function<void(const std::string& answer)>;

  StandinEngine();
  ~StandinEngine();
  StandinEngine(const StandinEngine&) = delete;
  StandinEngine& operator=(const StandinEngine&) = delete;

  // The engine whose channels LudoStandinSendMessage reaches: the last one started.
  static StandinEngine* Current();

  // The view, so that a registration can note whether the host has adopted it yet.
  void AttachView(StandinView* view) { _view = view; }
  Registrar* RegistrarFor(const std::string& pluginName);
  bool SetHandler(Registrar* registrar, const std::string& channel,
                  LudoEngineMessageHandler handler, void* userData,
                  LudoEngineReleaseCallback release);
  // Delivers a message to its channel's handler, whose answer reaches reply on
  // this thread, whenever and from whichever thread it comes; false when nobody listens.
  bool Send(const std::string& channel, const std::string& message, Reply reply);

  void SetNextFrameCallback(LudoEngineFrameCallback callback, void* userData);
  // Called when the view has drawn: runs and forgets the pending callback.
  void FrameDrawn();
  void ReloadFonts();

 private:
  struct Handler {
    LudoEngineMessageHandler function;
    void* userData;
    LudoEngineReleaseCallback release;
  };
  static void Release(const Handler& handler);
  static LRESULT CALLBACK PostProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // Queues work onto this engine's thread; any thread may call it.
  void Post(std::function<void()> work);

  StandinView* _view = nullptr;
  // A message-only window whose queue carries answers given on other threads.
  HWND _postWindow = nullptr;
  std::map<std::string, std::unique_ptr<Registrar>> _registrars;
  std::map<std::string, Handler> _handlers;
  LudoEngineFrameCallback _nextFrame = nullptr;
  void* _nextFrameData = nullptr;
};

}  // namespace ludo::standin
