/*
 * Tests the service over the real provider, mostly with a fake network whose start and ads the
 * test answers itself. Those answers run straight through the waiting coroutines, so their effect
 * can be checked on the next line.
 */
#include "monetization/ad_service.h"

#include "fake_ad_network.h"
#include "platform/manual_clock.h"

#include <gtest/gtest.h>

namespace ludo {
namespace {

using namespace std::chrono_literals;
using testing::capture;
using testing::FakeAdNetwork;

struct Fixture {
  // Declared before the service, so it is destroyed after the service whose provider refers to it.
  ManualClock clock;
  std::shared_ptr<FakeAdNetwork> sdk = std::make_shared<FakeAdNetwork>();
  AdService service{nullptr, std::make_shared<AdMobProvider>(sdk, clock)};
};

TEST(AdServiceTest, ThisBuildRefusesEveryRequestAndRetriesTheStartEachTime) {
  AdService service(nullptr);
  for (int call = 0; call < 2; ++call) {
    std::optional<bool> result;
    capture(service.reward("development"), result);
    EXPECT_EQ(result, false);
    EXPECT_FALSE(service.provider().initialized());
    EXPECT_FALSE(service.hasInitFuture()) << "a failed start is forgotten";
    EXPECT_FALSE(service.showing());
    EXPECT_FALSE(service.rewardActive());
  }
}

TEST(AdServiceTest, NoStartWhileNeitherGameNorRequestNeedsTheNetwork) {
  Fixture f;
  // With both flags down the attempt ends before it reaches the SDK, and its future is dropped.
  f.service.initialize();
  EXPECT_EQ(f.sdk->initCalls, 0);
  EXPECT_FALSE(f.service.hasInitFuture());
}

TEST(AdServiceTest, OverlappingRequestIsRefusedAndTheFirstCarriesOn) {
  Fixture f;
  std::optional<bool> first, second;
  capture(f.service.reward("u"), first);
  capture(f.service.reward("u"), second);
  EXPECT_EQ(second, false);
  EXPECT_FALSE(first.has_value());
  EXPECT_TRUE(f.service.showing());

  // Resumes the first request as far as loading, which gives deliver() a callback to call.
  f.sdk->start.complete(true);
  auto ad = f.sdk->deliver();
  ad->verification.complete(true);
  ad->onEarned();
  ad->dismiss();
  EXPECT_EQ(first, true);
  EXPECT_FALSE(f.service.showing());
  EXPECT_FALSE(f.service.rewardActive());
  EXPECT_TRUE(f.service.hasInitFuture()) << "a started network is kept";
}

TEST(AdServiceTest, GameAndRequestShareOneStart) {
  Fixture f;
  bool gameReady = false;
  f.service.startGameplay().then([&] { gameReady = true; });
  std::optional<bool> result;
  capture(f.service.reward("u"), result);
  EXPECT_EQ(f.sdk->initCalls, 1);
  // Not ready is no error: the game's wait ends normally, while the request goes on to the
  // provider and is refused there.
  f.sdk->start.complete(false);  // the network does not come up
  EXPECT_TRUE(gameReady);
  EXPECT_EQ(result, false);
  EXPECT_FALSE(f.service.hasInitFuture());
}

TEST(AdServiceTest, ClosingTheGameReleasesTheStartOnlyWithoutARequest) {
  {
    Fixture f;
    bool released = false;
    f.service.startGameplay().then([&] { released = true; });
    // The cancelled wait passes up from the provider through the attempt to the game, although the
    // SDK has not answered.
    f.service.stopGameplay();
    EXPECT_TRUE(released);
    EXPECT_FALSE(f.service.gameplayActive());
    f.sdk->start.complete(false);
  }
  {
    Fixture f;
    bool released = false;
    f.service.startGameplay().then([&] { released = true; });
    std::optional<bool> result;
    capture(f.service.reward("u"), result);
    // The request's flag is still up, so the shared start is not cancelled and both waits last
    // until the SDK answers.
    f.service.stopGameplay();
    EXPECT_FALSE(released) << "the running request keeps its wait";
    EXPECT_FALSE(result.has_value());
    f.sdk->start.complete(false);
    EXPECT_TRUE(released);
    EXPECT_EQ(result, false);
  }
}

}  // namespace
}  // namespace ludo
