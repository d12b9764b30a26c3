#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QRectF>

#include <array>

namespace ludo {

// Where the board, the banked dice and the four seat panels go in the area the page gives them.
struct BoardLayout {
  Q_GADGET
  QML_VALUE_TYPE(boardLayout)
  Q_PROPERTY(bool landscape MEMBER landscape CONSTANT)
  Q_PROPERTY(double board MEMBER board CONSTANT)
  Q_PROPERTY(double bank MEMBER bank CONSTANT)
  Q_PROPERTY(double width MEMBER width CONSTANT)
  Q_PROPERTY(double height MEMBER height CONSTANT)
  Q_PROPERTY(double topRow MEMBER topRow CONSTANT)
  Q_PROPERTY(double bottomRow MEMBER bottomRow CONSTANT)
  Q_PROPERTY(double scale MEMBER scale CONSTANT)
  Q_PROPERTY(QRectF boardRect MEMBER boardRect CONSTANT)
  Q_PROPERTY(QRectF bankRect MEMBER bankRect CONSTANT)
  Q_PROPERTY(QList<QRectF> panels READ panels CONSTANT)

 public:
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

  QList<QRectF> panels() const { return {panelRects.begin(), panelRects.end()}; }
};

// `cornerPresent[k]`: the seat shown at corner k takes part in the match.
BoardLayout boardLayout(double width, double height, int bankedDice,
                        std::array<bool, 4> cornerPresent = {true, true, true, true});

}  // namespace ludo
