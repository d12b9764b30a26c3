#include "controller_harness.h"
#include "game_screen/board_layout.h"
#include "game_screen/game_texts.h"
#include "game_screen/seat_panels.h"
#include "rendering/board_orientation.h"

#include <gtest/gtest.h>

namespace ludo {
namespace {

using testing::freshState;

struct LayoutCase {
  double width;
  double height;
  int banked;
  bool landscape;
  double board;
  double scale;  // 1 when the arrangement fits
};

TEST(BoardLayoutTest, BoardSideAndOrientationFollowTheArea) {
  const LayoutCase cases[] = {
      // Wide: two side columns of 180, the board as tall as the height allows.
      {1000, 600, 0, true, 588, 1},
      {1000, 600, 1, true, 588, 1},  // a single banked die takes no row
      {1000, 600, 2, true, 540, 1},
      {1000, 600, 3, true, 540, 1},
      {1080, 800, 0, true, 696, 1},
      // Width limits the board: w - 360.
      {800, 780, 0, true, 416, 1},
      // Square or narrow is tall.
      {700, 700, 0, false, 580, 1},
      {699, 300, 0, false, 220, 300.0 / (220 + 108 + 12)},
      {400, 800, 0, false, 376, 1},
      {400, 800, 2, false, 376, 1},
      {400, 300, 0, false, 220, 300.0 / (220 + 108 + 12)},
      {200, 900, 0, false, 176, 1},
      {200, 100, 0, false, 176, 100.0 / (176 + 108 + 12)},
      {360, 480, 0, false, 336, 1},
      {360, 400, 0, false, 280, 1},
      {480, 900, 2, false, 456, 1},
      // Nothing to lay out in an area narrower than the margins.
      {20, 400, 0, false, 0, 1},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.width << " x " << c.height << ", " << c.banked << " banked");
    const BoardLayout layout = boardLayout(c.width, c.height, c.banked);
    EXPECT_EQ(layout.landscape, c.landscape);
    EXPECT_DOUBLE_EQ(layout.board, c.board);
    EXPECT_NEAR(layout.scale, c.scale, 1e-9);
    EXPECT_LE(layout.width * layout.scale, c.width + 1e-9);
    EXPECT_LE(layout.height * layout.scale, c.height + 1e-9);
    EXPECT_DOUBLE_EQ(layout.boardRect.width(), c.board);
    EXPECT_DOUBLE_EQ(layout.bankRect.height(), c.banked >= 2 ? 48 : 0);
  }
}

TEST(BoardLayoutTest, PanelsSitAtTheirCornersOfTheBoard) {
  const BoardLayout wide = boardLayout(1000, 600, 2);
  // Left column: corner 0 on top, corner 3 at the bottom; right column: 1 and 2.
  EXPECT_EQ(wide.panelRects[0].x(), 0);
  EXPECT_EQ(wide.panelRects[3].x(), 0);
  EXPECT_LT(wide.panelRects[0].y(), wide.panelRects[3].y());
  EXPECT_EQ(wide.panelRects[1].x(), 180 + 540);
  EXPECT_EQ(wide.panelRects[2].x(), 180 + 540);
  EXPECT_EQ(wide.panelRects[3].bottom(), wide.panelRects[2].bottom());
  EXPECT_EQ(wide.bankRect, QRectF(180, 0, 540, 48));
  EXPECT_EQ(wide.boardRect, QRectF(180, 48, 540, 540));
  EXPECT_EQ(wide.width, 540 + 360);

  const BoardLayout tall = boardLayout(400, 800, 2);
  EXPECT_EQ(tall.panelRects[0], QRectF(0, 0, 188, 54));
  EXPECT_EQ(tall.panelRects[1], QRectF(188, 0, 188, 54));
  EXPECT_EQ(tall.bankRect, QRectF(0, 54, 376, 48));
  EXPECT_EQ(tall.boardRect, QRectF(0, 54 + 48 + 6, 376, 376));
  EXPECT_EQ(tall.panelRects[3], QRectF(0, 54 + 48 + 6 + 376 + 6, 188, 54));
  EXPECT_EQ(tall.panelRects[2].x(), 188);
}

TEST(BoardLayoutTest, AnAbsentSeatMakesItsRowTallerAndTheWholeIsScaledToFit) {
  // Seats 0 and 2 only, unturned: corners 1 and 3 are empty spaces of 66.
  const BoardLayout layout = boardLayout(400, 500, 0, {true, false, true, false});
  EXPECT_EQ(layout.topRow, 66);
  EXPECT_EQ(layout.bottomRow, 66);
  // The board is sized for rows of 54, so the arrangement is 24 too tall and shrinks.
  EXPECT_EQ(layout.board, 376);
  EXPECT_EQ(layout.height, 66 + 6 + 376 + 6 + 66);
  EXPECT_NEAR(layout.scale, 500.0 / 520, 1e-9);

  // A very flat wide window: the side columns grow beyond the board instead of overlapping.
  const BoardLayout flat = boardLayout(1200, 150, 0);
  EXPECT_TRUE(flat.landscape);
  EXPECT_EQ(flat.board, 138);
  EXPECT_EQ(flat.height, 2 * BoardLayout::kBesidePanel);
  EXPECT_LT(flat.scale, 1);
}

TEST(SeatPanelsTest, CornersShowTheSeatsOfTheTurnedBoard) {
  // Unturned: every seat beside its own yard.
  for (int corner = 0; corner < 4; ++corner) EXPECT_EQ(seatAtCorner(corner, 0), corner);

  // Against the computer as Red in seats [1, 3]: the board turns twice, Red sits bottom left.
  const MatchState red =
      MatchState::newGame({1, 3}, "Ann", 1, Ruleset::classic, {true, false, true, true});
  const int turns = BoardOrientation(red).quarterTurns();
  EXPECT_EQ(turns, 2);
  const auto panels = seatPanels(red, turns, true, false);
  EXPECT_EQ(panels[3].seat, 1);
  EXPECT_TRUE(panels[3].present);
  EXPECT_EQ(panels[3].key, "player-seat-1");
  EXPECT_FALSE(panels[3].bot);
  EXPECT_EQ(panels[1].seat, 3);
  EXPECT_TRUE(panels[1].bot);
  EXPECT_EQ(panels[0].seat, 2);
  EXPECT_FALSE(panels[0].present);
  EXPECT_EQ(panels[2].seat, 0);
  EXPECT_FALSE(panels[2].present);
  EXPECT_TRUE(panels[0].key.isEmpty());

  // Every single human seat lands at corner 3.
  for (int human = 0; human < 4; ++human) {
    const int turns = BoardOrientation::quarterTurnsFor(1, human);
    EXPECT_EQ(seatAtCorner(3, turns), human) << "human seat " << human;
  }
}

TEST(SeatPanelsTest, TheDieStandsOnThePanelOfTheSeatToMove) {
  // Two humans in seats 0 and 2: no turning, corners 1 and 3 are empty.
  const MatchState local =
      MatchState::newGame({0, 2}, "Ann", 0, Ruleset::varnesian, {false, false, false, false});
  EXPECT_EQ(BoardOrientation(local).quarterTurns(), 0);
  auto panels = seatPanels(local, 0, true, false);
  EXPECT_TRUE(panels[0].showsDie);
  EXPECT_TRUE(panels[0].dieEnabled);
  EXPECT_EQ(panels[0].dieLabel, "Green dice, tap to roll");
  EXPECT_FALSE(panels[2].showsDie);
  EXPECT_FALSE(panels[1].present);
  EXPECT_FALSE(panels[3].present);

  const MatchState blueTurn = local.copy({.turn = 2});
  panels = seatPanels(blueTurn, 0, false, true);
  EXPECT_FALSE(panels[0].showsDie);
  EXPECT_TRUE(panels[2].showsDie);
  EXPECT_FALSE(panels[2].dieEnabled);
  EXPECT_TRUE(panels[2].dieRolling);
  EXPECT_EQ(panels[2].dieLabel, "Blue dice");

  // A finished match shows mascots only.
  const MatchState over = blueTurn.copy({.ranks = std::vector<int>{2}});
  panels = seatPanels(over, 0, false, false);
  for (const SeatPanel& panel : panels) EXPECT_FALSE(panel.showsDie);
}

TEST(GameTextsTest, BarStatusAndRankingWords) {
  const MatchState solo = freshState(Ruleset::varnesian);
  EXPECT_EQ(game_texts::modeLabel(solo), "Solo");
  EXPECT_EQ(game_texts::rulesLabel(Ruleset::varnesian), "Normal game");
  EXPECT_EQ(game_texts::rulesLabel(Ruleset::classic), "Safe zones");
  const MatchState local = freshState(Ruleset::classic, {false, false, true, true});
  EXPECT_EQ(game_texts::modeLabel(local), "Local");

  EXPECT_EQ(game_texts::rankingLine({2}), "#1 Blue");
  EXPECT_EQ(game_texts::rankingLine({2, 0, 3}), "#1 Blue \u00B7 #2 Green \u00B7 #3 Yellow");

  // Two humans: only the state's own player reads "YOU WIN!".
  EXPECT_EQ(game_texts::winnerTitle(local.copy({.ranks = std::vector<int>{0}})), "YOU WIN!");
  EXPECT_EQ(game_texts::winnerTitle(local.copy({.ranks = std::vector<int>{1}})), "Red wins!");
}

}  // namespace
}  // namespace ludo
