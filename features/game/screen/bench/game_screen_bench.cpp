// Frame times of the game screen while a die tumbles, while a token walks, while the win
// celebration plays and while the window is dragged to another size, and the resident memory of
// the running match. The window is 1080 x 800 (or --size=WxH, in logical pixels) on whatever
// platform, scene graph and scale the environment names.
//
// Prints one line per measure: "<name> frames=N median_ms=M p90_ms=P max_ms=X over_16_7=K", and
// the resident memory after the last walk: "rss_walk_mb=" as it ends, "rss_mb=" once the board
// is still and the memory let go is handed back. With --idle it then sits on the turn of a player
// who has yet to roll (the die's ring pulsing) and prints "idle pid=P" for whoever samples it,
// until it is killed.
#include "data/local_store.h"
#include "game/match_controller.h"
#include "game/match_services.h"
#include "game_screen/game_screen.h"
#include "ludo_core/match_state.h"
#include "navigation/navigator.h"
#include "platform/preference_store.h"
#include "platform/provider_container.h"
#include "platform/wait_for_task.h"
#include "theme/app_assets.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/theme_install.h"

#include <QtQml/qqmlextensionplugin.h>
#include <rendering/board_celebration.h>
#include <rendering/canvas/release_memory.h>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <numeric>
#include <vector>

Q_IMPORT_QML_PLUGIN(Ludo_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Ludo_RenderingPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_SettingsDialogPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_NavigationPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_GameScreenPlugin)

namespace ludo {
namespace {

class SilentPlayer : public AudioPlayer {
 public:
  QCoro::Task<> setAudioContext(AudioContext) override { co_return; }
  QCoro::Task<> setReleaseMode(ReleaseMode) override { co_return; }
  QCoro::Task<> setVolume(double) override { co_return; }
  QCoro::Task<> setSourceAsset(const QString&) override { co_return; }
  QCoro::Task<> seek(std::chrono::milliseconds) override { co_return; }
  QCoro::Task<> resume() override { co_return; }
  QCoro::Task<> stop() override { co_return; }
  QCoro::Task<> dispose() override { co_return; }
};

// The cost of each frame: from the end of the animation step (polish, sync, render) to the
// swap, on the thread that draws.
class FrameClock : public QObject {
 public:
  explicit FrameClock(QQuickWindow* window) {
    connect(
        window, &QQuickWindow::afterAnimating, this, [this] { _start.start(); },
        Qt::DirectConnection);
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
          if (_recording && _start.isValid()) _frames.push_back(_start.nsecsElapsed() / 1e6);
        },
        Qt::DirectConnection);
  }

  void record() {
    _frames.clear();
    _recording = true;
  }
  const std::vector<double>& frames() const { return _frames; }
  std::vector<double> stop() {
    _recording = false;
    return _frames;
  }

 private:
  QElapsedTimer _start;
  bool _recording = false;
  std::vector<double> _frames;
};

void report(const char* name, std::vector<double> frames) {
  if (frames.empty()) {
    std::printf("%s frames=0\n", name);
    return;
  }
  std::sort(frames.begin(), frames.end());
  const std::size_t n = frames.size();
  const double median = n % 2 ? frames[n / 2] : (frames[n / 2 - 1] + frames[n / 2]) / 2;
  const auto slow =
      std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16.7; });
  std::printf("%s frames=%zu median_ms=%.2f p90_ms=%.2f max_ms=%.2f over_16_7=%td\n", name, n,
              median, frames[std::min(n - 1, n * 9 / 10)], frames.back(), slow);
  std::fflush(stdout);
}

double residentMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
  }
  return 0;
}

TokenGrid yards() {
  TokenGrid tokens;
  for (auto& seat : tokens) seat.fill(kYard);
  return tokens;
}

// Saves `state` as the stored match and restores it, paused, as the home screen would.
void store(ProviderContainer& scope, const MatchState& state) {
  Json saved = Json::object();
  saved["id"] = "1700000000000000";
  saved["state"] = state.toJson();
  saved["verified"] = false;
  waitForTask(scope.read(storeProvider)->write("match", saved));
  waitForTask(scope.read(matchProvider)->restore());
}

struct Options {
  QSize size{1080, 800};
  bool idle = false;
};

// A drag of the window's corner: 25 steps of 10 px smaller, then 25 back. A step may take more
// than one frame (a layout settling after the first); its cost is all it draws within 30 ms.
void resizeDrag(QQuickWindow& window, QQuickItem& stack, FrameClock& clock) {
  const QSize start = window.size();
  std::vector<double> steps;
  for (int step = 1; step <= 50; ++step) {
    const int in = 10 * (step <= 25 ? step : 50 - step);
    clock.record();
    window.resize(start - QSize(in, in));
    stack.setSize(window.size());
    if (!QTest::qWaitFor([&] { return !clock.frames().empty(); }, 5000))
      std::fprintf(stderr, "resize step %d drew no frame within 5 s\n", step);
    QTest::qWait(30);  // the frames of the next 30 ms belong to the same step
    const std::vector<double> frames = clock.stop();
    steps.push_back(std::accumulate(frames.begin(), frames.end(), 0.0));
  }
  report("resize", steps);
}

void celebrate(QQuickItem& root, FrameClock& clock) {
  auto* overlay = root.findChild<BoardCelebration*>(QStringLiteral("celebration"));
  if (!overlay) {
    std::printf("celebration frames=0\n");
    return;
  }
  clock.record();
  overlay->setEvent(
      std::make_shared<const CelebrationEvent>(CelebrationEvent{.seat = 0, .matchOver = true}));
  if (!QTest::qWaitFor([&] { return !overlay->playing(); }, 10000))
    std::fprintf(stderr, "the celebration was still playing after 10 s\n");
  report("celebration", clock.stop());
}

int run(const Options& options) {
  QTemporaryDir folder;
  auto prefs = std::make_shared<PreferenceStore>(folder.filePath("prefs.ini"));
  waitForTask(prefs->writeBool(QStringLiteral("sound"), false));
  ProviderContainer scope;
  scope.override(storeProvider, std::make_shared<LocalStore>(prefs));
  auto services = std::make_shared<MatchServices>();
  services->playerFactory = []() -> QCoro::Task<std::shared_ptr<AudioPlayer>> {
    co_return std::make_shared<SilentPlayer>();
  };
  services->haptics = nullptr;
  scope.override(matchServicesProvider, services);
  auto dice = std::make_shared<std::deque<int>>();
  scope.override(dieRollProvider, std::make_shared<DieRoll>([dice] {
                   if (dice->empty()) return 2;
                   const int value = dice->front();
                   dice->pop_front();
                   return value;
                 }));

  // Four people share the screen, so no computer seat acts between the measures.
  const SeatNames names{"Ann", "Bob", "Cy", "Di"};
  const MatchState base(Ruleset::varnesian, Difficulty::medium, names, {false, false, false, false},
                        {0, 1, 2, 3}, 0, yards(), 0, MatchState::Extras{.revision = 1});
  store(scope, base);

  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/"));
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nimport Ludo.Navigation\nPageStack { initialItem: Item {} }",
                    QUrl(QStringLiteral("file:///bench.qml")));
  std::unique_ptr<QQuickItem> stack(qobject_cast<QQuickItem*>(component.create()));
  if (!stack) {
    std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return 1;
  }
  QQuickWindow window;
  window.resize(options.size);
  stack->setParentItem(window.contentItem());
  stack->setSize(options.size);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  FrameClock clock(&window);
  auto* navigator = stack->property("navigator").value<Navigator*>();
  navigator->push(GameScreen::source(), GameScreen::properties(&scope, nullptr));
  MatchController& controller = *scope.read(matchProvider);
  // The push, the first frames and the resume.
  if (!QTest::qWaitFor(
          [&] {
            return !stack->property("busy").toBool() && navigator->depth() == 2 &&
                   !controller.paused();
          },
          10000)) {
    std::fprintf(stderr, "the game screen did not open and resume within 10 s\n");
    return 1;
  }

  if (options.idle) {
    // Green's turn, nothing rolled yet: only the die's ring moves.
    std::printf("idle pid=%lld\n", QCoreApplication::applicationPid());
    std::fflush(stdout);
    return QCoreApplication::exec();
  }

  // A roll: the die tumbles for 660 ms. A 2 leaves Green without a move.
  dice->push_back(2);
  clock.record();
  controller.roll();
  QTest::qWait(640);
  report("die_roll", clock.stop());
  // With no move for the 2 the turn passes on.
  if (!QTest::qWaitFor([&] { return !controller.busy() && controller.state()->turn() != 0; },
                       10000))
    std::fprintf(stderr, "the turn did not pass on within 10 s\n");
  controller.pause();

  // A walk: Green's only token on the track moves five cells, 150 ms each.
  TokenGrid tokens = yards();
  tokens[0][0] = 8;
  store(scope,
        base.copy({.tokens = tokens, .bank = std::vector<int>{5}, .turn = 0, .canRoll = false}));
  waitForTask(controller.resume());
  QTest::qWait(300);
  clock.record();
  QTest::qWait(1000);  // the automatic move after 375 ms, then the walk
  report("token_hop", clock.stop());
  if (!QTest::qWaitFor([&] { return !controller.busy(); }, 10000))
    std::fprintf(stderr, "the walk had not ended after 10 s\n");

  celebrate(*stack, clock);
  resizeDrag(window, *stack, clock);

  // Play on at the sizes the drag left behind: another walk after the resize.
  controller.pause();
  store(scope,
        base.copy({.tokens = tokens, .bank = std::vector<int>{4}, .turn = 0, .canRoll = false}));
  waitForTask(controller.resume());
  QTest::qWait(300);
  clock.record();
  QTest::qWait(1000);
  report("token_hop_after_resize", clock.stop());

  if (!QTest::qWaitFor([&] { return !controller.busy(); }, 10000))
    std::fprintf(stderr, "the walk had not ended after 10 s\n");
  const int released = canvas::releasesAtRest();
  std::printf("rss_walk_mb=%.1f\n", residentMb());
  // Once the board is still, the memory the walk let go is handed back.
  if (!QTest::qWaitFor([&] { return canvas::releasesAtRest() > released; }, 10000))
    std::fprintf(stderr, "no release at rest within 10 s of the walk\n");
  std::printf("rss_mb=%.1f\n", residentMb());
  controller.pause();
  stack.reset();
  return 0;
}

}  // namespace
}  // namespace ludo

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString root = QStringLiteral(LUDO_SOURCE_DIR);
  ludo::AppAssets::setRoot(root);
  ludo::loadAppFonts(root);
  ludo::installTheme(ludo::glassTheme());
  ludo::Options options;
  for (const QString& argument : app.arguments().mid(1)) {
    if (argument == QLatin1String("--idle")) options.idle = true;
    if (argument.startsWith(QLatin1String("--size="))) {
      const QStringList sides = argument.mid(7).split(QLatin1Char('x'));
      if (sides.size() == 2) options.size = QSize(sides[0].toInt(), sides[1].toInt());
    }
  }
  return ludo::run(options);
}
