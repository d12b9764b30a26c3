/*
 * Builds the data of the four seat panels from the drawn position. Corners are fixed places on the
 * screen and seats are players; the board's rotation links the two, and each panel is filled by
 * its corner's seat and then turned into a map for QML.
 */
#include "game_screen/seat_panels.h"

#include "game_screen/game_texts.h"
#include "rendering/original_board_geometry.h"

namespace ludo {

QVariantMap SeatPanel::toVariant() const {
  return {{"corner", corner},         {"seat", seat},
          {"present", present},       {"key", key},
          {"color", color},           {"bot", bot},
          {"showsDie", showsDie},     {"dieValue", dieValue},
          {"dieEnabled", dieEnabled}, {"dieRolling", dieRolling},
          {"dieLabel", dieLabel},     {"kills", kills},
          {"deaths", deaths}};
}

int seatAtCorner(int corner, int quarterTurns) {
  // The mask keeps negative differences in range: corner 0 after one quarter turn gives -1, which
  // becomes seat 3.
  return (corner - quarterTurns) & 3;
}

std::array<SeatPanel, 4> seatPanels(const MatchState& drawn, int quarterTurns, bool rollEnabled,
                                    bool rolling) {
  std::array<SeatPanel, 4> panels;
  for (int corner = 0; corner < 4; ++corner) {
    SeatPanel& panel = panels[static_cast<std::size_t>(corner)];
    const int seat = seatAtCorner(corner, quarterTurns);
    const auto at = static_cast<std::size_t>(seat);
    panel.corner = corner;
    panel.seat = seat;
    panel.present = drawn.isActive(seat);
    // An empty seat keeps the default values of all further fields.
    if (!panel.present) continue;
    panel.key = QStringLiteral("player-seat-%1").arg(seat);
    panel.color = QColor::fromRgba(seatColors[at]);
    panel.bot = drawn.bots()[at];
    // Only the seat to move shows a die, and none does once the match is over. Enabled and rolling
    // depend on this, so at most one panel has them set.
    panel.showsDie = seat == drawn.turn() && !drawn.over();
    panel.dieValue = drawn.lastDie();
    panel.dieEnabled = panel.showsDie && rollEnabled;
    panel.dieRolling = panel.showsDie && rolling;
    // Built after dieEnabled, which decides whether the label invites a tap.
    panel.dieLabel = game_texts::dieLabel(seat, panel.dieEnabled);
    panel.kills = drawn.kills()[at];
    panel.deaths = drawn.deaths()[at];
  }
  return panels;
}

}  // namespace ludo
