#pragma once

// The names under which the player's choices live in the preference store. They are part of
// the saved preferences file, so a name never changes once released.
namespace ludo::preference_keys {

// Switches of the quick settings and the profile sheet, read where they take effect.
inline constexpr const char* kSound = "sound";
inline constexpr const char* kHaptics = "haptics";
inline constexpr const char* kReduceMotion = "reduceMotion";
// The board's look, chosen on the customize sheet.
inline constexpr const char* kSkin = "skin";
// The name the player registered, shown on the home screen and given to new matches.
inline constexpr const char* kProfileName = "profile.name";

}  // namespace ludo::preference_keys
