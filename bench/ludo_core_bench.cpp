#include <benchmark/benchmark.h>

#include <random>

#include "ludo_core/ludo_engine.h"

namespace ludo {
namespace {

TokenGrid yard() {
  TokenGrid tokens;
  for (auto& seat : tokens) seat.fill(kYard);
  return tokens;
}

MatchState position(Ruleset rules, Difficulty level, const TokenGrid& tokens,
                    std::vector<int> bank) {
  MatchState::Extras extras;
  extras.bank = std::move(bank);
  return MatchState(rules, level, {"Green", "Red", "Blue", "Yellow"}, {true, true, true, true},
                    {0, 1, 2, 3}, 0, tokens, 0, std::move(extras));
}

// A middle game: Green spread over the board with two sixes and a 3 banked, opposing tokens
// around it including a Blue block.
MatchState typical(Ruleset rules, Difficulty level = Difficulty::medium) {
  TokenGrid tokens = yard();
  tokens[0] = {-1, 4, 17, 33};
  tokens[1] = {8, 30, -1, -1};
  tokens[2] = {38, 38, 12, -1};
  tokens[3] = {20, -1, -1, 45};
  return position(rules, level, tokens,
                  rules == Ruleset::classic ? std::vector<int>{6} : std::vector<int>{6, 6, 3});
}

// The largest search a real match reaches: a long varnesian bank of mixed dice with every
// token on the track and blocks to pay for.
MatchState worstCase() {
  TokenGrid tokens = yard();
  tokens[0] = {0, 9, 20, 31};
  tokens[1] = {2, 2, 40, 40};
  tokens[2] = {10, 10, 30, -1};
  tokens[3] = {25, 25, 25, -1};
  return position(Ruleset::varnesian, Difficulty::hard, tokens, {6, 6, 6, 5, 4, 3, 2, 1});
}

// The longest bank a saved match may hold, of every value in turn, with each token at the
// start of the track and nothing in its way: the most chains the move search can find.
MatchState worstAcceptedBank() {
  TokenGrid tokens = yard();
  tokens[0] = {0, 1, 2, 3};
  const int length = StateLimits::maxBank(Ruleset::varnesian);
  std::vector<int> bank;
  for (int i = 0; i < length; ++i) bank.push_back(1 + i % 6);
  return position(Ruleset::varnesian, Difficulty::hard, tokens, std::move(bank));
}

void BM_LegalMovesWorstAcceptedBank(benchmark::State& s) {
  const auto state = worstAcceptedBank();
  for (auto _ : s) benchmark::DoNotOptimize(LudoEngine::legalMoves(state));
  s.counters["moves"] = static_cast<double>(LudoEngine::legalMoves(state).size());
}
BENCHMARK(BM_LegalMovesWorstAcceptedBank)->Unit(benchmark::kMillisecond);

void BM_ChooseBotMoveWorstAcceptedBank(benchmark::State& s) {
  const auto state = worstAcceptedBank();
  std::mt19937_64 random(1);
  for (auto _ : s) benchmark::DoNotOptimize(LudoEngine::chooseBotMove(state, random));
}
BENCHMARK(BM_ChooseBotMoveWorstAcceptedBank)->Unit(benchmark::kMillisecond);

void BM_LegalMovesTypicalVarnesian(benchmark::State& s) {
  const auto state = typical(Ruleset::varnesian);
  for (auto _ : s) benchmark::DoNotOptimize(LudoEngine::legalMoves(state));
}
BENCHMARK(BM_LegalMovesTypicalVarnesian);

void BM_LegalMovesTypicalClassic(benchmark::State& s) {
  const auto state = typical(Ruleset::classic);
  for (auto _ : s) benchmark::DoNotOptimize(LudoEngine::legalMoves(state));
}
BENCHMARK(BM_LegalMovesTypicalClassic);

void BM_LegalMovesWorstCase(benchmark::State& s) {
  const auto state = worstCase();
  for (auto _ : s) benchmark::DoNotOptimize(LudoEngine::legalMoves(state));
  s.counters["moves"] = static_cast<double>(LudoEngine::legalMoves(state).size());
}
BENCHMARK(BM_LegalMovesWorstCase);

void BM_ChooseBotMove(benchmark::State& s) {
  const auto state = typical(Ruleset::varnesian, static_cast<Difficulty>(s.range(0)));
  std::mt19937_64 random(1);
  for (auto _ : s) benchmark::DoNotOptimize(LudoEngine::chooseBotMove(state, random));
  s.SetLabel(std::string(name(state.difficulty())));
}
BENCHMARK(BM_ChooseBotMove)->DenseRange(0, 2);

// Four computer seats at hard from a new game to the winner; each iteration plays another
// seeded match.
void BM_WholeHardMatch(benchmark::State& s) {
  const auto fresh = MatchState::newGame({0, 1, 2, 3}, "Green", 0, static_cast<Ruleset>(s.range(0)),
                                         {false, true, true, true});
  const MatchState start(fresh.rules(), Difficulty::hard, fresh.names(), {true, true, true, true},
                         fresh.active(), fresh.playerColor(), fresh.tokens(), fresh.turn());
  std::uint64_t seed = 0;
  std::int64_t steps = 0;
  for (auto _ : s) {
    std::mt19937_64 random(seed++ % 256);
    std::uniform_int_distribution<int> die(1, 6);
    MatchState state = start;
    while (!state.over()) {
      if (auto move = LudoEngine::chooseBotMove(state, random)) {
        state = LudoEngine::move(state, *move);
      } else {
        state = LudoEngine::roll(state, die(random));
      }
    }
    steps += state.revision();
    benchmark::DoNotOptimize(state);
  }
  s.counters["steps"] =
      benchmark::Counter(static_cast<double>(steps) / static_cast<double>(s.iterations()));
  s.SetLabel(std::string(name(start.rules())));
}
BENCHMARK(BM_WholeHardMatch)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ludo
