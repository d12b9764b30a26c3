#pragma once

#include <QString>

namespace ludo::testing {

// Every animation of the view ends at once: UI tests look at where things end up, not at how
// they move. A test of an animation sets the scale it needs itself.
void useInstantMotion();

// The game's fonts, asset root and theme, as the screens have them in the game.
void useGameLook(const QString& sourceRoot);

}  // namespace ludo::testing
