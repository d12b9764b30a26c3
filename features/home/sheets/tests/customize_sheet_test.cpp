/*
 * Tests the customize sheet's state against a real preference store in a temporary folder and a
 * fake ad network that each test drives by hand. A typical test starts the unlock, lets the fake
 * deliver a video, ends that video in some way, and then checks the status text and the stored
 * skin. Waiting for the busy flag to fall marks the end of a run, except where the sheet has been
 * closed. Tests that need other conditions replace the shared store, network or ad service before
 * opening a sheet.
 */
#include "home_sheets/customize_sheet_state.h"

#include "fake_ad_network.h"

#include <monetization/ad_service.h>
#include <platform/manual_clock.h>
#include <platform/preference_store.h>
#include <platform/wait_for_task.h>

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace ludo {
namespace {

using testing::FakeAdNetwork;
using testing::FakeRewardedAd;

// Members are initialised in declaration order, which matters here: the store needs the folder's
// path, and the ad service needs the store, the network and the clock.
class CustomizeSheet : public ::testing::Test {
 protected:
  std::unique_ptr<CustomizeSheetState> openSheet(AccountServices accounts = {}) {
    // Uses the store and ad service held at this moment; replacing them later does not affect a
    // sheet already open.
    return std::make_unique<CustomizeSheetState>(_prefs, _ads, std::move(accounts));
  }
  std::optional<QString> skin() const { return _prefs->readString("skin"); }
  // Starts the network and hands the running request a video ready to watch.
  std::shared_ptr<FakeRewardedAd> playVideo() {
    // Call this only after unlock(), as there must be a request waiting. The steps follow that
    // request: the network starts, the ad arrives, then its verification data is accepted.
    _network->start.complete(true);
    auto ad = _network->deliver();
    ad->verification.complete(true);
    return ad;
  }

  QTemporaryDir _folder;
  std::shared_ptr<PreferenceStore> _prefs =
      std::make_shared<PreferenceStore>(_folder.filePath("preferences.ini"));
  ManualClock _clock;
  std::shared_ptr<FakeAdNetwork> _network = std::make_shared<FakeAdNetwork>();
  std::shared_ptr<AdService> _ads =
      std::make_shared<AdService>(_prefs, std::make_shared<AdMobProvider>(_network, _clock));
};

TEST_F(CustomizeSheet, OpensWithoutStatusAndWithTheUnlockEnabled) {
  auto sheet = openSheet();
  EXPECT_FALSE(sheet->busy());
  EXPECT_TRUE(sheet->status().isEmpty());
  EXPECT_EQ(sheet->unlockLabel(), "Watch & unlock Aurora");
  EXPECT_FALSE(sheet->canCheckUnlock());
}

TEST_F(CustomizeSheet, EquipPearlWritesTheSkinAndSaysSo) {
  // Starts from the other skin, so reading "pearl" afterwards can only come from the action under
  // test.
  waitForTask(_prefs->writeString("skin", "aurora"));
  auto sheet = openSheet();
  waitForTask(sheet->runEquipPearl());
  EXPECT_EQ(skin(), "pearl");
  EXPECT_EQ(sheet->status(), "Pearl equipped.");
}

TEST_F(CustomizeSheet, AnEarnedRewardEquipsAuroraForTheDevelopmentUser) {
  auto sheet = openSheet();
  sheet->unlock();
  EXPECT_TRUE(sheet->busy());
  EXPECT_EQ(sheet->unlockLabel(), QString::fromUtf8("Loading video…"));
  auto ad = playVideo();
  EXPECT_EQ(ad->verifiedUserId, "development");
  EXPECT_FALSE(skin().has_value());  // nothing before the reward is confirmed
  // The reward comes before the dismissal; a video dismissed without it ends as "no reward", as
  // the next test shows.
  ad->onEarned();
  ad->dismiss();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet->busy(); }, 10000));
  EXPECT_EQ(skin(), "aurora");
  EXPECT_EQ(sheet->status(), "Aurora equipped for this development preview.");
  EXPECT_FALSE(sheet->busy());
}

TEST_F(CustomizeSheet, NoRewardLeavesTheSkinAlone) {
  const std::function<void(FakeRewardedAd&)> endings[] = {
      [](FakeRewardedAd& ad) { ad.dismiss(); },     // closed before the reward
      [](FakeRewardedAd& ad) { ad.failToShow(); },  // could not be shown
  };
  for (const auto& end : endings) {
    QTemporaryDir folder;
    // Each ending gets its own store, network and service. They are replaced together because the
    // service is built on the other two and playVideo() drives whatever _network currently holds.
    _prefs = std::make_shared<PreferenceStore>(folder.filePath("preferences.ini"));
    _network = std::make_shared<FakeAdNetwork>();
    _ads = std::make_shared<AdService>(_prefs, std::make_shared<AdMobProvider>(_network, _clock));
    auto sheet = openSheet();
    sheet->unlock();
    end(*playVideo());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet->busy(); }, 10000));
    EXPECT_EQ(sheet->status(), "No reward video is available right now. Please try again later.");
    EXPECT_FALSE(skin().has_value());
    EXPECT_FALSE(sheet->busy());
  }
}

TEST_F(CustomizeSheet, ThisBuildsNetworkNeverStartsSoNoVideoIsAvailable) {
  // Built without the fake provider, so there is no video to drive and the run can simply be
  // awaited to its end.
  _ads = std::make_shared<AdService>(_prefs);
  auto sheet = openSheet(AccountServices::standard());
  EXPECT_FALSE(sheet->canCheckUnlock());
  waitForTask(sheet->runUnlock());
  EXPECT_EQ(sheet->status(), "No reward video is available right now. Please try again later.");
  EXPECT_FALSE(skin().has_value());
}

TEST_F(CustomizeSheet, AFailureShowsItsText) {
  // A reward earned, but the skin cannot be stored: the store's folder is a plain file.
  QFile blocker(_folder.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // Only the sheet gets this store. The ad service keeps the working one from the fixture, so the
  // reward still succeeds and the failure comes from writing the skin.
  _prefs = std::make_shared<PreferenceStore>(_folder.filePath("blocker/preferences.ini"));
  auto sheet = openSheet();
  sheet->unlock();
  auto ad = playVideo();
  ad->onEarned();
  ad->dismiss();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet->busy(); }, 10000));
  // In words for the player: the file's path goes to standard error, not on screen.
  EXPECT_EQ(sheet->status(), "Could not save this setting on this device.");
  EXPECT_FALSE(sheet->busy());
}

TEST_F(CustomizeSheet, ClosedDuringTheVideoTheEarnedSkinIsStillWritten) {
  auto sheet = openSheet();
  sheet->unlock();
  auto ad = playVideo();
  // The same order as when a real sheet closes: the state is told first and destroyed afterwards,
  // here with its run still suspended.
  sheet->sheetClosed();
  sheet.reset();

  // Reopened while the video still runs: a fresh sheet.
  auto reopened = openSheet();
  // Busy belongs to one state object, so the new sheet starts idle although the earlier run has
  // not ended.
  EXPECT_FALSE(reopened->busy());
  EXPECT_TRUE(reopened->status().isEmpty());

  ad->onEarned();
  ad->dismiss();
  // The sheet that started the run is gone, so its busy flag cannot be watched; the stored skin is
  // the remaining sign that the run has finished.
  EXPECT_TRUE(QTest::qWaitFor([&] { return skin().has_value(); }, 10000));
  EXPECT_EQ(skin(), "aurora");
  // The old run's outcome must not appear on a sheet that did not ask for it.
  EXPECT_TRUE(reopened->status().isEmpty());
}

TEST_F(CustomizeSheet, CheckUnlockInBuildsWithAccountServices) {
  const struct {
    std::optional<QString> user;
    std::optional<bool> entitled;  // none: the document cannot be read
    const char* status;
    std::optional<QString> skin;
  } cases[] = {
      {"uid-1", true, "Aurora equipped.", "aurora"},
      {"uid-1", false, "No verified unlock yet.", std::nullopt},
      {"uid-1", std::nullopt, "permission denied", std::nullopt},
      {std::nullopt, true, "No signed-in user.", std::nullopt},
  };
  for (const auto& c : cases) {
    QTemporaryDir folder;
    _prefs = std::make_shared<PreferenceStore>(folder.filePath("preferences.ini"));
    QString askedFor;
    AccountServices accounts;
    accounts.configured = true;
    accounts.currentUserId = [&] { return c.user; };
    // The captured references stay valid because waitForTask() finishes the check before this pass
    // of the loop ends.
    accounts.auroraEntitlement = [&](QString userId) -> QCoro::Task<bool> {
      askedFor = userId;
      // Thrown inside a coroutine, this surfaces where runCheckUnlock() awaits the task, and its
      // text becomes the status.
      if (!c.entitled) throw std::runtime_error("permission denied");
      co_return *c.entitled;
    };
    auto sheet = openSheet(accounts);
    EXPECT_TRUE(sheet->canCheckUnlock());
    waitForTask(sheet->runCheckUnlock());
    EXPECT_EQ(sheet->status(), QString::fromUtf8(c.status));
    EXPECT_EQ(skin(), c.skin) << c.status;
    // Without a user the entitlement is not queried, so there is no id to compare.
    if (c.user) {
      EXPECT_EQ(askedFor, *c.user);
    }
  }
}

TEST_F(CustomizeSheet, ASignedInUserWatchesUnderTheirOwnId) {
  AccountServices accounts;
  accounts.configured = true;
  accounts.currentUserId = [] { return std::optional<QString>("uid-7"); };
  auto sheet = openSheet(accounts);
  sheet->unlock();
  auto ad = playVideo();
  EXPECT_EQ(ad->verifiedUserId, "uid-7");
  // The sheet hands only the user id to the ad service, so this value is added further down, on
  // the way to the ad.
  EXPECT_EQ(ad->verifiedData, "aurora");
  ad->dismiss();
}

}  // namespace
}  // namespace ludo
