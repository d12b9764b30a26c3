// The audio player plug-in: plays the app's WAV sounds through the system's wave output.
#include <plugins/audio_player_plugin.h>

#include <windows.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "audio/audio_mixer.h"
#include "audio/audio_player_channel.h"
#include "audio/wave_out_device.h"

namespace {

using ludo::plugins::AudioMixer;
using ludo::plugins::AudioPlayerChannel;
using ludo::plugins::WaveOutDevice;

// Gives the whole file as bytes, or nothing when the path is empty or not valid UTF-8, or when
// opening or reading fails. An existing but empty file gives an empty string, not nothing.
std::optional<std::string> readFile(const std::string& utf8Path) {
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Path.data(),
                                         static_cast<int>(utf8Path.size()), nullptr, 0);
  if (length <= 0) return std::nullopt;
  // The first call only measured. With an explicit byte count no terminator is counted, so length
  // units fit exactly and c_str() supplies the null for _wfopen.
  std::wstring path(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Path.data(),
                      static_cast<int>(utf8Path.size()), path.data(), length);
  FILE* file = _wfopen(path.c_str(), L"rb");
  if (file == nullptr) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, n);
  // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
  // before fclose ends the stream.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

// Member order matters: the mixer is built first because the output and the channel are
// constructed from it.
struct AudioPlugin {
  AudioMixer mixer;
  WaveOutDevice output{mixer};
  AudioPlayerChannel channel{mixer, output, &readFile};
};

// Made once and never freed: the output thread may still be mixing when the process ends.
AudioPlugin& plugin() {
  // Built by the first message, not by registration, since only answer() calls plugin().
  static AudioPlugin* instance = new AudioPlugin;
  return *instance;
}

void answer(void*, const uint8_t* message, size_t size, LudoEngineResponseRef response) {
  const std::string reply =
      plugin().channel.handle(std::string_view(reinterpret_cast<const char*>(message), size));
  LudoEngineRespond(response, reinterpret_cast<const uint8_t*>(reply.data()), reply.size());
}

}  // namespace

extern "C" void AudioPlayerPluginRegister(LudoEnginePluginRegistrarRef registrar) {
  if (registrar == nullptr) return;
  LudoEnginePluginRegistrarSetMessageHandler(registrar, "ludo/" LUDO_AUDIO_PLAYER_PLUGIN_NAME,
                                             &answer, nullptr, nullptr);
}
