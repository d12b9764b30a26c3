/*
 * Turns match data into the words shown on the game screen and sorts legal moves by token for the
 * choice sheets. All functions are stateless, and the two list helpers keep the order of the moves
 * they are given, which the sheets rely on when an answer comes back as a row number.
 */
#include "game_screen/game_texts.h"

#include <QStringList>

#include <algorithm>

namespace ludo {

namespace game_texts {

QString colourName(int seat) {
  // The mask wraps any seat number into 0 to 3, so 4 reads as 0.
  const std::string_view name = kColorNames.at(static_cast<std::size_t>(seat & 3));
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString modeLabel(const MatchState& state) {
  return state.humanCount() == 1 ? QStringLiteral("Solo") : QStringLiteral("Local");
}

QString rulesLabel(Ruleset rules) {
  return rules == Ruleset::varnesian ? QStringLiteral("Normal game") : QStringLiteral("Safe zones");
}

QString winnerTitle(const MatchState& state) {
  // Nobody has finished yet, so there is no title.
  if (state.ranks().empty()) return {};
  const int winner = state.ranks().front();
  if (winner == state.playerColor()) return QStringLiteral("YOU WIN!");
  return colourName(winner) + QStringLiteral(" wins!");
}

QString rankingLine(const std::vector<int>& ranks) {
  QStringList places;
  // Ranks hold seats in finishing order, and places count from 1: ranks {2, 0} put seat 2 at #1
  // and seat 0 at #2.
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    places.append(QStringLiteral("#%1 %2").arg(i + 1).arg(colourName(ranks[i])));
  }
  return places.join(QStringLiteral(" \u00B7 "));
}

QString dieLabel(int seat, bool rollEnabled) {
  QString label = colourName(seat) + QStringLiteral(" dice");
  if (rollEnabled) label += QStringLiteral(", tap to roll");
  return label;
}

MoveLine moveLine(const MatchState& state, const Move& move) {
  QStringList dice;
  for (int die : move.rolls) dice.append(QString::number(die));
  MoveLine line;
  line.subtitle = QStringLiteral("Use ") + dice.join(QStringLiteral(" + "));
  if (move.to == kHome) {
    line.title = QStringLiteral("Bring token home");
  } else {
    // The state must be the one before the move, with the mover's turn still on. Steps are the
    // distance covered, not the sum of the dice: from 10 to 14 is 4 steps even when two extra
    // sixes were paid.
    const int from =
        state
            .tokens()[static_cast<std::size_t>(state.turn())][static_cast<std::size_t>(move.token)];
    line.title = QStringLiteral("Move %1 steps").arg(move.to - from);
  }
  return line;
}

QString tokenLabel(int token) {
  return QStringLiteral("Token %1").arg(token + 1);
}

}  // namespace game_texts

// The result may be empty, which callers take as no move for this token.
std::vector<Move> movesOfToken(const std::vector<Move>& moves, int token) {
  std::vector<Move> found;
  std::copy_if(moves.begin(), moves.end(), std::back_inserter(found),
               [token](const Move& move) { return move.token == token; });
  return found;
}

// A token is listed where its first move stands: moves of tokens 2, 0, 2 give {2, 0}.
std::vector<int> distinctTokens(const std::vector<Move>& moves) {
  std::vector<int> tokens;
  for (const Move& move : moves) {
    if (std::find(tokens.begin(), tokens.end(), move.token) == tokens.end())
      tokens.push_back(move.token);
  }
  return tokens;
}

}  // namespace ludo
