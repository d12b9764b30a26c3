/*
 * Gives each sound its file name stem and its volume, through switches without a default so that
 * compilers can warn when a new sound is not handled.
 */
#include "audio/game_sound.h"

namespace ludo {

std::string_view name(GameSound sound) {
  switch (sound) {
    case GameSound::roll:
      return "roll";
    case GameSound::step:
      return "step";
    case GameSound::capture:
      return "capture";
    case GameSound::home:
      return "home";
    case GameSound::win:
      return "win";
    case GameSound::turn:
      return "turn";
    case GameSound::retire:
      return "retire";
  }
  // Reached only by a value outside the seven enumerators.
  return "";
}

double volume(GameSound sound) {
  switch (sound) {
    case GameSound::roll:
      return 0.85;
    case GameSound::step:
      return 0.32;
    case GameSound::turn:
      return 0.38;
    case GameSound::capture:
    case GameSound::home:
    case GameSound::win:
    case GameSound::retire:
      return 0.72;
  }
  // Likewise for such a value: silence.
  return 0.0;
}

}  // namespace ludo
