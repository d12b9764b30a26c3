#pragma once

#include "ludo_core/match_state.h"

#include <QColor>
#include <QString>
#include <QVariantMap>

#include <array>

namespace ludo {

// What the panel at one corner of the board shows.
struct SeatPanel {
  int corner = 0;
  int seat = 0;
  // The seat takes part in the match; otherwise the panel is an empty space.
  bool present = false;
  QString key;  // "player-seat-N"
  QColor color;
  bool bot = false;
  // The seat's die while it is to move in a running match, else its mascot.
  bool showsDie = false;
  int dieValue = 1;
  bool dieEnabled = false;
  bool dieRolling = false;
  QString dieLabel;
  int kills = 0;
  int deaths = 0;

  QVariantMap toVariant() const;
};

// The seat drawn at corner k (0 top left, clockwise) of a board turned by `quarterTurns`.
int seatAtCorner(int corner, int quarterTurns);

// The four panels, corner 0 to 3, for the drawn state.
std::array<SeatPanel, 4> seatPanels(const MatchState& drawn, int quarterTurns, bool rollEnabled,
                                    bool rolling);

}  // namespace ludo
