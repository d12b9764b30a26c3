#pragma once

#include "data/game_api.h"
#include "data/local_store.h"
#include "game/match_controller.h"
#include "ludo_core/json.h"
#include "ludo_core/match_state.h"
#include "platform/haptics.h"
#include "platform/manual_clock.h"
#include "platform/preference_store.h"
#include "platform/provider_container.h"
#include "platform/shared_result.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ludo::testing {

// Counts the light impacts the controller asks for.
class CountingHaptics : public Haptics {
 public:
  void lightImpact() override { ++impacts; }
  int impacts = 0;
};

// A store whose writes and removals can be held back until the test lets them through, so a
// test can act while the controller waits for a save.
class GatedStore : public LocalStore {
 public:
  using LocalStore::LocalStore;

  QCoro::Task<> write(std::string name, Json object) override;
  QCoro::Task<> remove() override;

  // From now on every write and removal waits until release() (or the harness ends).
  void hold() { _gate = SharedResult<>(); }
  void release() { std::exchange(_gate, std::nullopt)->complete(); }
  bool holding() const { return _gate.has_value(); }

 private:
  QCoro::Task<> passGate();

  std::optional<SharedResult<>> _gate;
};

// The verified-play service as the test scripts it: it logs every request and answers each
// with the next scripted answer, once `hold` (when set) has been completed.
struct FakeService {
  struct Answer {
    Json body = Json::object();
    // Set: the request fails with this text instead.
    std::optional<std::string> failure;
  };
  struct Request {
    std::string path;
    Json body;
  };

  std::vector<Request> requests;
  std::deque<Answer> answers;
  std::optional<SharedResult<>> hold;
};

// Whether a task has finished, and the text of its failure if it failed.
struct Outcome {
  bool done = false;
  std::optional<std::string> error;
};

// One controller in its own provider scope: a manual clock, a preference file in a temporary
// folder, sounds that only log their names, counted haptics and dice the test lines up.
class ControllerHarness {
 public:
  static QString scratchFolderTemplate();

  ControllerHarness();
  ~ControllerHarness();

  MatchController& controller() { return *container.read(matchProvider); }

  // Starts `task` and reports on it through the returned outcome.
  std::shared_ptr<Outcome> launch(QCoro::Task<> task);
  // Starts `task` and moves the clock in small steps until it has finished (at most `limit`).
  std::shared_ptr<Outcome> settle(QCoro::Task<> task,
                                  std::chrono::milliseconds limit = std::chrono::minutes(1));
  void advance(std::chrono::milliseconds delay) { clock.advance(delay); }

  void setPref(const char* key, bool value);
  // Puts `service` in the place of the verified-play service of this build.
  void connectService();
  // The document `name` as the store holds it, or none.
  std::optional<Json> document(const std::string& name = "match") const;
  void writeDocument(const std::string& name, const Json& document);
  // Text in the saved match's file, as a damaged disk or a hand edit leaves it.
  void writeRawMatch(const QString& text);
  void writeRawDocument(const std::string& name, const QString& text);
  // Text under the document's key in the preference file, where older versions kept it.
  void writeOldDocument(const std::string& name, const QString& text);
  // Saves `state` as the saved match, restores and resumes it.
  void load(const MatchState& state, const std::string& id = "1700000000000000");

  // Sound names in the order they started, e.g. {"roll", "step"}.
  std::vector<std::string> takeSounds();
  // What the sound players were asked besides playing, e.g. {"load roll", "stop roll"}.
  std::vector<std::string> takePlayerCalls();

  ManualClock clock;
  // In memory where the system offers it: every save syncs the file to disk.
  QTemporaryDir folder{scratchFolderTemplate()};
  std::shared_ptr<PreferenceStore> prefs;
  std::shared_ptr<GatedStore> store;
  std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
  std::shared_ptr<std::vector<std::string>> sounds = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::vector<std::string>> playerCalls =
      std::make_shared<std::vector<std::string>>();
  std::shared_ptr<CountingHaptics> haptics = std::make_shared<CountingHaptics>();
  std::deque<int> dice;
  int rollsDrawn = 0;
  ProviderContainer container;
};

// Every token of every seat in its yard.
TokenGrid yards();

// Four seats in play with every token in its yard; `bots` marks the computer seats.
MatchState freshState(Ruleset rules, SeatFlags bots = {false, true, true, true},
                      std::vector<int> active = {0, 1, 2, 3});

// `base` finished: the seats of `ranks` in that order, every token of theirs home, no roll due.
MatchState finishedBy(const MatchState& base, std::vector<int> ranks);

// The saved-match document of `state`.
Json savedMatch(const MatchState& state, const std::string& id, bool verified);

// Four seats with the local player on seat 2, the only human, at hard difficulty; every token
// in its yard and seat 2 to move. Seat 0 and medium, the defaults, cannot pass for it.
MatchState playerOnSeatTwo(Ruleset rules);

// The waits a turn step or a timer of the current match can be caught in.
enum class Wait { roll, dicePause, hopWalk, autoMove, computerTurn };
inline constexpr std::array<Wait, 5> kEveryWait{Wait::roll, Wait::dicePause, Wait::hopWalk,
                                                Wait::autoMove, Wait::computerTurn};
std::string waitName(Wait wait);

// Loads a match of the local player on seat 2 and leaves the controller inside `wait`.
// Returns the running step, or none when a timer is pending.
std::shared_ptr<Outcome> enterWait(ControllerHarness& harness, Wait wait);

// The legal move of `token` to `to` in `state` (a test failure when there is none).
Move legalMove(const MatchState& state, int token, int to);

// `base` with other tokens, turn, bank, roll permission and sixes; revision 1 so the clock runs.
MatchState withPosition(const MatchState& base, TokenGrid tokens, int turn, std::vector<int> bank,
                        bool canRoll, int sixes = 0);

}  // namespace ludo::testing
