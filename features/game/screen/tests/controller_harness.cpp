/*
 * Builds one match controller in its own provider container, with the clock, dice, sounds, haptics
 * and preference file under the test's control. The constructor registers the overrides before a
 * test first reads the controller. Tasks are started without being awaited and report through a
 * shared outcome, and time passes only when the harness advances its clock. Positions enter
 * through the preference file: a match is saved, restored and resumed like one from an earlier
 * session.
 */
#include "controller_harness.h"

#include "platform/audio_player.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace ludo::testing {

namespace {

// A player that does everything at once and logs the name of each sound it starts.
class LoggingPlayer : public AudioPlayer {
 public:
  // Players share the log with the harness, so the sounds of different players land in one list in
  // the order they start.
  explicit LoggingPlayer(std::shared_ptr<std::vector<std::string>> log) : _log(std::move(log)) {}

  QCoro::Task<> setAudioContext(AudioContext) override { co_return; }
  QCoro::Task<> setReleaseMode(ReleaseMode) override { co_return; }
  QCoro::Task<> setVolume(double) override { co_return; }
  QCoro::Task<> setSourceAsset(const QString& filePath) override {
    // baseName drops the folders and everything from the first dot, so a path ending in
    // audio/roll.wav is logged as "roll".
    _sound = QFileInfo(filePath).baseName().toStdString();
    co_return;
  }
  QCoro::Task<> seek(std::chrono::milliseconds) override { co_return; }
  QCoro::Task<> resume() override {
    // Logged on resume and not when the source is set: a sound that is loaded but not started
    // leaves no entry.
    _log->push_back(_sound);
    co_return;
  }
  QCoro::Task<> stop() override { co_return; }
  QCoro::Task<> dispose() override { co_return; }

 private:
  std::shared_ptr<std::vector<std::string>> _log;
  std::string _sound;
};

// Both arguments are taken by value, so the coroutine frame keeps them alive after launch has
// returned.
QCoro::Task<> track(QCoro::Task<> task, std::shared_ptr<Outcome> outcome) {
  try {
    co_await std::move(task);
  } catch (const std::exception& failure) {
    outcome->error = failure.what();
  }
  // Reached after a caught failure too, so done means ended, not succeeded; a test that cares
  // looks at error.
  outcome->done = true;
}

}  // namespace

QString ControllerHarness::scratchFolderTemplate() {
  const QFileInfo memory(QStringLiteral("/dev/shm"));
  const QString parent =
      memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
  return parent + QStringLiteral("/ludo-game-XXXXXX");
}

ControllerHarness::ControllerHarness() {
  prefs = std::make_shared<PreferenceStore>(folder.filePath("preferences.ini"));
  store = std::make_shared<LocalStore>(prefs);
  container.override(storeProvider, store);

  auto services = std::make_shared<MatchServices>();
  services->clock = &clock;
  services->assetFolder = QStringLiteral("assets");
  services->playerFactory = [log = sounds]() -> QCoro::Task<std::shared_ptr<AudioPlayer>> {
    co_return std::make_shared<LoggingPlayer>(log);
  };
  services->haptics = haptics;
  container.override(matchServicesProvider, services);

  container.override(dieRollProvider, std::make_shared<DieRoll>([this] {
                       // Counts a draw from an empty queue as well; that draw fails the test but
                       // still returns a valid die, so the match can go on.
                       ++rollsDrawn;
                       if (dice.empty()) {
                         ADD_FAILURE() << "a roll with no die lined up";
                         return 1;
                       }
                       const int value = dice.front();
                       dice.pop_front();
                       return value;
                     }));
}

// Disposing first lets every coroutine still waiting on the clock run out and free its frame.
ControllerHarness::~ControllerHarness() {
  container.disposeAll();
  clock.runUntilIdle();
}

std::shared_ptr<Outcome> ControllerHarness::launch(QCoro::Task<> task) {
  auto outcome = std::make_shared<Outcome>();
  track(std::move(task), outcome);
  return outcome;
}

// The limit is checked before each step, so 25 ms allows three steps, 30 ms in all. A task that is
// done at once leaves the clock alone.
std::shared_ptr<Outcome> ControllerHarness::settle(QCoro::Task<> task,
                                                   std::chrono::milliseconds limit) {
  auto outcome = launch(std::move(task));
  for (std::chrono::milliseconds waited{0}; !outcome->done && waited < limit;
       waited += std::chrono::milliseconds(10)) {
    clock.advance(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(outcome->done) << "the task did not finish";
  return outcome;
}

void ControllerHarness::setPref(const char* key, bool value) {
  launch(prefs->writeBool(QString::fromLatin1(key), value));
}

// Reads the stored text straight from the preferences, so a test sees what was written without
// going through the store's own reading.
std::optional<Json> ControllerHarness::document(const std::string& name) const {
  const std::optional<QString> text = prefs->readString(LocalStore::key(name));
  if (!text) return std::nullopt;
  return Json::parse(text->toStdString());
}

void ControllerHarness::writeDocument(const std::string& name, const Json& document) {
  launch(store->write(name, document));
}

void ControllerHarness::writeRawMatch(const QString& text) {
  launch(prefs->writeString(LocalStore::key("match"), text));
}

void ControllerHarness::load(const MatchState& state, const std::string& id) {
  Json saved = Json::object();
  saved["id"] = id;
  saved["state"] = state.toJson();
  saved["verified"] = false;
  writeDocument("match", saved);
  settle(controller().restore());
  settle(controller().resume());
  // Empties the shared list in place, since the players hold a pointer to it; takeSounds then
  // starts with the test's own sounds.
  sounds->clear();
}

std::vector<std::string> ControllerHarness::takeSounds() {
  return std::exchange(*sounds, {});
}

TokenGrid yards() {
  TokenGrid tokens;
  for (auto& seat : tokens) seat.fill(kYard);
  return tokens;
}

MatchState freshState(Ruleset rules, SeatFlags bots, std::vector<int> active) {
  SeatNames names{"Ann", "Red Bot", "Blue Bot", "Yellow Bot"};
  return MatchState(rules, Difficulty::medium, names, bots, std::move(active), 0, yards(), 0);
}

MatchState withPosition(const MatchState& base, TokenGrid tokens, int turn, std::vector<int> bank,
                        bool canRoll, int sixes) {
  // Designated initialisers must follow the order in which the fields are declared, which is why
  // they differ from the parameter order.
  const MatchState moved = base.copy({
      .tokens = tokens,
      .bank = std::move(bank),
      .turn = turn,
      .sixes = sixes,
      .canRoll = canRoll,
  });
  return moved;
}

}  // namespace ludo::testing
