#pragma once

#include <array>
#include <string_view>

namespace ludo {

// The game's sounds; each one's file is "audio/" + its name + ".wav".
enum class GameSound { roll, step, capture, home, win, turn, retire };

inline constexpr std::array<GameSound, 7> kGameSounds{
    GameSound::roll, GameSound::step, GameSound::capture, GameSound::home,
    GameSound::win,  GameSound::turn, GameSound::retire};

std::string_view name(GameSound sound);
// Steps and turn cues sound many times a match, so they play quieter than the events.
double volume(GameSound sound);

}  // namespace ludo
