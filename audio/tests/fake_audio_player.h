#pragma once

#include "platform/audio_player.h"
#include "platform/shared_result.h"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace ludo::testing {

// Everything the fake players were asked to do, in order, e.g. "volume p0 0.85".
struct PlayerLog {
  std::vector<std::string> calls;
  // Calls that wait until the test completes them, by "operation player" (e.g. "source p0").
  std::map<std::string, SharedResult<>> gates;
  // Calls that fail, by "operation player".
  std::set<std::string> failures;
  int created = 0;

  SharedResult<>& gate(const std::string& call) { return gates[call]; }
};

// A player that logs its calls under its name, "p" + the order of its creation from 0.
class FakeAudioPlayer : public AudioPlayer {
 public:
  FakeAudioPlayer(std::shared_ptr<PlayerLog> log, std::string name)
      : _log(std::move(log)), _name(std::move(name)) {}

  // Creates players named p0, p1, ...; "create pN" may be gated or made to fail.
  static AudioPlayerFactory factory(std::shared_ptr<PlayerLog> log) {
    return [log]() -> QCoro::Task<std::shared_ptr<AudioPlayer>> {
      const std::string name = "p" + std::to_string(log->created++);
      const std::string key = "create " + name;
      log->calls.push_back(key);
      auto gate = log->gates.find(key);
      if (gate != log->gates.end()) co_await SharedResult<>(gate->second);
      if (log->failures.contains(key)) throw std::runtime_error(key + " failed");
      co_return std::make_shared<FakeAudioPlayer>(log, name);
    };
  }

  QCoro::Task<> setAudioContext(AudioContext) override { co_await call("context"); }
  QCoro::Task<> setReleaseMode(ReleaseMode) override { co_await call("mode"); }
  QCoro::Task<> setVolume(double volume) override {
    co_await call("volume", " " + std::to_string(volume).substr(0, 4));
  }
  QCoro::Task<> setSourceAsset(const QString& filePath) override {
    co_await call("source", " " + filePath.section('/', -2).toStdString());
  }
  QCoro::Task<> seek(std::chrono::milliseconds position) override {
    co_await call("seek", " " + std::to_string(position.count()));
  }
  QCoro::Task<> resume() override { co_await call("resume"); }
  QCoro::Task<> stop() override { co_await call("stop"); }
  QCoro::Task<> dispose() override { co_await call("dispose"); }

 private:
  QCoro::Task<> call(const std::string& operation, const std::string& detail = {}) {
    const std::string key = operation + " " + _name;
    _log->calls.push_back(key + detail);
    auto gate = _log->gates.find(key);
    if (gate != _log->gates.end()) co_await SharedResult<>(gate->second);
    if (_log->failures.contains(key)) throw std::runtime_error(key + " failed");
  }

  std::shared_ptr<PlayerLog> _log;
  std::string _name;
};

}  // namespace ludo::testing
