#pragma once

#include "audio_mixer.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ludo::plugins {

// Where mixed sound goes; told to run whenever a voice starts.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void wake() = 0;
};

// The audio player plug-in's channel: one text command per message, one text reply.
//   "create"                 -> "ok:<id>"      a new player
//   "setSource <id> <path>"  -> "ok"           loads a WAV file (UTF-8 path)
//   "setVolume <id> <0..1>"  -> "ok"
//   "seek <id> <ms>"         -> "ok"
//   "resume <id>"            -> "ok"           plays from the current position
//   "stop <id>"              -> "ok"           stops and rewinds
//   "dispose <id>"           -> "ok"           the player is gone
// Any failure answers "error:<code>:<text>".
class AudioPlayerChannel {
 public:
  // Reads a whole file; none when it cannot be read.
  using FileReader = std::function<std::optional<std::string>(const std::string& utf8Path)>;

  AudioPlayerChannel(AudioMixer& mixer, AudioOutput& output, FileReader readFile);

  std::string handle(std::string_view message);

 private:
  bool known(int id) const;

  AudioMixer& _mixer;
  AudioOutput& _output;
  FileReader _readFile;
  int _nextId = 1;
  std::map<int, bool> _players;  // id -> has a sound
};

}  // namespace ludo::plugins
