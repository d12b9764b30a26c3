#include "standin_engine.h"

#include "standin_log.h"
#include "standin_view.h"

struct LudoEngineResponse {
  std::string data;
  bool answered = false;
};

namespace ludo::standin {

namespace {
StandinEngine* current = nullptr;
}

StandinEngine::~StandinEngine() {
  if (current == this) current = nullptr;
}

StandinEngine* StandinEngine::Current() {
  return current;
}

StandinEngine::Registrar* StandinEngine::RegistrarFor(const std::string& pluginName) {
  current = this;
  const bool parked = _view != nullptr && _view->Parked();
  StandinLog::Instance().Add("registrar " + pluginName + " parked " + (parked ? "1" : "0"));
  auto& slot = _registrars[pluginName];
  if (!slot) slot = std::make_unique<Registrar>(Registrar{this, pluginName});
  return slot.get();
}

bool StandinEngine::SetHandler(Registrar* registrar, const std::string& channel,
                               LudoEngineMessageHandler handler, void* userData) {
  if (channel.empty()) return false;
  if (handler == nullptr) {
    _handlers.erase(channel);
    return true;
  }
  StandinLog::Instance().Add("channel " + registrar->pluginName + " " + channel);
  _handlers[channel] = Handler{handler, userData};
  return true;
}

bool StandinEngine::Send(const std::string& channel, const std::string& message,
                         std::string& reply) {
  const auto found = _handlers.find(channel);
  if (found == _handlers.end()) return false;
  LudoEngineResponse response;
  found->second.function(found->second.userData, reinterpret_cast<const uint8_t*>(message.data()),
                         message.size(), &response);
  reply = response.data;
  return response.answered;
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

extern "C" void LudoEngineRespond(LudoEngineResponseRef response, const uint8_t* data,
                                  size_t size) {
  if (response == nullptr || response->answered) return;
  response->answered = true;
  if (data != nullptr) response->data.assign(reinterpret_cast<const char*>(data), size);
}
