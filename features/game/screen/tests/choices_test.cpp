/*
 * Tests the texts of the move and token sheets and the model of the banked dice. Positions are
 * built by hand on a fresh match, with tokens, turn, dice and the right to roll set directly. The
 * moves come partly from the engine, to pin the order in which they are offered, and partly from
 * literals, for cases that are awkward to reach in play. The model test is one sequence in which
 * each update is compared with the one before.
 */
#include "controller_harness.h"
#include "game_screen/bank_dice_model.h"
#include "game_screen/game_texts.h"
#include "ludo_core/ludo_engine.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

namespace ludo {
namespace {

using testing::freshState;
using testing::withPosition;
using testing::yards;

// Joins both lines of each move into one string, so that a single comparison covers texts and
// order.
std::vector<QString> titles(const MatchState& state, const std::vector<Move>& moves) {
  std::vector<QString> lines;
  for (const Move& move : moves) {
    const game_texts::MoveLine line = game_texts::moveLine(state, move);
    lines.push_back(line.title + " / " + line.subtitle);
  }
  return lines;
}

TEST(MoveLinesTest, ASixAndAThreeOfferEachDieAndBothInLegalMoveOrder) {
  TokenGrid tokens = yards();
  // Token 1 stands at 10 and the rest are in the yard; filtering by token keeps the moves of the
  // others out of the comparison.
  tokens[0][1] = 10;
  const MatchState state =
      withPosition(freshState(Ruleset::varnesian), tokens, 0, {6, 3}, /*canRoll=*/false);
  const std::vector<Move> moves = movesOfToken(LudoEngine::legalMoves(state), 1);
  // The two dice together come between the single ones, and this order is what the rows of the
  // sheet follow.
  EXPECT_EQ(titles(state, moves),
            (std::vector<QString>{"Move 6 steps / Use 6", "Move 9 steps / Use 6 + 3",
                                  "Move 3 steps / Use 3"}));
}

TEST(MoveLinesTest, TitlesAndSubtitlesOfSpecialMoves) {
  TokenGrid tokens = yards();
  tokens[0][0] = 10;
  tokens[0][2] = 52;
  // The state banks no dice, because the subtitle takes them from the move alone.
  const MatchState state = withPosition(freshState(Ruleset::varnesian), tokens, 0, {}, false);
  struct Case {
    Move move;
    const char* expected;
  };
  // Each move names its token, its target and the dice used. The first goes from 10 to 14 and must
  // say 4 steps although its dice add up to 16; the second takes token 2 from 52 to 56, which is
  // home, so no steps are named.
  const Case cases[] = {
      // Extra sixes paid to pass a block follow the die they were paid with.
      {Move{0, 14, {4, 6, 6}, {}}, "Move 4 steps / Use 4 + 6 + 6"},
      {Move{2, 56, {4}, {}}, "Bring token home / Use 4"},
      {Move{0, 11, {1}, {}}, "Move 1 steps / Use 1"},
      // Out of the yard (-1) onto the start cell is one step.
      {Move{1, 0, {6}, {}}, "Move 1 steps / Use 6"},
  };
  for (const Case& c : cases) {
    const game_texts::MoveLine line = game_texts::moveLine(state, c.move);
    EXPECT_EQ(line.title + " / " + line.subtitle, QString::fromUtf8(c.expected));
  }
}

TEST(MoveLinesTest, TokensAreOfferedOnceEachInTheOrderOfTheirFirstMove) {
  TokenGrid tokens = yards();
  tokens[0][0] = 12;
  tokens[0][2] = 20;
  const MatchState state = withPosition(freshState(Ruleset::varnesian), tokens, 0, {3, 2}, false);
  const std::vector<Move> legal = LudoEngine::legalMoves(state);
  // Both tokens can use either die, yet each is listed once.
  EXPECT_EQ(distinctTokens(legal), (std::vector<int>{0, 2}));
  EXPECT_EQ(game_texts::tokenLabel(0), "Token 1");
  EXPECT_EQ(game_texts::tokenLabel(2), "Token 3");

  // Token 2 moves first here and appears twice, which shows that the order follows the moves and
  // not the token numbers.
  const std::vector<Move> shuffled{Move{2, 23, {3}, {}}, Move{0, 15, {3}, {}},
                                   Move{2, 22, {2}, {}}};
  EXPECT_EQ(distinctTokens(shuffled), (std::vector<int>{2, 0}));
}

TEST(BankDiceModelTest, ShowsTwoOrMoreDiceKeyedBySeatPlaceAndValue) {
  const MatchState base = freshState(Ruleset::varnesian);
  BankDiceModel model;
  const MatchState one = withPosition(base, yards(), 2, {6}, true);
  model.update(&one);
  // The state does hold a banked six, but a single die is not shown.
  EXPECT_EQ(model.rowCount(), 0);

  // The spies are attached after the first update, so they count only what follows.
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  const MatchState three = withPosition(base, yards(), 2, {6, 6, 1}, false);
  model.update(&three);
  ASSERT_EQ(model.rowCount(), 3);
  // The key is seat, place in the bank and value. The place tells the two sixes apart.
  EXPECT_EQ(model.data(model.index(0), BankDiceModel::KeyRole).toString(), "2:0:6");
  EXPECT_EQ(model.data(model.index(1), BankDiceModel::KeyRole).toString(), "2:1:6");
  EXPECT_EQ(model.data(model.index(2), BankDiceModel::KeyRole).toString(), "2:2:1");
  EXPECT_EQ(model.data(model.index(2), BankDiceModel::LabelRole).toString(), "Banked roll 1");
  EXPECT_EQ(model.data(model.index(0), BankDiceModel::ColorRole).value<QColor>().rgba(),
            0xFF2269CBu);
  // One signal for each die, so rows are inserted singly.
  EXPECT_EQ(inserted.count(), 3);

  // The same dice drawn again: nothing is created anew, so nothing grows again.
  inserted.clear();
  // A different state object with equal dice: the model has to compare keys, not addresses.
  const MatchState again = three.copy({.advanceRevision = false});
  model.update(&again);
  EXPECT_EQ(inserted.count(), 0);
  EXPECT_EQ(removed.count(), 0);

  // The first six spent: the dice that remain moved up a place, so their keys are new.
  const MatchState spent = withPosition(base, yards(), 2, {6, 1}, false);
  // Going from 6, 6, 1 to 6, 1 keeps "2:0:6", drops "2:1:6" and "2:2:1" and adds "2:1:1".
  model.update(&spent);
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.data(model.index(0), BankDiceModel::KeyRole).toString(), "2:0:6");
  EXPECT_EQ(model.data(model.index(1), BankDiceModel::KeyRole).toString(), "2:1:1");
  EXPECT_EQ(inserted.count(), 1);  // only "2:1:1"; "2:0:6" stayed

  // A third die banked: only the new one arrives.
  inserted.clear();
  const MatchState more = withPosition(base, yards(), 2, {6, 1, 4}, false);
  model.update(&more);
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_EQ(model.data(model.index(2), BankDiceModel::KeyRole).toString(), "2:2:4");

  // No position empties the bank, as happens when the screen has no match.
  model.update(nullptr);
  EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
}  // namespace ludo
