#pragma once

#include <QMetaType>

#include <memory>

#include "ludo_core/celebration_event.h"
#include "ludo_core/match_state.h"
#include "ludo_core/token_hop.h"

namespace ludo {

// What the views receive from the match controller. Shared objects: the views compare them by
// identity (a new hop restarts the slide, a new event the celebration).
using MatchStatePtr = std::shared_ptr<const MatchState>;
using TokenHopPtr = std::shared_ptr<const TokenHop>;
using CelebrationEventPtr = std::shared_ptr<const CelebrationEvent>;

}  // namespace ludo

Q_DECLARE_METATYPE(ludo::MatchStatePtr)
Q_DECLARE_METATYPE(ludo::TokenHopPtr)
Q_DECLARE_METATYPE(ludo::CelebrationEventPtr)
