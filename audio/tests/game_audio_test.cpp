/*
 * Checks how game sounds are loaded, queued, stopped and released, using fake players that write
 * their calls to a shared log. A test starts calls on the audio object, may hold some back with
 * gates or make them fail, and compares the log entries added since its last look. Fake calls
 * finish at once unless gated, so a task can be checked for readiness right after it is started. A
 * gate must exist before the call it is to hold, and players are numbered by creation, not by
 * sound.
 */
#include "audio/game_audio.h"

#include "fake_audio_player.h"
#include "platform/wait_for_task.h"

#include <gtest/gtest.h>

namespace ludo {
namespace {

using testing::FakeAudioPlayer;
using testing::PlayerLog;
using Calls = std::vector<std::string>;

class GameAudioTest : public ::testing::Test {
 protected:
  // The calls logged since the last look.
  Calls fresh() {
    // _seen is the index of the first unread entry; with nothing new the result is empty.
    Calls calls(_log->calls.begin() + static_cast<long>(_seen), _log->calls.end());
    _seen = _log->calls.size();
    return calls;
  }
  // Loads roll on p0 and forgets its calls.
  void loadRoll() {
    auto load = _audio.play(GameSound::roll);
    // With no gate set the load ends at once. A failed assertion leaves only this helper, not the
    // test that called it.
    ASSERT_TRUE(load.isReady());
    fresh();
  }

  // Declared before _audio, whose initializer passes the log to the player factory.
  std::shared_ptr<PlayerLog> _log = std::make_shared<PlayerLog>();
  GameAudio _audio{"/game/assets", FakeAudioPlayer::factory(_log)};
  std::size_t _seen = 0;
};

// The fake keeps four characters of the volume, so 0.850000 is logged as 0.85, and only the last
// two parts of the path.
const Calls kLoadRoll{"create p0", "context p0", "mode p0", "volume p0 0.85",
                      "source p0 audio/roll.wav"};

TEST_F(GameAudioTest, FirstPlayLoadsTheSoundThenRewindsAndStarts) {
  auto play = _audio.play(GameSound::roll);
  EXPECT_TRUE(play.isReady());
  Calls expected = kLoadRoll;
  expected.insert(expected.end(), {"seek p0 0", "resume p0"});
  EXPECT_EQ(fresh(), expected);

  auto again = _audio.play(GameSound::roll);
  // The second play reuses p0: it is rewound and started with no load calls.
  EXPECT_EQ(fresh(), (Calls{"seek p0 0", "resume p0"}));
}

TEST_F(GameAudioTest, PrepareLoadsEverySoundOnceWithItsVolume) {
  auto prepare = _audio.prepare();
  EXPECT_TRUE(prepare.isReady());
  Calls volumes;
  for (const auto& call : fresh()) {
    // Create, context and mode read alike for each player, so only the volume and source lines are
    // compared.
    if (call.starts_with("volume") || call.starts_with("source")) volumes.push_back(call);
  }
  EXPECT_EQ(volumes,
            (Calls{"volume p0 0.85", "source p0 audio/roll.wav", "volume p1 0.32",
                   "source p1 audio/step.wav", "volume p2 0.72", "source p2 audio/capture.wav",
                   "volume p3 0.72", "source p3 audio/home.wav", "volume p4 0.72",
                   "source p4 audio/win.wav", "volume p5 0.38", "source p5 audio/turn.wav",
                   "volume p6 0.72", "source p6 audio/retire.wav"}));
  auto again = _audio.prepare();
  auto play = _audio.play(GameSound::win);
  // Win is the fifth sound prepared, hence p4. The second prepare adds nothing to the log.
  EXPECT_EQ(fresh(), (Calls{"seek p4 0", "resume p4"}));
}

TEST_F(GameAudioTest, QuickPlaysOfOneSoundRunOneAfterTheOther) {
  // The local copy shares its state with the gate in the log, so completing it here releases the
  // waiting player.
  auto slowSource = _log->gate("source p0");
  auto slowResume = _log->gate("resume p0");
  auto first = _audio.play(GameSound::roll);
  auto second = _audio.play(GameSound::roll);
  EXPECT_EQ(fresh(), kLoadRoll);

  slowSource.complete();
  // The first play now waits in its resume. One seek and one resume show that the second play is
  // still queued behind it.
  EXPECT_EQ(fresh(), (Calls{"seek p0 0", "resume p0"}));
  EXPECT_FALSE(first.isReady());
  EXPECT_FALSE(second.isReady());

  // Once the first has started its sound, the second rewinds and starts it again.
  slowResume.complete();
  EXPECT_TRUE(first.isReady());
  EXPECT_TRUE(second.isReady());
  EXPECT_EQ(fresh(), (Calls{"seek p0 0", "resume p0"}));
}

TEST_F(GameAudioTest, DifferentSoundsDoNotWaitForEachOther) {
  auto slowSource = _log->gate("source p0");
  auto roll = _audio.play(GameSound::roll);
  // Roll took p0 before it began to wait, so step is given p1.
  auto step = _audio.play(GameSound::step);
  EXPECT_TRUE(step.isReady());
  EXPECT_FALSE(roll.isReady());
  slowSource.complete();
  EXPECT_TRUE(roll.isReady());
  const Calls calls = fresh();
  // Roll was held until step had finished, so its resume is the last entry.
  EXPECT_EQ(calls.back(), "resume p0");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "resume p1"), calls.end());
}

TEST_F(GameAudioTest, StopOvertakesAPlayQueuedBehindASlowLoad) {
  auto slowSource = _log->gate("source p0");
  auto stale = _audio.play(GameSound::roll);
  auto stop = _audio.stop();
  EXPECT_TRUE(stop.isReady());
  // The stop reaches the player while its source is still loading; it does not queue behind the
  // load.
  EXPECT_EQ(fresh(), (Calls{"create p0", "context p0", "mode p0", "volume p0 0.85",
                            "source p0 audio/roll.wav", "stop p0"}));
  slowSource.complete();
  EXPECT_TRUE(stale.isReady());
  // The load completes, but the play that asked for it predates the stop and ends without seek or
  // resume.
  EXPECT_EQ(fresh(), Calls{});

  // A play after the stop belongs to the new generation and sounds.
  _log->gates.clear();
  auto replay = _audio.play(GameSound::roll);
  // No load calls appear: the load that finished after the stop is kept, and only its play was
  // dropped.
  EXPECT_EQ(fresh(), (Calls{"seek p0 0", "resume p0"}));
}

TEST_F(GameAudioTest, StopDuringResumeSilencesThePlayerWhenResumeReturns) {
  loadRoll();
  auto resume = _log->gate("resume p0");
  auto play = _audio.play(GameSound::roll);
  auto stop = _audio.stop();
  EXPECT_EQ(fresh(), (Calls{"seek p0 0", "resume p0", "stop p0"}));
  resume.complete();
  EXPECT_TRUE(play.isReady());
  // The resume may take effect after the first stop, so a second one follows once the resume
  // returns.
  EXPECT_EQ(fresh(), Calls{"stop p0"});
}

TEST_F(GameAudioTest, StopDuringSeekGivesUpBeforeResume) {
  loadRoll();
  auto seek = _log->gate("seek p0");
  auto play = _audio.play(GameSound::roll);
  auto stop = _audio.stop();
  seek.complete();
  // Resume was never sent, so the single stop is enough.
  EXPECT_EQ(fresh(), (Calls{"seek p0 0", "stop p0"}));
}

TEST_F(GameAudioTest, FailedLoadStaysSilentAndIsNotRetried) {
  // The load is broken at its first step, in the middle and at its last step. Each pass has its
  // own log, so names start again at p0.
  for (const char* failing : {"create p0", "volume p0", "source p0"}) {
    SCOPED_TRACE(failing);
    auto log = std::make_shared<PlayerLog>();
    log->failures.insert(failing);
    GameAudio audio("/game/assets", FakeAudioPlayer::factory(log));
    auto first = audio.play(GameSound::capture);
    auto second = audio.play(GameSound::capture);
    auto other = audio.play(GameSound::home);
    EXPECT_TRUE(first.isReady());
    EXPECT_TRUE(second.isReady());
    // One player for capture and one for home: the second capture play did not try to create
    // another.
    EXPECT_EQ(log->created, 2);
    EXPECT_EQ(std::count(log->calls.begin(), log->calls.end(), "resume p0"), 0);
    EXPECT_EQ(log->calls.back(), "resume p1");
  }
}

TEST_F(GameAudioTest, FailingPlayCallsNeverReachTheCaller) {
  loadRoll();
  _log->failures = {"seek p0"};
  auto play = _audio.play(GameSound::roll);
  EXPECT_TRUE(play.isReady());
  // Waiting on a task rethrows what it failed with, so this shows that play kept the seek error to
  // itself.
  EXPECT_NO_THROW(waitForTask(std::move(play)));
  _log->failures = {"stop p0"};
  EXPECT_NO_THROW(waitForTask(_audio.stop()));
  _log->failures.clear();
  auto later = _audio.play(GameSound::roll);
  // The failed seek is not followed by a resume. Unlike a failed load, it leaves the sound usable:
  // the later play rewinds and starts it.
  EXPECT_EQ(fresh(), (Calls{"seek p0 0", "stop p0", "seek p0 0", "resume p0"}));
}

TEST_F(GameAudioTest, DisposeWaitsForALoadUnderWayAndReleasesItsPlayer) {
  auto slowSource = _log->gate("source p0");
  auto stale = _audio.play(GameSound::roll);
  auto dispose = _audio.dispose();
  // The player cannot be released while its source call is pending, yet the object already reports
  // itself disposed.
  EXPECT_FALSE(dispose.isReady());
  EXPECT_TRUE(_audio.disposed());
  slowSource.complete();
  EXPECT_TRUE(dispose.isReady());
  // The waiting play is abandoned: nothing comes between the end of the load and the release.
  EXPECT_EQ(fresh(), (Calls{"create p0", "context p0", "mode p0", "volume p0 0.85",
                            "source p0 audio/roll.wav", "dispose p0"}));

  auto play = _audio.play(GameSound::roll);
  auto prepare = _audio.prepare();
  EXPECT_TRUE(play.isReady());
  EXPECT_TRUE(prepare.isReady());
  // After disposal both calls complete at once and touch no player.
  EXPECT_EQ(fresh(), Calls{});
}

TEST_F(GameAudioTest, DisposeReleasesEveryPlayerInOrderOfCreation) {
  auto step = _audio.play(GameSound::step);
  auto roll = _audio.play(GameSound::roll);
  fresh();
  _log->failures = {"dispose p0"};
  auto dispose = _audio.dispose();
  EXPECT_TRUE(dispose.isReady());
  // The error from p0 neither keeps p1 from being released nor reaches the caller. Step was played
  // first, so it is p0.
  EXPECT_EQ(fresh(), (Calls{"dispose p0", "dispose p1"}));
  EXPECT_EQ(_audio.generation(), 1);
}

}  // namespace
}  // namespace ludo
