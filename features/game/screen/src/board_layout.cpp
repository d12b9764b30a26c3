/*
 * Works out, as a pure function of window size, banked dice and taken seats, where the board, the
 * bank row and the four seat panels go. A wide window puts the panels in columns beside the board,
 * any other window puts them in rows above and below it. Everything is measured in unscaled units
 * first, and one scale factor at the end shrinks the whole arrangement if it does not fit. Corners
 * count clockwise from the top left, so 0 and 3 share the left side and 1 and 2 the right.
 */
#include "game_screen/board_layout.h"

#include <algorithm>

namespace ludo {

namespace {

// Both panels of a row share one height, the larger of the two, so a single taken seat decides it.
double rowHeight(bool left, bool right) {
  const double present = BoardLayout::kSeatRow;
  const double absent = BoardLayout::kAbsentSeat;
  return std::max(left ? present : absent, right ? present : absent);
}

double columnHeight(double board, bool top, bool bottom) {
  const double panels = (top ? BoardLayout::kBesidePanel : BoardLayout::kAbsentSeat) +
                        (bottom ? BoardLayout::kBesidePanel : BoardLayout::kAbsentSeat);
  // A very flat window would make the panels overlap: the column grows and the whole
  // arrangement is scaled down instead.
  return std::max(board, panels);
}

}  // namespace

BoardLayout boardLayout(double width, double height, int bankedDice,
                        std::array<bool, 4> cornerPresent) {
  BoardLayout layout;
  // One banked die reserves no room; the bank rectangle then has zero height.
  layout.bank = bankedDice >= 2 ? BoardLayout::kBankRow : 0;
  const double w = std::max(0.0, width - 24);
  // Both conditions must hold: 800 by 900 is laid out as portrait, and so is 650 by 400 although
  // it is wider than tall.
  layout.landscape = width >= 700 && width > height;
  if (layout.landscape) {
    // The board is square, so the tighter of the two directions decides. A window narrower than
    // the two side columns would give a negative size, hence the outer clamp to zero.
    layout.board = std::max(
        0.0, std::min(w - 2 * BoardLayout::kSideColumn, std::max(0.0, height - layout.bank - 12)));
    layout.width = layout.board + 2 * BoardLayout::kSideColumn;
    const double left = columnHeight(layout.board, cornerPresent[0], cornerPresent[3]);
    const double right = columnHeight(layout.board, cornerPresent[1], cornerPresent[2]);
    // A column grown for its panels can be taller than board and bank together, so the tallest of
    // the three sets the height and each is centred in it.
    layout.height = std::max({layout.board + layout.bank, left, right});
    const double side = BoardLayout::kSideColumn;
    const double middleTop = (layout.height - layout.board - layout.bank) / 2;
    layout.bankRect = QRectF(side, middleTop, layout.board, layout.bank);
    layout.boardRect = QRectF(side, middleTop + layout.bank, layout.board, layout.board);
    const auto panelHeight = [&](int corner) {
      return cornerPresent[static_cast<std::size_t>(corner)] ? BoardLayout::kBesidePanel
                                                             : BoardLayout::kAbsentSeat;
    };
    const double leftTop = (layout.height - left) / 2;
    const double rightTop = (layout.height - right) / 2;
    const double rightX = side + layout.board;
    layout.panelRects[0] = QRectF(0, leftTop, side, panelHeight(0));
    // The lower panel hangs from the bottom of its column. The column is at least as high as its
    // two panels together, so they cannot overlap.
    layout.panelRects[3] = QRectF(0, leftTop + left - panelHeight(3), side, panelHeight(3));
    layout.panelRects[1] = QRectF(rightX, rightTop, side, panelHeight(1));
    layout.panelRects[2] = QRectF(rightX, rightTop + right - panelHeight(2), side, panelHeight(2));
  } else {
    // The height left over decides, but not below the minimum board and never above the usable
    // width; a short window therefore gets an arrangement taller than itself, which the scale
    // corrects. Two full seat rows are subtracted even when seats are absent, so the board keeps
    // its size whoever plays.
    layout.board = std::min(
        w, std::max(std::min(w, BoardLayout::kMinPortraitBoard),
                    height - 2 * BoardLayout::kSeatRow - 2 * BoardLayout::kGap - layout.bank));
    layout.topRow = rowHeight(cornerPresent[0], cornerPresent[1]);
    layout.bottomRow = rowHeight(cornerPresent[3], cornerPresent[2]);
    layout.width = layout.board;
    layout.height = layout.topRow + layout.bank + BoardLayout::kGap + layout.board +
                    BoardLayout::kGap + layout.bottomRow;
    const double half = layout.board / 2;
    const double bottomTop = layout.height - layout.bottomRow;
    layout.bankRect = QRectF(0, layout.topRow, layout.board, layout.bank);
    layout.boardRect =
        QRectF(0, layout.topRow + layout.bank + BoardLayout::kGap, layout.board, layout.board);
    layout.panelRects[0] = QRectF(0, 0, half, layout.topRow);
    layout.panelRects[1] = QRectF(half, 0, half, layout.topRow);
    layout.panelRects[3] = QRectF(0, bottomTop, half, layout.bottomRow);
    layout.panelRects[2] = QRectF(half, bottomTop, half, layout.bottomRow);
  }
  // An empty layout would divide by zero, so its scale stays as it was initialised. Otherwise the
  // scale only shrinks: 600 units of height in a window of 300 give 0.5, while a larger window
  // stays at 1.
  if (layout.width > 0 && layout.height > 0) {
    layout.scale = std::min({1.0, width / layout.width, height / layout.height});
  }
  return layout;
}

}  // namespace ludo
