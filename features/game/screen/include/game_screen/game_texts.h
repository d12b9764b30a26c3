#pragma once

#include "ludo_core/board.h"
#include "ludo_core/match_state.h"
#include "ludo_core/move.h"

#include <QString>

#include <vector>

namespace ludo {

// The words the game screen shows, worked out from a match state.
namespace game_texts {

QString colourName(int seat);
// "Solo" with exactly one human seat, "Local" otherwise.
QString modeLabel(const MatchState& state);
QString rulesLabel(Ruleset rules);
// "YOU WIN!" when the winner is the state's own player, else "<Colour> wins!".
QString winnerTitle(const MatchState& state);
// "#1 Blue · #2 Red", in the order of `ranks`.
QString rankingLine(const std::vector<int>& ranks);
// "Green dice", and ", tap to roll" while the die may be rolled.
QString dieLabel(int seat, bool rollEnabled);

// One line of the "Choose your move" sheet.
struct MoveLine {
  QString title;
  QString subtitle;
};
MoveLine moveLine(const MatchState& state, const Move& move);
// "Token 1" to "Token 4".
QString tokenLabel(int token);

}  // namespace game_texts

// The legal moves of `token`, in the order of `moves`.
std::vector<Move> movesOfToken(const std::vector<Move>& moves, int token);
// Each token of `moves` once, in the order of its first move.
std::vector<int> distinctTokens(const std::vector<Move>& moves);

}  // namespace ludo
