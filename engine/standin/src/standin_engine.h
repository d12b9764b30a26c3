#pragma once

#include <engine/engine_api.h>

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

  StandinEngine() = default;
  ~StandinEngine();
  StandinEngine(const StandinEngine&) = delete;
  StandinEngine& operator=(const StandinEngine&) = delete;

  // The engine whose channels LudoStandinSendMessage reaches: the last one started.
  static StandinEngine* Current();

  // The view, so that a registration can note whether the host has adopted it yet.
  void AttachView(StandinView* view) { _view = view; }
  Registrar* RegistrarFor(const std::string& pluginName);
  bool SetHandler(Registrar* registrar, const std::string& channel,
                  LudoEngineMessageHandler handler, void* userData);
  // Delivers a message to its channel's handler; false when nobody listens.
  bool Send(const std::string& channel, const std::string& message, std::string& reply);

  void SetNextFrameCallback(LudoEngineFrameCallback callback, void* userData);
  // Called when the view has drawn: runs and forgets the pending callback.
  void FrameDrawn();
  void ReloadFonts();

 private:
  struct Handler {
    LudoEngineMessageHandler function;
    void* userData;
  };

  StandinView* _view = nullptr;
  std::map<std::string, std::unique_ptr<Registrar>> _registrars;
  std::map<std::string, Handler> _handlers;
  LudoEngineFrameCallback _nextFrame = nullptr;
  void* _nextFrameData = nullptr;
};

}  // namespace ludo::standin
