#pragma once

#include <QRectF>

#include <array>

namespace ludo {

// Where the board, the banked dice and the four seat panels go in the area the page gives them.
struct BoardLayout {
  static constexpr double kSideColumn = 180;  // a landscape seat column
  static constexpr double kSeatRow = 54;      // a portrait row of two seat panels
  static constexpr double kAbsentSeat = 66;   // the empty space of a seat not in the match
  static constexpr double kBesidePanel = 88;  // a present panel in a side column
  static constexpr double kBankRow = 48;
  static constexpr double kGap = 6;
  static constexpr double kMinPortraitBoard = 220;

  bool landscape = false;
  double board = 0;  // B, the side of the board square
  double bank = 0;   // the banked-dice row: 48 with two or more banked dice, else 0
  // The arrangement before it is scaled down to fit the area.
  double width = 0;
  double height = 0;
  double topRow = 0;     // portrait: the row of corners 0 and 1
  double bottomRow = 0;  // portrait: the row of corners 3 and 2
  double scale = 1;      // never above 1
  // Places inside the arrangement, before scaling.
  QRectF boardRect;
  QRectF bankRect;
  std::array<QRectF, 4> panelRects;  // by corner
};

// `cornerPresent[k]`: the seat shown at corner k takes part in the match.
BoardLayout boardLayout(double width, double height, int bankedDice,
                        std::array<bool, 4> cornerPresent = {true, true, true, true});

}  // namespace ludo
