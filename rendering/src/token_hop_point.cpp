/*
 * Gives the centre of the cell a hopping token occupies at a given progress.
 */
#include "rendering/token_hop_point.h"

#include "ludo_core/token_hop.h"
#include "rendering/original_board_geometry.h"

namespace ludo {

QPointF point(const TokenHop& hop, int position) {
  // Masking agrees with position(), where four seats more add 52, a full lap.
  const QString key = QLatin1String(boardKeys[hop.seat & 3]);
  const int boardPosition = OriginalBoardGeometry::position(hop.seat, position);
  return OriginalBoardGeometry::getPieceCoordinates(key, boardPosition, hop.token) +
         QPointF(0.5, 0.5);
}

}  // namespace ludo
