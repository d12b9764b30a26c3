// Plays one WAV file through the audio player plug-in's channel and real wave output, then
// waits for it to finish: the audio output test records what reaches the sound system.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "audio/audio_player_channel.h"
#include "audio/wave_out_device.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: audio_output_probe FILE.wav\n");
    return 2;
  }
  using namespace ludo::plugins;
  AudioMixer mixer;
  WaveOutDevice output(mixer);
  AudioPlayerChannel channel(mixer, output,
                             [](const std::string& path) -> std::optional<std::string> {
                               std::ifstream file(path, std::ios::binary);
                               if (!file) return std::nullopt;
                               return std::string(std::istreambuf_iterator<char>(file), {});
                             });
  const std::string id = channel.handle("create").substr(3);
  for (const std::string& command :
       {"setSource " + id + " " + argv[1], "setVolume " + id + " 1", "resume " + id}) {
    const std::string reply = channel.handle(command);
    if (reply != "ok") {
      std::fprintf(stderr, "%s: %s\n", command.c_str(), reply.c_str());
      return 1;
    }
  }
  for (int i = 0; i < 500 && mixer.anyPlaying(); ++i) Sleep(10);
  // The last buffers are still with the device.
  Sleep(300);
  return mixer.anyPlaying() ? 1 : 0;
}
