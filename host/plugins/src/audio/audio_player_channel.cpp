/*
 * Turns text commands into calls on the mixer and answers each with a text. A message is taken
 * apart from the left: the method, then the player id, then whatever remains as the argument. The
 * channel's own table decides which ids exist and which have a sound, so it must change together
 * with the mixer's voices.
 */
#include "audio_player_channel.h"

#include "wav_sound.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace ludo::plugins {

namespace {

// Splits off the text up to the first space; the rest follows it.
std::string_view takeWord(std::string_view& text) {
  // Only the first space splits, so "seek 3 500" gives "seek" and leaves "3 500", and a path keeps
  // its own spaces. Without a space the whole text is the word and nothing remains.
  const size_t space = text.find(' ');
  std::string_view word = text.substr(0, space);
  text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  return word;
}

// The whole text as a number; from_chars ignores the locale, and the app always writes a
// decimal point.
template <class T>
std::optional<T> parse(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text, so "12ms" is refused instead of being read as 12.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars also accepts "inf" and "nan", which make no usable volume.
    if (!std::isfinite(value)) return {};
  }
  return value;
}

std::string error(std::string_view code, std::string_view text) {
  return "error:" + std::string(code) + ":" + std::string(text);
}

}  // namespace

AudioPlayerChannel::AudioPlayerChannel(AudioMixer& mixer, AudioOutput& output, FileReader readFile)
    : _mixer(mixer), _output(output), _readFile(std::move(readFile)) {}

bool AudioPlayerChannel::known(int id) const {
  return _players.contains(id);
}

std::string AudioPlayerChannel::handle(std::string_view message) {
  const std::string_view method = takeWord(message);
  // Handled before the id is parsed, since this command has none. Ids count up from 1 and are not
  // reused after a dispose.
  if (method == "create") {
    const int id = _nextId++;
    _players[id] = false;
    return "ok:" + std::to_string(id);
  }
  const std::optional<int64_t> parsedId = parse<int64_t>(takeWord(message));
  if (!parsedId) return error("bad-request", "a player id is missing");
  const int id = static_cast<int>(*parsedId);
  if (!known(id)) return error("no-player", "no player " + std::to_string(id));

  if (method == "setSource") {
    const std::string path(message);
    const std::optional<std::string> bytes = _readFile(path);
    if (!bytes) return error("load", "cannot read " + path);
    WavSound sound = decodeWav(*bytes);
    // Returning before setSound() means that a failed load leaves the player's earlier sound, if
    // any, in place.
    if (!sound.error.empty()) return error("load", path + ": " + sound.error);
    _mixer.setSound(id, std::make_shared<const std::vector<int16_t>>(std::move(sound.samples)));
    _players[id] = true;
    return "ok";
  }
  if (method == "setVolume") {
    const std::optional<double> volume = parse<double>(message);
    if (!volume) return error("bad-request", "volume is not a number");
    _mixer.setVolume(id, *volume);
    return "ok";
  }
  if (method == "seek") {
    const std::optional<int64_t> position = parse<int64_t>(message);
    if (!position) return error("bad-request", "position is not a whole number of milliseconds");
    _mixer.seek(id, std::chrono::milliseconds(*position));
    return "ok";
  }
  if (method == "resume") {
    if (!_players[id]) return error("no-source", "player " + std::to_string(id) + " has no sound");
    _mixer.resume(id);
    // Woken after the voice is set playing: an output that asks anyPlaying() before that would
    // find nothing to do and could shut down again.
    _output.wake();
    return "ok";
  }
  if (method == "stop") {
    _mixer.stop(id);
    return "ok";
  }
  if (method == "dispose") {
    _mixer.remove(id);
    _players.erase(id);
    return "ok";
  }
  return error("bad-request", "unknown method " + std::string(method));
}

}  // namespace ludo::plugins
