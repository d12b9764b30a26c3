#pragma once

#include "ludo_core/board.h"
#include "ludo_core/json.h"
#include "platform/provider_container.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ludo {

struct Move;

// Sends one request to the verified-play service and gives back the JSON object it answered;
// a failure of the service or of the wire is thrown.
using GameApiTransport = std::function<QCoro::Task<Json>(std::string path, Json body)>;

// Client of the verified-play service, which referees a match on a server. This build has no
// service configured, so every request fails at once without touching the network; a test
// hands in a transport that answers in the service's place.
//
// Requests of a configured build (keys in this order) and the answer keys read:
//   "/match/create"  {"rules", "difficulty"}                              -> "id", "state"
//   "/match/get"     {"id"}                                               -> "abandoned", "state"
//   "/match/action"  {"id", "revision", "commandId", "action", "move"}    -> "state", "abandoned"
//   "/match/abandon" {"id"}                                               -> nothing
class GameApi {
 public:
  static constexpr const char* kCreatePath = "/match/create";
  static constexpr const char* kGetPath = "/match/get";
  static constexpr const char* kActionPath = "/match/action";
  static constexpr const char* kAbandonPath = "/match/abandon";
  static constexpr const char* kNotConfigured = "Verified play is not configured in this build.";

  // Without a transport the service counts as not configured.
  explicit GameApi(std::shared_ptr<QNetworkAccessManager> client, GameApiTransport transport = {});

  QNetworkAccessManager& client() const { return *_client; }
  bool configured() const { return static_cast<bool>(_transport); }

  // The service's answer to `body` sent to `path`; StateError(kNotConfigured) at once when no
  // service is configured.
  QCoro::Task<Json> post(std::string path, Json body);

  static Json createRequest(Ruleset rules, Difficulty difficulty);
  static Json getRequest(const std::string& id);
  // `kind` is "roll", "move" or "bot"; `move` is null unless kind is "move".
  static Json actionRequest(const std::string& id, int revision, std::string_view kind,
                            const Move* move);
  static Json abandonRequest(const std::string& id);
  // id:revision:kind:move key, the last part empty when there is no move.
  static std::string commandId(const std::string& id, int revision, std::string_view kind,
                               const Move* move);
  // Only a literal true means the service has given the match up.
  static bool abandoned(const Json& answer);

 private:
  std::shared_ptr<QNetworkAccessManager> _client;
  GameApiTransport _transport;
};

// The one GameApi, over a new default HTTP client.
extern const Provider<GameApi> apiProvider;

}  // namespace ludo
