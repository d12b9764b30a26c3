/*
 * Runs a real MatchController against a clock moved by hand, dice lined up in advance, a scripted
 * service, a store that can be held and a player that only logs. The constructor puts these into
 * the container, which has to happen before the controller is first built. Tests start work with
 * launch or settle, bring in a position with load, and read back sounds, requests and documents.
 * The free functions build match states, and enterWait stops a match in the middle of a chosen
 * wait.
 */
#include "controller_harness.h"

#include "ludo_core/ludo_engine.h"
#include "platform/audio_player.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace ludo::testing {

namespace {

// A player that does everything at once and logs the name of each sound it starts; loads and
// stops go to a second log.
class LoggingPlayer : public AudioPlayer {
 public:
  // Both logs are shared with the harness, so they outlive the player and collect the entries of
  // every player the factory makes.
  LoggingPlayer(std::shared_ptr<std::vector<std::string>> log,
                std::shared_ptr<std::vector<std::string>> calls)
      : _log(std::move(log)), _calls(std::move(calls)) {}

  QCoro::Task<> setAudioContext(AudioContext) override { co_return; }
  QCoro::Task<> setReleaseMode(ReleaseMode) override { co_return; }
  QCoro::Task<> setVolume(double) override { co_return; }
  QCoro::Task<> setSourceAsset(const QString& filePath) override {
    // The name without folder and ending: "assets/roll.wav" would be logged as "roll".
    _sound = QFileInfo(filePath).baseName().toStdString();
    _calls->push_back("load " + _sound);
    co_return;
  }
  QCoro::Task<> seek(std::chrono::milliseconds) override { co_return; }
  QCoro::Task<> resume() override {
    _log->push_back(_sound);
    co_return;
  }
  QCoro::Task<> stop() override {
    _calls->push_back("stop " + _sound);
    co_return;
  }
  QCoro::Task<> dispose() override { co_return; }

 private:
  std::shared_ptr<std::vector<std::string>> _log;
  std::shared_ptr<std::vector<std::string>> _calls;
  std::string _sound;
};

// Turns the end of a task into data a test can check. `done` is set after a failure too, so settle
// stops waiting and the test looks at `error`.
QCoro::Task<> track(QCoro::Task<> task, std::shared_ptr<Outcome> outcome) {
  try {
    co_await std::move(task);
  } catch (const std::exception& failure) {
    outcome->error = failure.what();
  }
  outcome->done = true;
}

QCoro::Task<Json> answerFrom(std::shared_ptr<FakeService> service, std::string path, Json body) {
  // Logged before the gate, so a test can check a request that is still held.
  service->requests.push_back({path, std::move(body)});
  if (service->hold) {
    // A local copy, since `hold` may be cleared while this request waits, as the harness
    // destructor does.
    const SharedResult<> gate = *service->hold;
    co_await gate;
  }
  // Answers are used up in the order they were scripted, whatever the path; a request beyond the
  // last one fails like a broken connection.
  if (service->answers.empty()) throw std::runtime_error("No answer scripted for " + path + ".");
  FakeService::Answer answer = std::move(service->answers.front());
  service->answers.pop_front();
  if (answer.failure) throw std::runtime_error(*answer.failure);
  co_return answer.body;
}

}  // namespace

// Returns at once when nothing is held. The gate is copied because the member may be reset before
// the waiting call wakes.
QCoro::Task<> GatedStore::passGate() {
  if (!_gate) co_return;
  const SharedResult<> gate = *_gate;
  co_await gate;
}

QCoro::Task<> GatedStore::write(std::string name, Json object) {
  QCoro::Task<> waiting = passGate();
  co_await std::move(waiting);
  // The qualified name calls the base version; a plain write would call this override again
  // without end. Until the gate opens, nothing has reached the disk.
  QCoro::Task<> writing = LocalStore::write(std::move(name), std::move(object));
  co_await std::move(writing);
}

QCoro::Task<> GatedStore::remove() {
  QCoro::Task<> waiting = passGate();
  co_await std::move(waiting);
  QCoro::Task<> removing = LocalStore::remove();
  co_await std::move(removing);
}

// Prefers the memory-backed folder of Linux and falls back to the ordinary temporary folder where
// that is missing or not writable.
QString ControllerHarness::scratchFolderTemplate() {
  const QFileInfo memory(QStringLiteral("/dev/shm"));
  const QString parent =
      memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
  return parent + QStringLiteral("/ludo-game-XXXXXX");
}

ControllerHarness::ControllerHarness() {
  prefs = std::make_shared<PreferenceStore>(folder.filePath("preferences.ini"));
  store = std::make_shared<GatedStore>(prefs);
  // Passed as the base type the provider is declared for; the harness keeps its own GatedStore
  // pointer to hold and release saves.
  container.override(storeProvider, std::shared_ptr<LocalStore>(store));

  auto services = std::make_shared<MatchServices>();
  // A plain pointer, so the harness clock must outlive the controller and every timer it starts.
  services->clock = &clock;
  services->assetFolder = QStringLiteral("assets");
  services->playerFactory = [log = sounds,
                             calls = playerCalls]() -> QCoro::Task<std::shared_ptr<AudioPlayer>> {
    co_return std::make_shared<LoggingPlayer>(log, calls);
  };
  services->haptics = haptics;
  container.override(matchServicesProvider, services);

  container.override(dieRollProvider, std::make_shared<DieRoll>([this] {
                       // Counted even when no die is lined up. That case fails the test but still
                       // yields a 1, so the step can finish.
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

// Disposing first lets every coroutine still waiting on the clock, a save or the service run
// out and free its frame.
ControllerHarness::~ControllerHarness() {
  container.disposeAll();
  if (store->holding()) store->release();
  // The hold is cleared before it is completed, so a request sent by code that wakes here is not
  // held again.
  if (service->hold) std::exchange(service->hold, std::nullopt)->complete();
  clock.runUntilIdle();
}

// The controller looks up the service at each use, so this has to run before the first verified
// request. The handler shares ownership of the script with the harness.
void ControllerHarness::connectService() {
  container.override(apiProvider,
                     std::make_shared<GameApi>(std::make_shared<QNetworkAccessManager>(),
                                               [service = service](std::string path, Json body) {
                                                 return answerFrom(service, std::move(path),
                                                                   std::move(body));
                                               }));
}

// A task runs until its first real wait as soon as it is called, so the outcome may already be
// done on return. Otherwise the test has to move the clock or open a gate.
std::shared_ptr<Outcome> ControllerHarness::launch(QCoro::Task<> task) {
  auto outcome = std::make_shared<Outcome>();
  track(std::move(task), outcome);
  return outcome;
}

std::shared_ptr<Outcome> ControllerHarness::settle(QCoro::Task<> task,
                                                   std::chrono::milliseconds limit) {
  auto outcome = launch(std::move(task));
  // Small steps let a wait that begins when another ends run its course. A finished task leaves
  // the clock alone; an unfinished one with a limit of 25 ms gets three steps, 30 ms in all.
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

std::optional<Json> ControllerHarness::document(const std::string& name) const {
  const std::optional<std::string> text = store->readText(name);
  if (!text) return std::nullopt;
  return Json::parse(*text);
}

void ControllerHarness::writeDocument(const std::string& name, const Json& document) {
  launch(store->write(name, document));
}

void ControllerHarness::writeRawMatch(const QString& text) {
  writeRawDocument(LocalStore::kMatch, text);
}

// Goes round the store, so a test can leave text there that is not valid JSON. The folder is
// created first because the store may not have written anything yet.
void ControllerHarness::writeRawDocument(const std::string& name, const QString& text) {
  ASSERT_TRUE(QDir().mkpath(store->folder()));
  QFile file(store->filePath(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.toUtf8());
}

// Puts the text into the preferences under the store's key, not into the document's own file.
void ControllerHarness::writeOldDocument(const std::string& name, const QString& text) {
  launch(prefs->writeString(LocalStore::key(name), text));
}

// Takes the same way as a real start: restore brings the match back paused, and resume sets it
// going and schedules its next step. The logs are emptied last, so the sounds loaded by resume do
// not show up in a test.
void ControllerHarness::load(const MatchState& state, const std::string& id) {
  writeDocument("match", savedMatch(state, id, false));
  settle(controller().restore());
  settle(controller().resume());
  sounds->clear();
  playerCalls->clear();
}

std::vector<std::string> ControllerHarness::takeSounds() {
  // Empties the shared vector in place; a new vector would leave existing players logging into the
  // old one.
  return std::exchange(*sounds, {});
}

std::vector<std::string> ControllerHarness::takePlayerCalls() {
  return std::exchange(*playerCalls, {});
}

TokenGrid yards() {
  TokenGrid tokens;
  for (auto& seat : tokens) seat.fill(kYard);
  return tokens;
}

// The names are fixed and only `bots` decides who plays by itself, so a seat called "Red Bot" can
// still be a person.
MatchState freshState(Ruleset rules, SeatFlags bots, std::vector<int> active) {
  SeatNames names{"Ann", "Red Bot", "Blue Bot", "Yellow Bot"};
  return MatchState(rules, Difficulty::medium, names, bots, std::move(active), 0, yards(), 0);
}

// With ranks {2, 0}, all tokens of seats 2 and 0 go home and the other seats keep theirs.
MatchState finishedBy(const MatchState& base, std::vector<int> ranks) {
  TokenGrid tokens = base.tokens();
  for (int seat : ranks) tokens[seat].fill(kHome);
  return base.copy({.tokens = tokens, .ranks = std::move(ranks), .canRoll = false});
}

Json savedMatch(const MatchState& state, const std::string& id, bool verified) {
  Json saved = Json::object();
  saved["id"] = id;
  saved["state"] = state.toJson();
  saved["verified"] = verified;
  return saved;
}

// Seat 2 is the only person here: turn 2 leads _schedule to the automatic move, any other turn to
// the computer's timer.
MatchState playerOnSeatTwo(Ruleset rules) {
  SeatNames names{"Green Bot", "Red Bot", "Cleo", "Yellow Bot"};
  TokenGrid yards;
  for (auto& seat : yards) seat.fill(kYard);
  return MatchState(rules, Difficulty::hard, names, {true, true, false, true}, {0, 1, 2, 3}, 2,
                    yards, 2);
}

namespace {

using namespace std::chrono_literals;

constexpr TokenGrid kYards{
    {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}};

TokenGrid seatTwoAt(std::array<int, 4> tokens) {
  TokenGrid grid = kYards;
  grid[2] = tokens;
  return grid;
}

}  // namespace

std::string waitName(Wait wait) {
  switch (wait) {
    case Wait::roll:
      return "RollWait";
    case Wait::dicePause:
      return "DicePause";
    case Wait::hopWalk:
      return "HopWalk";
    case Wait::autoMove:
      return "AutoMove";
    case Wait::computerTurn:
      return "ComputerTurn";
  }
  return "";
}

// Returns the step that is waiting, or null for the last two waits, where only a timer is pending
// and no step has begun. The check at the end ties this to busy().
std::shared_ptr<Outcome> enterWait(ControllerHarness& harness, Wait wait) {
  MatchController& controller = harness.controller();
  const MatchState classic = playerOnSeatTwo(Ruleset::classic);
  const MatchState varnesian = playerOnSeatTwo(Ruleset::varnesian);
  std::shared_ptr<Outcome> step;
  switch (wait) {
    case Wait::roll:
    case Wait::dicePause:
      // A four with every token in the yard: nothing to move, the turn passes after the pause.
      harness.load(withPosition(classic, kYards, 2, {}, true));
      harness.dice.push_back(4);
      step = harness.launch(controller.roll());
      // 300 ms must fall inside the roll wait and 960 ms inside the dice pause after it; the two
      // checks below fail if changed timings move either point.
      harness.advance(wait == Wait::roll ? 300ms : 960ms);
      EXPECT_EQ(controller.rolling(), wait == Wait::roll);
      EXPECT_EQ(controller.display() != nullptr, wait == Wait::dicePause);
      break;
    case Wait::hopWalk: {
      // The winning move: its walk runs on a match that is already over.
      harness.load(withPosition(varnesian, seatTwoAt({56, 56, 57, 50}), 2, {6}, false));
      // Token 3 stands on 50 and the banked 6 takes it to 56, which finishes the seat.
      step = harness.launch(controller.move(legalMove(*controller.state(), 3, 56)));
      harness.advance(200ms);
      EXPECT_TRUE(controller.hop());
      EXPECT_TRUE(controller.state()->over());
      break;
    }
    case Wait::autoMove:
      // The banked 2 and 3 take token 0 from 10 to 12 or 13. load has already scheduled the move,
      // and 200 ms is too short for it to start.
      harness.load(withPosition(varnesian, seatTwoAt({10, 56, 56, 56}), 2, {2, 3}, false));
      harness.advance(200ms);
      break;
    case Wait::computerTurn:
      harness.load(withPosition(classic, kYards, 1, {}, true));
      // Lined up for the roll that follows if the test lets the computer's timer run out.
      harness.dice.push_back(4);
      harness.advance(300ms);
      break;
  }
  EXPECT_EQ(controller.busy(), step != nullptr);
  return step;
}

// Takes the move from the engine's own list, so its other fields are as the engine fills them.
// When none matches, the test fails and an empty move lets the caller go on.
Move legalMove(const MatchState& state, int token, int to) {
  for (const Move& move : LudoEngine::legalMoves(state)) {
    if (move.token == token && move.to == to) return move;
  }
  ADD_FAILURE() << "no legal move of token " << token << " to " << to;
  return {};
}

MatchState withPosition(const MatchState& base, TokenGrid tokens, int turn, std::vector<int> bank,
                        bool canRoll, int sixes) {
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
