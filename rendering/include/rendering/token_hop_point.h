#pragma once

#include <QPointF>

namespace ludo {

struct TokenHop;

// The unwarped, unrotated grid point where the hop's token stands at a seat-relative position
// (-1..56): the centre of its track or lane cell, or of its yard spot.
QPointF point(const TokenHop& hop, int position);

}  // namespace ludo
