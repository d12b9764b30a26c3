/*
 * Checks the client of the verified-play service without a network. One group of tests covers the
 * api without a transport, built directly or by the provider, where post must fail at once.
 * Another compares the request bodies and the reading of "abandoned" with fixed values. The last
 * puts a coroutine in the service's place and follows a request, an answer and a failure through
 * post.
 */
#include "data/game_api.h"

#include "ludo_core/errors.h"
#include "ludo_core/move.h"
#include "platform/wait_for_task.h"

#include <gtest/gtest.h>
#include <QNetworkReply>

namespace ludo {
namespace {

// Counts every request that would have left the machine.
class CountingClient : public QNetworkAccessManager {
 public:
  int requests = 0;

 protected:
  // QNetworkAccessManager sends its get, post and other requests through this virtual method, so
  // one override counts them all.
  QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                               QIODevice* data) override {
    ++requests;
    return QNetworkAccessManager::createRequest(op, request, data);
  }
};

TEST(GameApiTest, EveryRequestFailsAtOnceWithoutTouchingTheNetwork) {
  auto client = std::make_shared<CountingClient>();
  GameApi api(client);
  const Move move{.token = 1, .to = 9, .rolls = {6, 3}, .path = {3, 4, 5, 6, 7, 8, 9}};
  // The last entry is a path the service does not have: the refusal depends on the missing
  // transport, not on the path.
  const std::pair<const char*, Json> requests[] = {
      {GameApi::kCreatePath, GameApi::createRequest(Ruleset::classic, Difficulty::medium)},
      {GameApi::kGetPath, GameApi::getRequest("v-1")},
      {GameApi::kActionPath, GameApi::actionRequest("v-1", 4, "move", &move)},
      {GameApi::kAbandonPath, GameApi::abandonRequest("v-1")},
      {"/anything", Json::object()},
  };
  for (const auto& [path, body] : requests) {
    SCOPED_TRACE(path);
    auto reply = api.post(path, body);
    // A QCoro task starts running when it is called, so a post that throws before its first
    // co_await is already finished here. The exception waits inside the task until waitForTask
    // takes the result.
    EXPECT_TRUE(reply.isReady());
    try {
      waitForTask(std::move(reply));
      // FAIL returns from the test, so the remaining paths are not tried after an unexpected
      // success.
      FAIL() << "the request succeeded";
    } catch (const StateError& error) {
      EXPECT_EQ(error.message(), "Verified play is not configured in this build.");
      EXPECT_STREQ(error.what(), "Bad state: Verified play is not configured in this build.");
    }
  }
  EXPECT_EQ(client->requests, 0);
}

TEST(GameApiTest, RequestsKeepTheServiceShape) {
  const Move move{.token = 2, .to = 14, .rolls = {6, 1}, .path = {7, 8, 9, 10, 11, 12, 13, 14}};
  EXPECT_EQ(GameApi::createRequest(Ruleset::varnesian, Difficulty::hard).dump(),
            R"({"rules":"varnesian","difficulty":"hard"})");
  EXPECT_EQ(GameApi::getRequest("v-7").dump(), R"({"id":"v-7"})");
  EXPECT_EQ(GameApi::abandonRequest("v-7").dump(), R"({"id":"v-7"})");
  // Without a move the command id still ends in its colon, and "move" is sent as null instead of
  // being left out. Comparing the dumped text also pins the order of the keys.
  EXPECT_EQ(GameApi::actionRequest("v-7", 12, "roll", nullptr).dump(),
            R"({"id":"v-7","revision":12,"commandId":"v-7:12:roll:","action":"roll","move":null})");

  const Json action = GameApi::actionRequest("v-7", 13, "move", &move);
  // The expected values come from the move itself, so this checks where they are placed, not how
  // Move writes them.
  EXPECT_EQ(action["commandId"], "v-7:13:move:" + move.key());
  EXPECT_EQ(action["move"], move.toJson());
  EXPECT_EQ(GameApi::commandId("v-7", 14, "bot", nullptr), "v-7:14:bot:");
}

TEST(GameApiTest, OnlyATrueAbandonedEndsTheMatch) {
  // The text "true" and the number 1 are the cases a looser truth test would let through.
  const std::pair<Json, bool> answers[] = {
      {Json::object(), false},
      {Json{{"abandoned", false}}, false},
      {Json{{"abandoned", "true"}}, false},
      {Json{{"abandoned", 1}}, false},
      {Json{{"abandoned", nullptr}}, false},
      {Json{{"abandoned", true}}, true},
  };
  for (const auto& [answer, abandoned] : answers) {
    EXPECT_EQ(GameApi::abandoned(answer), abandoned) << answer.dump();
  }
}

// The provider's api is this build's: one instance, with its own client, and no service.
TEST(GameApiTest, ProviderBuildsOneUnconfiguredApiOverItsOwnClient) {
  ProviderContainer container;
  auto api = container.read(apiProvider);
  EXPECT_EQ(container.read(apiProvider), api);
  EXPECT_FALSE(api->configured());
  EXPECT_THROW(waitForTask(api->post(GameApi::kGetPath, GameApi::getRequest("v-1"))), StateError);

  container.dispose(apiProvider);
  auto rebuilt = container.read(apiProvider);
  // The api variable still holds the first instance, so the new one cannot reuse its address and
  // the comparison is sound. The same goes for the two clients.
  EXPECT_NE(rebuilt, api);
  EXPECT_NE(&rebuilt->client(), &api->client());
}

// With a transport the api hands the request over as it is and gives back the answer, or the
// transport's failure, untranslated.
TEST(GameApiTest, ATransportCarriesRequestsAndAnswers) {
  // The transport below captures both variables by reference, so they are declared before the api
  // and outlive it.
  std::vector<std::pair<std::string, Json>> sent;
  int calls = 0;
  GameApi api(std::make_shared<CountingClient>(),
              [&](std::string path, Json body) -> QCoro::Task<Json> {
                sent.emplace_back(path, body);
                // The request is recorded before the throw, so the failed second call is counted
                // in sent as well.
                if (++calls == 2) throw std::runtime_error("The line dropped.");
                co_return Json{{"abandoned", false}, {"state", Json::object()}};
              });
  EXPECT_TRUE(api.configured());
  const Json answer = waitForTask(api.post(GameApi::kGetPath, GameApi::getRequest("v-2")));
  EXPECT_EQ(answer, (Json{{"abandoned", false}, {"state", Json::object()}}));
  try {
    // The exception passes from the transport's task through the co_await in post and out of
    // waitForTask with its type and text unchanged.
    waitForTask(api.post(GameApi::kAbandonPath, GameApi::abandonRequest("v-2")));
    FAIL() << "the failure was swallowed";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "The line dropped.");
  }
  // An ASSERT ends the test here on a wrong size, before the indexing below could read past the
  // end.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].first, "/match/get");
  EXPECT_EQ(sent[0].second, (Json{{"id", "v-2"}}));
  EXPECT_EQ(sent[1].first, "/match/abandon");
}

}  // namespace
}  // namespace ludo
