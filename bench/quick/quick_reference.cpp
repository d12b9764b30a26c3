// The bare Qt Quick window the game's figures are held against: one 56 px rectangle whose
// opacity pulses the way the die's ring does, nothing else. The window is 1080 x 800.
//
//   quick_reference_bench             runs until killed; prints "idle pid=P" once it has drawn
//   quick_reference_bench --first     prints "first_frame_ms=T" (from LUDO_BENCH_T0_NS, the
//                                     caller's CLOCK_REALTIME at launch) at its first frame, exits
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>
#include <ctime>

namespace {

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

constexpr char kScene[] = R"(
import QtQuick
Window {
    width: 1080
    height: 800
    visible: true
    color: "#583D18"
    Rectangle {
        anchors.centerIn: parent
        width: 56
        height: 56
        radius: 8
        color: "#FFB800"
        SequentialAnimation on opacity {
            loops: Animation.Infinite
            NumberAnimation { from: 0.3; to: 0.8; duration: 1500; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 0.8; to: 0.3; duration: 1500; easing.type: Easing.InOutQuad }
        }
    }
}
)";

}  // namespace

int main(int argc, char** argv) {
  const long long start = qEnvironmentVariableIsSet("LUDO_BENCH_T0_NS")
                              ? qEnvironmentVariable("LUDO_BENCH_T0_NS").toLongLong()
                              : nowNs();
  QGuiApplication app(argc, argv);
  const bool first = app.arguments().contains(QStringLiteral("--first"));
  QQmlApplicationEngine engine;
  engine.loadData(kScene);
  auto* window = engine.rootObjects().isEmpty()
                     ? nullptr
                     : qobject_cast<QQuickWindow*>(engine.rootObjects().front());
  if (!window) return 1;
  bool drawn = false;
  QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
    if (drawn) return;
    drawn = true;
    if (first) {
      std::printf("first_frame_ms=%.1f\n", (nowNs() - start) / 1e6);
      QCoreApplication::quit();
    } else {
      std::printf("idle pid=%lld\n", QCoreApplication::applicationPid());
    }
    std::fflush(stdout);
  });
  return QGuiApplication::exec();
}
