// Measures the launcher's start: process start to the first drawn frame, to the first frame
// that shows the home screen, and to the first frame on which the home screen is ready (the
// saved match restored, the mode cards awake). The caller passes its clock reading at launch
// in LUDO_BENCH_T0_NS (CLOCK_REALTIME nanoseconds); prints one line and exits.
#include "game_window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <ctime>

namespace {

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  const long long start = qEnvironmentVariableIsSet("LUDO_BENCH_T0_NS")
                              ? qEnvironmentVariable("LUDO_BENCH_T0_NS").toLongLong()
                              : nowNs();
  QCoreApplication::setApplicationName(QStringLiteral("ludo-quenzy"));
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  ludo::GameWindow window;
  if (!window.open(ludo::LaunchPaths::resolve(
          arguments, QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath()))) {
    return 1;
  }
  QQuickView* view = window.view();
  std::atomic<long long> lastSwap{0};
  long long firstFrame = 0;
  long long homeFrame = 0;
  // Swaps may come from the render thread; the time is taken there, the scene read here.
  QObject::connect(
      view, &QQuickWindow::frameSwapped, view, [&] { lastSwap = nowNs(); }, Qt::DirectConnection);
  QObject::connect(
      view, &QQuickWindow::frameSwapped, view,
      [&] {
        if (firstFrame == 0) firstFrame = lastSwap;
        QQuickItem* home = view->rootObject()
                               ? view->rootObject()->findChild<QQuickItem*>("home-screen")
                               : nullptr;
        if (!home) return;
        if (homeFrame == 0) homeFrame = lastSwap;
        const QObject* state = home->property("homeState").value<QObject*>();
        if (state && state->property("ready").toBool()) {
          std::printf("first_frame_ms=%.1f home_ms=%.1f ready_ms=%.1f\n",
                      (firstFrame - start) / 1e6, (homeFrame - start) / 1e6,
                      (lastSwap - start) / 1e6);
          QCoreApplication::quit();
        }
      },
      Qt::QueuedConnection);
  QTimer::singleShot(15000, [] { QCoreApplication::exit(2); });
  const int code = QCoreApplication::exec();
  window.close();
  return code;
}
