/*
 * Checks what a match keeps and what it drops when it is restored, paused, finished, abandoned,
 * replayed or taken offline. A test usually plants documents in the harness's store or starts a
 * match, runs the controller's tasks through settle, then compares the controller's state with
 * what the store holds. Order matters in that setup: documents have to be in place before restore,
 * and dice have to be queued before the roll that draws them. Time comes from the harness's manual
 * clock, so elapsed times can be compared to the millisecond.
 */
#include "controller_harness.h"

#include "ludo_core/ludo_engine.h"
#include "ludo_core/player_stats.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>
#include <functional>

namespace ludo::testing {
namespace {

using namespace std::chrono_literals;

// All four seats play, seat 0 begins, and the flags make seats 1 to 3 computer seats.
const MatchSeats kVersusComputers{{0, 1, 2, 3}, 0, {false, true, true, true}};

// A classic match won by seat 0: its four tokens stand on 56, the home square, and it alone is
// ranked. One ranked seat is enough for the controller to treat this match as over. No roll is
// due, which fits a match with nothing left to play.
MatchState finishedState() {
  const MatchState base = freshState(Ruleset::classic);
  TokenGrid tokens = base.tokens();
  tokens[0] = {56, 56, 56, 56};
  return base.copy(
      {.tokens = tokens, .ranks = std::vector<int>{0}, .canRoll = false, .elapsedMs = 90'000});
}

// Every token in its yard, the first roll made (revision 1), seat 0 to roll.
MatchState running(Ruleset rules) {
  // Revision 1 matters to the clock tests, because a match at revision 0 has no step yet and
  // counts no time.
  const MatchState base = freshState(rules);
  return withPosition(base, base.tokens(), 0, {}, true);
}

// The controller is paused before it has any match, and pause is allowed then. It still moves the
// epoch to 1, but with no state to stamp it must not create a saved document.
TEST(LifecycleTest, BeforeAnyMatchPauseOnlyRaisesTheEpoch) {
  ControllerHarness harness;
  MatchController& controller = harness.controller();
  EXPECT_TRUE(controller.paused());
  controller.pause();
  EXPECT_EQ(controller.epoch(), 1);
  EXPECT_FALSE(controller.state());
  EXPECT_FALSE(harness.document());
}

// A missing document is an ordinary outcome, not a failure: restore ends without an error and the
// controller stays empty and paused.
TEST(RestoreTest, NoSavedMatchLeavesNoMatch) {
  ControllerHarness harness;
  auto outcome = harness.settle(harness.controller().restore());
  EXPECT_FALSE(outcome->error);
  EXPECT_FALSE(harness.controller().state());
  EXPECT_TRUE(harness.controller().paused());
}

TEST(RestoreTest, ASavedMatchComesBackPausedWithItsClock) {
  ControllerHarness harness;
  // The elapsed time is set without counting as a step, so the revision stays the 1 that running()
  // gave it.
  const MatchState state =
      running(Ruleset::varnesian).copy({.elapsedMs = 42'000, .advanceRevision = false});
  harness.writeDocument("match", savedMatch(state, "1700000000000001", false));
  harness.settle(harness.controller().restore());
  MatchController& controller = harness.controller();
  ASSERT_TRUE(controller.state());
  EXPECT_EQ(*controller.state(), state);
  EXPECT_EQ(controller.id(), "1700000000000001");
  EXPECT_TRUE(controller.paused());
  EXPECT_EQ(controller.baseElapsedMs(), 42'000);

  // The clock goes on from the saved time once the match runs again.
  harness.settle(controller.resume());
  // Seat 0 is human and due to roll, so no computer turn falls into this wait. The saved 42,000 ms
  // plus these 100 ms give the 42,100 expected after the pause.
  harness.advance(100ms);
  controller.pause();
  EXPECT_EQ(controller.state()->elapsedMs(), 42'100);
}

// A saved match whose state sits `depth` lists deep: it stopped every start with a stack
// overflow before restore could remove it.
QString nested(int depth) {
  // The brackets are balanced, so nested(2) gives {"id":"1","state":[[]]}. The text is well-formed
  // JSON at any depth, which makes the depth itself the thing under test and not a syntax error.
  QString text = QStringLiteral(R"({"id":"1","state":)");
  text += QString(depth, QLatin1Char('['));
  text += QString(depth, QLatin1Char(']'));
  return text + QStringLiteral("}");
}

// Takes the document by value, so the caller's good copy stays intact and each case built from it
// differs in one field only.
Json withState(Json saved, const char* key, const Json& value) {
  saved["state"][key] = value;
  return saved;
}

// Restore must get rid of a document it can read but not accept, and do so quietly: no error, no
// match, no file left and the controller still paused. Otherwise the same bad text would meet
// every later start.
TEST(RestoreTest, AnUnreadableSavedMatchIsDeleted) {
  const Json good = savedMatch(freshState(Ruleset::classic), "1700000000000001", false);
  Json noId = good;
  noId.erase("id");
  Json numericId = good;
  numericId["id"] = 17;
  Json textVerified = good;
  textVerified["verified"] = "yes";
  Json noSixes = good;
  noSixes["state"].erase("sixes");
  Json stateNotObject = good;
  stateNotObject["state"] = 5;
  // The cases go from missing or mistyped fields, through text that is no match document at all,
  // to complete documents whose values break a rule. In "nothing to do" every token is in its yard
  // and no roll is allowed, so no seat could ever act. INT64_MAX lies beyond the longest elapsed
  // time a state may hold.
  const std::vector<std::pair<const char*, QString>> cases{
      {"no id", QString::fromStdString(noId.dump())},
      {"numeric id", QString::fromStdString(numericId.dump())},
      {"verified as text", QString::fromStdString(textVerified.dump())},
      {"state without sixes", QString::fromStdString(noSixes.dump())},
      {"state not an object", QString::fromStdString(stateNotObject.dump())},
      {"not JSON", QStringLiteral("{\"id\": ")},
      {"a JSON list", QStringLiteral("[1, 2]")},
      {"nested 60,000 levels deep", nested(60'000)},
      {"a seat twice", QString::fromStdString(withState(good, "active", {0, 1, 1}).dump())},
      {"nothing to do", QString::fromStdString(withState(good, "canRoll", false).dump())},
      {"clock at its end", QString::fromStdString(withState(good, "elapsedMs", INT64_MAX).dump())},
  };
  // A new harness for each case gives it its own folder, so a file left by one case cannot affect
  // the next. The trace puts the case's name into any failure message.
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    ControllerHarness harness;
    harness.writeRawMatch(text);
    auto outcome = harness.settle(harness.controller().restore());
    EXPECT_FALSE(outcome->error) << *outcome->error;
    EXPECT_FALSE(harness.controller().state());
    EXPECT_FALSE(harness.document());
    EXPECT_TRUE(harness.controller().paused());
  }
}

// A whole saved match in a file the game cannot read now (its mode, a FIFO put in its place) was
// once deleted like text that does not decode. It stays for a later run.
TEST(RestoreTest, ASavedMatchThatCannotBeReadNowStays) {
  // Each function puts an obstacle at the path where the match document belongs. An ASSERT inside
  // one of them leaves only that function, not the test around it.
  const std::vector<std::pair<const char*, std::function<void(const QString&)>>> cases{
      {"a FIFO",
       [](const QString& path) {
         // Opening a FIFO for reading normally blocks until a writer appears, and none ever does
         // here. Restore therefore has to finish without waiting on it, or the test would hang.
         ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
       }},
      {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
      {"mode 000",
       [](const QString& path) {
         // Root reads it all the same; then the case shows nothing.
         QFile file(path);
         // The content is a complete match, so the only thing that keeps restore from it is the
         // mode set afterwards.
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(savedMatch(freshState(Ruleset::classic), "1", false).dump().c_str());
         file.close();
         ASSERT_TRUE(file.setPermissions(QFileDevice::Permissions()));
       }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    if (std::string(name) == "mode 000" && geteuid() == 0) continue;
    ControllerHarness harness;
    // Nothing has been saved yet in this harness, and neither mkfifo nor opening a file for
    // writing creates missing parent folders.
    ASSERT_TRUE(QDir().mkpath(harness.store->folder()));
    const QString path = harness.store->filePath(LocalStore::kMatch);
    make(path);
    auto outcome = harness.settle(harness.controller().restore());
    EXPECT_FALSE(outcome->error) << *outcome->error;
    EXPECT_FALSE(harness.controller().state());
    EXPECT_TRUE(harness.controller().paused());
    // Looks only at whether the path exists, which needs no read permission on the file and does
    // not open the FIFO.
    EXPECT_TRUE(QFileInfo::exists(path)) << "removed";
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
}

// A records document that cannot be read is kept aside; the record starts again and the new
// match begins, instead of every play-again failing for good.
TEST(RecordTest, ABrokenRecordsDocumentDoesNotBlockPlayAgain) {
  const std::vector<std::pair<const char*, QString>> cases{
      {"not JSON", QStringLiteral(R"({"ids": ["m1", )")},
      {"a list", QStringLiteral("[]")},
      {"ids not a list", QStringLiteral(R"({"ids": 5})")},
      {"games as text", QStringLiteral(R"({"ids": [], "stats": {"games": "2"}})")},
      {"negative games", QStringLiteral(R"({"ids": [], "stats": {"games": -3}})")},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    ControllerHarness harness;
    // The broken records have to be there before restore, because restoring a finished match
    // already records it.
    harness.writeRawDocument("stats.classic.medium.1", text);
    harness.writeDocument("match", savedMatch(finishedState(), "1700000000000001", false));
    harness.settle(harness.controller().restore());
    MatchController& controller = harness.controller();
    harness.advance(5ms);
    harness.settle(controller.playAgain());

    EXPECT_FALSE(controller.error()) << controller.errorText().toStdString();
    EXPECT_NE(controller.id(), "1700000000000001") << "the new match began";
    const std::optional<Json> records = harness.document("stats.classic.medium.1");
    ASSERT_TRUE(records);
    // Nothing is carried over from the broken text, neither the m1 of the cut-off list nor the -3
    // games: the new record holds this one match. The rematch is absent because it is not
    // finished.
    EXPECT_EQ(records->at("ids"), Json::array({"1700000000000001"}));
    EXPECT_EQ(PlayerStats::fromJson(records->at("stats")).games, 1);
    // The old text must survive unchanged under the name with .broken added, even though the match
    // is offered for recording again by play-again.
    EXPECT_EQ(harness.store->readText("stats.classic.medium.1.broken"), text.toStdString());
  }
}

// The play clock stops at the longest time a saved match may hold: the save still reads back.
TEST(ClockTest, TheClockStopsAtTheLongestTimeASaveMayHold) {
  // Only 10 ms are left before the limit and at least 1,000 pass after the roll, so an uncapped
  // clock would end 990 ms or more above it. Such a value would make the next restore delete the
  // match.
  ControllerHarness harness;
  const MatchState base = freshState(Ruleset::varnesian);
  harness.load(base.copy({.elapsedMs = StateLimits::maxElapsedMs - 10}));
  MatchController& controller = harness.controller();
  harness.dice.push_back(6);
  harness.settle(controller.roll());
  harness.advance(1s);
  controller.pause();
  EXPECT_EQ(controller.state()->elapsedMs(), StateLimits::maxElapsedMs);
  EXPECT_EQ(MatchState::fromJson(harness.document()->at("state")).elapsedMs(),
            StateLimits::maxElapsedMs);
}

// Restore of a finished match, a second restore after the provider was rebuilt, and play-again
// all record the same match: it counts once.
TEST(RecordTest, AFinishedMatchCountsOnceAcrossRestoreAndPlayAgain) {
  ControllerHarness harness;
  const MatchState finished = finishedState();
  harness.writeDocument("match", savedMatch(finished, "1700000000000001", false));
  harness.settle(harness.controller().restore());
  // Dropping the provider discards the controller and whatever it remembers, so only the ids in
  // the records document can show that the match was already counted. The controller reference is
  // taken after the second restore for the same reason: it must name the rebuilt one.
  harness.container.dispose(matchProvider);
  harness.settle(harness.controller().restore());
  MatchController& controller = harness.controller();
  harness.advance(5ms);
  harness.settle(controller.playAgain());

  const std::optional<Json> records = harness.document("stats.classic.medium.1");
  ASSERT_TRUE(records);
  EXPECT_EQ(records->at("ids"), Json::array({"1700000000000001"}));
  const PlayerStats stats = PlayerStats::fromJson(records->at("stats"));
  EXPECT_EQ(stats.games, 1);
  // Seat 0 is the local player and first in the ranks, so the one game is also a win.
  EXPECT_EQ(stats.wins, 1);

  // The rematch: same seats, names and ruleset, everything else new.
  ASSERT_TRUE(controller.state());
  const MatchState& fresh = *controller.state();
  EXPECT_FALSE(controller.restarting());
  EXPECT_FALSE(controller.error());
  EXPECT_NE(controller.id(), "1700000000000001");
  EXPECT_EQ(fresh.names(), finished.names());
  EXPECT_EQ(fresh.bots(), finished.bots());
  EXPECT_EQ(fresh.active(), finished.active());
  EXPECT_EQ(fresh.rules(), finished.rules());
  // The rematch opens with the local player's seat, whatever seat the finished match ended on.
  EXPECT_EQ(fresh.turn(), finished.playerColor());
  EXPECT_EQ(fresh.revision(), 0);
  EXPECT_FALSE(fresh.over());
  for (const auto& seat : fresh.tokens()) EXPECT_EQ(seat, (std::array<int, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(harness.document()->at("id"), controller.id());
}

TEST(RecordTest, PlayAgainRefusesAMatchThatIsNotOver) {
  ControllerHarness harness;
  harness.load(running(Ruleset::classic));
  // Keeps the state pointer, so the comparison below also fails if an equal but newly made state
  // was published.
  const auto before = harness.controller().state();
  harness.settle(harness.controller().playAgain());
  EXPECT_EQ(harness.controller().state(), before);
  EXPECT_FALSE(harness.document("stats.classic.medium.1"));
}

TEST(LifecycleTest, AbandonThenStartLeavesOnlyTheNewMatchSaved) {
  ControllerHarness harness;
  MatchController& controller = harness.controller();
  harness.settle(
      controller.start(Difficulty::medium, "Ann", false, Ruleset::classic, kVersusComputers));
  const std::string first = controller.id();
  EXPECT_EQ(harness.document()->at("id"), first);

  harness.advance(1ms);
  // Abandon pauses the match, and a pause saves it. The removal has to come after that save, or
  // the abandoned match would be back in the store.
  harness.settle(controller.abandon());
  EXPECT_FALSE(controller.state());
  EXPECT_FALSE(harness.document()) << "the pause's save outlived the removal";

  harness.advance(1ms);
  harness.settle(
      controller.start(Difficulty::medium, "Ann", false, Ruleset::varnesian, kVersusComputers));
  EXPECT_NE(controller.id(), first);
  const std::optional<Json> saved = harness.document();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->at("id"), controller.id());
  EXPECT_EQ(saved->at("state"), controller.state()->toJson());
  EXPECT_EQ(saved->at("verified"), false);
  EXPECT_FALSE(controller.paused());
}

TEST(LifecycleTest, AStartWithBadSeatsChangesNothing) {
  ControllerHarness harness;
  MatchController& controller = harness.controller();
  // One seat is below the minimum of two. The check has to come before the controller takes on a
  // state or saves, since both must still be empty after the failure.
  auto outcome = harness.settle(controller.start(Difficulty::medium, "Ann", false, Ruleset::classic,
                                                 {{0}, 0, {false, true, true, true}}));
  ASSERT_TRUE(outcome->error);
  EXPECT_NE(outcome->error->find("Choose 2–4 unique seats"), std::string::npos);
  EXPECT_FALSE(controller.state());
  EXPECT_FALSE(harness.document());
}

// With verified play not built in, a saved verified match cannot resume but continues offline.
TEST(VerifiedTest, ASavedVerifiedMatchContinuesOffline) {
  ControllerHarness harness;
  const MatchState state =
      running(Ruleset::classic).copy({.elapsedMs = 7'000, .advanceRevision = false});
  harness.writeDocument("match", savedMatch(state, "server-match-9", true));
  MatchController& controller = harness.controller();
  harness.settle(controller.restore());
  ASSERT_TRUE(controller.verified());

  // The harness's service is not connected here. Resume reports this through the controller's own
  // error text and leaves the match paused, with the resuming flag cleared so that another try is
  // possible.
  harness.settle(controller.resume());
  EXPECT_EQ(controller.errorText(),
            QStringLiteral(
                "Online game unavailable. Retry Resume or continue offline without rankings."));
  EXPECT_TRUE(controller.paused());
  EXPECT_FALSE(controller.resuming());

  // Abandoning a verified match also needs the service. This failure comes back through the task,
  // and the match must stay, so that the player can still continue offline.
  auto abandon = harness.settle(controller.abandon());
  EXPECT_EQ(abandon->error, "Bad state: Verified play is not configured in this build.");
  EXPECT_TRUE(controller.state());

  harness.advance(3ms);
  auto offline = harness.settle(controller.continueOffline());
  EXPECT_FALSE(offline->error);
  EXPECT_FALSE(controller.verified());
  EXPECT_FALSE(controller.paused());
  EXPECT_FALSE(controller.error());
  // The offline match gets a new id made from the clock's microseconds. The comparison holds only
  // if the clock has not moved since the id was made. The 7,000 ms already played carry over.
  EXPECT_EQ(controller.id(), "local-" + std::to_string(harness.clock.epochMicros()));
  EXPECT_EQ(controller.baseElapsedMs(), 7'000);
  EXPECT_TRUE(controller.stopwatch().isRunning());
  const std::optional<Json> saved = harness.document();
  EXPECT_EQ(saved->at("id"), controller.id());
  EXPECT_EQ(saved->at("verified"), false);

  // A queued die shows that rolls are now drawn locally: the 6 lands in the bank without any
  // service.
  harness.dice.push_back(6);
  harness.settle(controller.roll());
  EXPECT_EQ(controller.state()->bank(), std::vector<int>{6});
  EXPECT_FALSE(controller.error());
}

TEST(PlayClockTest, CountsFromTheFirstStepAndIsStampedOnPause) {
  ControllerHarness harness;
  // Set before the controller is first asked for. The test expects exactly 250 ms later on, so no
  // counted time may pass between the roll taking effect and the end of settle.
  harness.setPref("reduceMotion", true);
  MatchController& controller = harness.controller();
  harness.settle(controller.start(Difficulty::medium, "Ann", false, Ruleset::varnesian,
                                  {{0, 1}, 0, {false, false, false, false}}));
  controller.pause();
  harness.settle(controller.resume());
  // The match is resumed but still at revision 0, so this second must not be counted.
  harness.advance(1s);
  EXPECT_FALSE(controller.stopwatch().isRunning()) << "a match without a step counted time";

  harness.dice.push_back(6);
  harness.settle(controller.roll());
  harness.advance(250ms);
  controller.pause();
  EXPECT_EQ(controller.state()->elapsedMs(), 250);
  EXPECT_EQ(harness.document()->at("state").at("elapsedMs"), 250);
  // These five seconds fall in the pause and are left out: 250 ms before it and 50 ms after it
  // make the final 300.
  harness.advance(5s);
  harness.settle(controller.resume());
  harness.advance(50ms);
  controller.pause();
  EXPECT_EQ(controller.state()->elapsedMs(), 300);
}

}  // namespace
}  // namespace ludo::testing
