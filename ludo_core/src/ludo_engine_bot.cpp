#include <algorithm>
#include <random>

#include "ludo_core/ludo_engine.h"

namespace ludo {

namespace {

constexpr double kRandomPickChance = 0.6;  // how often an easy seat ignores the scores

}  // namespace

std::optional<Move> LudoEngine::chooseBotMove(const MatchState& state) {
  // Only easy seats draw; seeding costs a system call, so the others skip it.
  if (state.difficulty() != Difficulty::easy) {
    std::mt19937_64 unused;
    return chooseBotMove(state, unused);
  }
  std::random_device device;
  std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) | device());
  return chooseBotMove(state, random);
}

std::optional<Move> LudoEngine::chooseBotMove(const MatchState& state, std::mt19937_64& random) {
  std::vector<Move> moves = legalMoves(state);
  if (moves.empty()) return std::nullopt;

  const Difficulty level = state.difficulty();
  if (level == Difficulty::easy &&
      std::uniform_real_distribution<double>(0.0, 1.0)(random) < kRandomPickChance) {
    return moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
  }

  const int seat = state.turn();
  const auto score = [&](const Move& m) {
    const int old = state.tokens()[seat][m.token];
    const MatchState next = _moved(state, m);
    double value = 0;
    if (m.to == kHome) value += 1000;
    value += 450.0 * (next.kills()[seat] - state.kills()[seat]);
    value += 4.0 * (m.to - old);
    if (old < 0) value += 65;
    value -= 180 * _risk(next, seat, m.to);
    if (level == Difficulty::hard) {
      for (int position : next.tokens()[seat]) value -= 120 * _risk(next, seat, position);
      if (const auto cell = sharedCell(seat, m.to)) {
        const auto& own = next.tokens()[seat];
        const auto together = std::count_if(own.begin(), own.end(), [&](int position) {
          return sharedCell(seat, position) == cell;
        });
        if (together > 1) value += 90;
      }
      value -= 8.0 * static_cast<double>(std::count(m.rolls.begin(), m.rolls.end(), 6));
    }
    return value;
  };

  // Each score is computed once; keeping the first of the highest is what a stable sort by
  // descending score would put in front, so ties go to the earliest legal move.
  std::size_t best = 0;
  double bestScore = score(moves[0]);
  for (std::size_t i = 1; i < moves.size(); ++i) {
    const double candidate = score(moves[i]);
    if (candidate > bestScore) {
      best = i;
      bestScore = candidate;
    }
  }
  return std::move(moves[best]);
}

double LudoEngine::_risk(const MatchState& state, int seat, int position) {
  const auto cell = sharedCell(seat, position);
  if (!cell || _safe(state, *cell)) return 0;
  double danger = 0;
  for (int other = 0; other < kSeatCount; ++other) {
    if (other == seat || !state.isActive(other)) continue;
    for (int at : state.tokens()[other]) {
      const auto from = sharedCell(other, at);
      if (!from) continue;
      const int behind = ((*cell - *from) % kTrackCells + kTrackCells) % kTrackCells;
      // A token that turns into its own lane first never reaches the cell.
      if (behind >= 1 && behind <= 6 && at + behind <= kLastTrackPosition) danger += 1.0 / 6;
    }
  }
  return danger;
}

}  // namespace ludo
