/*
 * Drives the provider with a fake network and a manual clock. The parameterised test scripts when
 * the ad loads, verifies and closes, then steps time until a result appears and checks its value,
 * its moment and that the ad was released once. Two plain tests cover a request before any start
 * and a cancelled start.
 */
#include "monetization/ad_mob_provider.h"

#include "config/app_config.h"
#include "fake_ad_network.h"
#include "platform/manual_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace ludo {
namespace {

using namespace std::chrono_literals;
using testing::capture;
using testing::FakeAdNetwork;
using testing::FakeRewardedAd;

// Negative, so it cannot clash with a scripted delay; those start at 0 ms.
constexpr std::chrono::milliseconds kNever{-1};

// One rewarded request, scripted on the manual clock from the moment it starts.
struct RequestCase {
  const char* name;
  std::chrono::milliseconds loadAt;  // kNever: the network never answers
  bool loadFails;
  std::chrono::milliseconds verifyTakes;  // kNever: the options never come back within the test
  bool verifyFails;
  bool showFails;
  bool earned;
  std::chrono::milliseconds watchFor;  // from the show to the dismissal
  // Expected:
  bool result;
  std::chrono::milliseconds resultAt;
  bool adShown;
};

class AdMobProviderRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(AdMobProviderRequestTest, EndsWithOneResultAndDisposesTheAd) {
  const RequestCase& c = GetParam();
  ManualClock clock;
  auto sdk = std::make_shared<FakeAdNetwork>();
  AdMobProvider provider(sdk, clock);
  // Answered in advance, so initialize() finishes during the call and the provider is ready at
  // once.
  sdk->start.complete(true);
  provider.initialize();
  ASSERT_TRUE(provider.initialized());

  std::shared_ptr<FakeRewardedAd> ad;
  // Kept outside the callbacks that fill them, because destroying a timer's handle stops it.
  std::unique_ptr<OneShotTimer> load, verified, dismissed;
  if (c.loadAt != kNever) {
    load = clock.startTimer(c.loadAt, [&] {
      if (c.loadFails) return sdk->onLoadFailed("no fill");
      ad = sdk->deliver();
      if (c.verifyTakes != kNever) {
        verified = clock.startTimer(c.verifyTakes, [&] {
          ad->verification.complete(!c.verifyFails);
          // The provider gave up on this ad, through a refusal or its time limit, so there is
          // nothing to dismiss.
          if (ad->shown == 0) return;
          if (c.showFails) return ad->failToShow();
          dismissed = clock.startTimer(c.watchFor, [&] {
            // Earned first: the dismissal settles the result from the flag, and disposal clears
            // onEarned.
            if (c.earned) ad->onEarned();
            ad->dismiss();
          });
        });
      }
    });
  }

  std::optional<bool> result;
  capture(provider.reward("player-7"), result);
  ASSERT_EQ(sdk->loadedUnits, std::vector<QString>{AppConfig::rewarded()});

  std::chrono::milliseconds elapsed{0};
  // Steps of 1 ms make `elapsed` the exact moment of the result; the 10 minute cap ends the loop
  // if none comes.
  while (!result && elapsed < 10min) {
    clock.advance(1ms);
    elapsed += 1ms;
  }
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, c.result);
  EXPECT_EQ(elapsed, c.resultAt);

  clock.advance(5min);  // late answers of the network
  if (ad) {
    if (!ad->verification.isReady()) ad->verification.complete(true);  // lets the wait end
    EXPECT_EQ(ad->shown, c.adShown ? 1 : 0);
    EXPECT_EQ(ad->disposed, 1) << "every ad received is released exactly once";
    // An ad delivered after the limit is disposed before verification, so its recorded data stays
    // empty.
    if (c.loadAt < AdMobProvider::kRequestLimit) {
      EXPECT_EQ(ad->verifiedUserId, "player-7");
      EXPECT_EQ(ad->verifiedData, "aurora");
    }
  }
}

// Delays add up: LongWatchEarned ends at 2 + 1 + 60 = 63 s, which also shows that the 10 s limit
// stops once the video starts. VerificationTooSlow ends at 2 + 5 = 7 s by the verification limit,
// before the request limit.
INSTANTIATE_TEST_SUITE_P(
    Timing, AdMobProviderRequestTest,
    ::testing::Values(
        RequestCase{"NoAnswer", kNever, false, 0ms, false, false, false, 0ms, false, 10s, false},
        RequestCase{"LoadFails", 300ms, true, 0ms, false, false, false, 0ms, false, 300ms, false},
        RequestCase{"LoadsLateVerifiesAfterLimit", 9s, false, 3s, false, false, true, 1s, false,
                    10s, false},
        RequestCase{"LoadsAfterLimit", 11s, false, 1ms, false, false, true, 1s, false, 10s, false},
        RequestCase{"VerificationFails", 2s, false, 1s, true, false, true, 1s, false, 3s, false},
        RequestCase{"VerificationTooSlow", 2s, false, kNever, false, false, true, 1s, false, 7s,
                    false},
        RequestCase{"LongWatchEarned", 2s, false, 1s, false, false, true, 60s, true, 63s, true},
        RequestCase{"DismissedEarly", 2s, false, 1s, false, false, false, 4s, false, 7s, true},
        RequestCase{"FailsToShow", 2s, false, 1s, false, true, false, 0ms, false, 3s, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdMobProviderTest, UninitialisedProviderRefusesWithoutLoading) {
  ManualClock clock;
  auto sdk = std::make_shared<FakeAdNetwork>();
  AdMobProvider provider(sdk, clock);
  std::optional<bool> result;
  capture(provider.reward("u"), result);
  EXPECT_EQ(result, false);
  EXPECT_TRUE(sdk->loadedUnits.empty());
}

TEST(AdMobProviderTest, CancellingReleasesWaitersOfARunningStart) {
  ManualClock clock;
  auto sdk = std::make_shared<FakeAdNetwork>();
  AdMobProvider provider(sdk, clock);
  bool released = false;
  provider.initialize().then([&] { released = true; });
  ASSERT_TRUE(provider.hasPendingInitialization());
  provider.cancelPendingInitialization();
  EXPECT_TRUE(released);
  EXPECT_FALSE(provider.hasPendingInitialization());
  sdk->start.complete(true);  // the SDK may still come up afterwards
  // Cancelling released the waiter only; the SDK's start ran on and still marks the provider
  // initialized.
  EXPECT_TRUE(provider.initialized());
}

}  // namespace
}  // namespace ludo
