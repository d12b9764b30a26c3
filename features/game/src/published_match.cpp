#include "game/published_match.h"

#include "ludo_core/ludo_engine.h"

#include <QtGlobal>

namespace ludo {

PublishedMatch::PublishedMatch(StatePtr state)
    : _state(std::move(state)), _legalMoves(LudoEngine::legalMoves(*_state)) {}

PublishedMatch::PublishedMatch(StatePtr copy, const PublishedMatch& position)
    : _state(std::move(copy)), _legalMoves(position._legalMoves) {
  // Debug builds check the claim that the copy keeps the position.
  Q_ASSERT(LudoEngine::legalMoves(*_state) == _legalMoves);
}

}  // namespace ludo
