// Every document that play writes must read back exactly as it was written: the saved match
// after every roll and move, and the records after every finished match. Random play under
// every ruleset and seat count, with seats that sometimes roll on to grow long banks.
//
// LUDO_PLAYED_STEPS sets how many rolls and moves to play (a million for a long local run).

#include "data/local_store.h"

#include "ludo_core/ludo_engine.h"
#include "ludo_core/player_stats.h"
#include "platform/wait_for_task.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <random>

namespace ludo {
namespace {

// The environment variable wins over both defaults; a sanitised build otherwise plays a fifth of
// the usual steps.
long stepsToPlay() {
  if (const char* text = std::getenv("LUDO_PLAYED_STEPS")) return std::atol(text);
#ifdef LUDO_SANITIZED_BUILD
  return 2'000;
#else
  return 10'000;
#endif
}

// Prefers the memory-backed /dev/shm, since every step saves a file, and uses the ordinary
// temporary folder where that is missing or not writable. QTemporaryDir replaces the X characters
// with a unique ending.
QString scratchFolder() {
  const QFileInfo memory(QStringLiteral("/dev/shm"));
  const QString parent =
      memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
  return parent + QStringLiteral("/ludo-played-XXXXXX");
}

// The match number fixes rules, seat count and level, so short runs cover them evenly; seats,
// profile and bots are drawn at random.
MatchState randomMatch(std::mt19937_64& random, long match) {
  const Ruleset rules = match % 2 == 0 ? Ruleset::varnesian : Ruleset::classic;
  std::vector<int> seats{0, 1, 2, 3};
  std::shuffle(seats.begin(), seats.end(), random);
  // Matches 0 and 1 get two seats, 2 and 3 get three, 4 and 5 get four, then it repeats. Each
  // count thus meets both rulesets.
  seats.resize(static_cast<std::size_t>(2 + match / 2 % 3));
  const int profile = seats[random() % seats.size()];
  std::vector<bool> bots(4);
  // The profile's seat is never a bot, so every match has a human player.
  for (int seat = 0; seat < 4; ++seat) bots[seat] = seat != profile && random() % 2 == 0;
  const MatchState fresh = MatchState::newGame(seats, "Ada", profile, rules, bots);
  // The level changes every six matches, after all pairs of rules and seat count; 18 matches cover
  // every combination.
  const auto level = static_cast<Difficulty>(match / 6 % 3);
  // newGame is given no level, so the state is rebuilt from the fresh one's parts with the level
  // put in.
  return MatchState(fresh.rules(), level, fresh.names(), fresh.bots(), fresh.active(),
                    fresh.playerColor(), fresh.tokens(), fresh.turn());
}

TEST(PlayedDocuments, EverySavedMatchAndRecordReadsBack) {
  QTemporaryDir folder(scratchFolder());
  LocalStore store(std::make_shared<PreferenceStore>(folder.filePath("preferences.ini")));
  // The fixed seed repeats the same play on each run, so a failing step can be reached again.
  std::mt19937_64 random(20261217);
  std::uniform_int_distribution<int> die(1, 6);
  const long steps = stepsToPlay();
  long played = 0;
  std::int64_t clock = 0;
  for (long match = 0; played < steps; ++match) {
    MatchState state = randomMatch(random, match);
    const std::string id = std::to_string(1'700'000'000'000'000 + match);
    while (!state.over() && played < steps) {
      std::optional<Move> move;
      if (state.bots()[state.turn()]) {
        move = LudoEngine::chooseBotMove(state, random);
      } else {
        const auto moves = LudoEngine::legalMoves(state);
        const bool rollOn = state.canRoll() && state.rules() == Ruleset::varnesian;
        // With no legal move the turn rolls. Where rolling on is allowed, about one turn in three
        // rolls although a move exists.
        if (!moves.empty() && !(rollOn && random() % 3 == 0)) move = moves[random() % moves.size()];
      }
      state = move ? LudoEngine::move(state, *move) : LudoEngine::roll(state, die(random));
      // Adds 1 to 4000, so the time grows at every step; it also runs on from one match to the
      // next.
      clock += 1 + static_cast<std::int64_t>(random() % 4000);
      state =
          state.copy({.elapsedMs = clock, .captures = state.captures(), .advanceRevision = false});
      ++played;

      waitForTask(store.saveMatch(id, state, false));
      const std::optional<Json> saved = waitForTask(store.read(LocalStore::kMatch));
      ASSERT_TRUE(saved);
      ASSERT_EQ(MatchState::fromJson(saved->at("state")), state.copy({.advanceRevision = false}))
          << "match " << match << ", step " << played << ": " << saved->dump();
    }
    // The steps ran out in mid-match, and only finished matches are recorded.
    if (!state.over()) break;

    const std::string name = "stats." + std::string(ludo::name(state.rules())) + "." +
                             std::string(ludo::name(state.difficulty())) + "." +
                             std::to_string(state.humanCount());
    const std::optional<Json> before = waitForTask(store.read(name));
    // The first match of a kind has no document yet and starts from empty statistics.
    const PlayerStats stats = (before ? PlayerStats::fromJson(before->at("stats")) : PlayerStats{})
                                  .record(state, state.playerColor());
    Json ids = before ? before->at("ids") : Json::array();
    ids.push_back(id);
    waitForTask(store.write(name, Json{{"ids", ids}, {"stats", stats.toJson()}}));
    const std::optional<Json> after = waitForTask(store.read(name));
    ASSERT_TRUE(after);
    ASSERT_EQ(PlayerStats::fromJson(after->at("stats")), stats) << after->dump();
  }
  RecordProperty("steps", static_cast<int>(played));
  // Both loops test the count before each step, so play stops exactly at the limit.
  EXPECT_EQ(played, steps);
}

}  // namespace
}  // namespace ludo
