#pragma once

#include "data/local_store.h"
#include "game/match_controller.h"
#include "ludo_core/json.h"
#include "ludo_core/match_state.h"
#include "platform/haptics.h"
#include "platform/manual_clock.h"
#include "platform/preference_store.h"
#include "platform/provider_container.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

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
  // The document `name` as the store holds it, or none.
  std::optional<Json> document(const std::string& name = "match") const;
  void writeDocument(const std::string& name, const Json& document);
  void writeRawMatch(const QString& text);
  // Saves `state` as the saved match, restores and resumes it.
  void load(const MatchState& state, const std::string& id = "1700000000000000");

  // Sound names in the order they started, e.g. {"roll", "step"}.
  std::vector<std::string> takeSounds();

  ManualClock clock;
  // In memory where the system offers it: every save syncs the file to disk.
  QTemporaryDir folder{scratchFolderTemplate()};
  std::shared_ptr<PreferenceStore> prefs;
  std::shared_ptr<LocalStore> store;
  std::shared_ptr<std::vector<std::string>> sounds = std::make_shared<std::vector<std::string>>();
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

// `base` with other tokens, turn, bank, roll permission and sixes; revision 1 so the clock runs.
MatchState withPosition(const MatchState& base, TokenGrid tokens, int turn, std::vector<int> bank,
                        bool canRoll, int sixes = 0);

}  // namespace ludo::testing
