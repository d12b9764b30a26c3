/*
 * Checks TokenHop::between with a table of moves: each case places tokens before and after a turn,
 * builds two match states and compares the hops found with the expected single steps.
 */
#include <gtest/gtest.h>

#include "ludo_core/token_hop.h"
#include "test_states.h"

namespace ludo {
namespace {

using Step = std::array<int, 4>;  // seat, token, from, to

// Flattens each hop into a plain array, so whole paths compare with == and print on failure.
std::vector<Step> steps(const MatchState& before, const MatchState& after) {
  std::vector<Step> result;
  for (const auto& hop : TokenHop::between(before, after)) {
    result.push_back({hop.seat, hop.token, hop.from, hop.to});
  }
  return result;
}

TEST(TokenHop, WalksTheFirstAdvancingTokenOfTheSeatThatActed) {
  struct Case {
    const char* name;
    int turn;
    std::vector<std::array<int, 3>> before, after;  // seat, token, position
    std::vector<Step> hops;
  };
  const std::vector<Case> cases{
      {"yard exit", 1, {}, {{1, 2, 0}}, {{1, 2, -1, 0}}},
      {"into home",
       0,
       {{0, 0, 50}},
       {{0, 0, 56}},
       {{0, 0, 50, 51},
        {0, 0, 51, 52},
        {0, 0, 52, 53},
        {0, 0, 53, 54},
        {0, 0, 54, 55},
        {0, 0, 55, 56}}},
      {"nothing moved", 0, {{0, 0, 10}}, {{0, 0, 10}}, {}},
      {"retired from the yard", 0, {}, {{0, 3, 57}}, {}},
      {"capture sends others home",
       0,
       {{0, 0, 3}, {2, 0, 31}},
       {{0, 0, 5}},
       {{0, 0, 3, 4}, {0, 0, 4, 5}}},
      {"other seats ignored", 0, {}, {{1, 0, 4}}, {}},
      {"lowest token wins", 2, {{2, 1, 5}, {2, 3, 7}}, {{2, 1, 6}, {2, 3, 9}}, {{2, 1, 5, 6}}},
  };
  for (const Case& c : cases) {
    Table before{.turn = c.turn};
    for (const auto& [seat, token, position] : c.before) before.place(seat, token, position);
    Table after = before;
    after.turn = (c.turn + 1) % 4;  // the hops belong to the seat that acted
    // Other seats go back to the yard unless `after` places them. In the capture case seat 2's
    // token stood on 31 and is not listed again, so it counts as sent home and must yield no hop.
    after.tokens = yardTokens();
    for (const auto& [seat, token, position] : c.before) {
      if (seat == c.turn) after.place(seat, token, position);
    }
    // Placed last so that it overrides the old position, as 5 does 3 in the capture case.
    for (const auto& [seat, token, position] : c.after) after.place(seat, token, position);
    EXPECT_EQ(steps(before.build(), after.build()), c.hops) << c.name;
  }
}

}  // namespace
}  // namespace ludo
