/*
 * Builds the JSON bodies of the verified-play requests and passes them to the transport given at
 * construction. The builders are static, so a caller makes a body first and hands it to post with
 * the matching path. post checks neither the path nor the answer.
 */
#include "data/game_api.h"

#include "ludo_core/errors.h"
#include "ludo_core/move.h"

namespace ludo {

const Provider<GameApi> apiProvider{
    "apiProvider", [](ProviderRef&) {
      return std::make_shared<GameApi>(std::make_shared<QNetworkAccessManager>());
    }};

GameApi::GameApi(std::shared_ptr<QNetworkAccessManager> client, GameApiTransport transport)
    : _client(std::move(client)), _transport(std::move(transport)) {}

QCoro::Task<Json> GameApi::post(std::string path, Json body) {
  // Verified play is switched off at build time: refuse before the client is touched.
  if (!_transport) throw StateError(kNotConfigured);
  // Both arguments were taken by value and live in this coroutine's frame, so they can be moved
  // on.
  QCoro::Task<Json> request = _transport(std::move(path), std::move(body));
  Json answer = co_await std::move(request);
  co_return answer;
}

Json GameApi::createRequest(Ruleset rules, Difficulty difficulty) {
  Json body = Json::object();
  body["rules"] = std::string(name(rules));
  body["difficulty"] = std::string(name(difficulty));
  return body;
}

Json GameApi::getRequest(const std::string& id) {
  return Json{{"id", id}};
}

Json GameApi::actionRequest(const std::string& id, int revision, std::string_view kind,
                            const Move* move) {
  Json body = Json::object();
  body["id"] = id;
  body["revision"] = revision;
  body["commandId"] = commandId(id, revision, kind, move);
  body["action"] = std::string(kind);
  body["move"] = move ? move->toJson() : Json(nullptr);
  return body;
}

Json GameApi::abandonRequest(const std::string& id) {
  return Json{{"id", id}};
}

std::string GameApi::commandId(const std::string& id, int revision, std::string_view kind,
                               const Move* move) {
  // "v-7", 12 and "roll" without a move give "v-7:12:roll:". Repeating a command at the same
  // revision gives the same id.
  return id + ":" + std::to_string(revision) + ":" + std::string(kind) + ":" +
         (move ? move->key() : std::string());
}

bool GameApi::abandoned(const Json& answer) {
  auto found = answer.find("abandoned");
  // The type is checked first because get<bool> throws on a value that is not a boolean.
  return found != answer.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace ludo
