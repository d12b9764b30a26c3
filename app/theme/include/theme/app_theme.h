#pragma once

#include "theme/border_side.h"
#include "theme/box_shadow.h"
#include "theme/theme_data.h"

#include <QList>

namespace ludo {

// The app's look: the dark base theme and the shared decoration values, each built anew on read.
class AppTheme {
 public:
  static ThemeData darkTheme();
  static QList<BoxShadow> softShadow();
  static BorderSide goldBorder();
  // Laid over the page behind a modal dialog, popup or sheet: black at 54 %, the toolkit's
  // standard modal barrier, as the game screen's own status layer.
  static QColor modalBarrier();

  // The display family every text uses unless its style names another.
  static QString displayFamily();
};

// The theme the app installs: the dark theme on the game's indigo glass colours.
ThemeData glassTheme();

}  // namespace ludo
