// Frame costs of the board and the die. Budgets at 800 x 800: a warm board frame at most 2.5 ms at
// pixel ratio 2. The first frame at a new size is drawn on a pool thread while the board canvas
// shows the last board drawn, scaled (boardResizeFrame is what the GUI thread pays meanwhile), so
// it holds no frame up. The die at 96 px: at most 0.7 ms at ratio 1 and 1.2 ms at ratio 2.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <QVariantAnimation>

#include <cmath>
#include <memory>

#include "rendering/argb.h"
#include "rendering/board_canvas.h"
#include "rendering/box_shadow_item.h"
#include "rendering/canvas/blur_mask.h"
#include "rendering/canvas/sprite_cache.h"
#include "rendering/dice_cube_painter.h"
#include "rendering/ludo_board_painter.h"
#include "rendering/original_board_geometry.h"
#include "rendering/rendering_fonts.h"

namespace {

// A crowded board: stacks, a block, playable tokens with their halos and a hopping token.
ludo::LudoBoardPainter::Inputs crowded(const QVariantAnimation* selection) {
  const int progress[4][4] = {{-1, 8, 8, 20}, {-1, 3, 3, 52}, {5, 30, 30, -1}, {14, 14, 14, 40}};
  auto data = std::make_shared<ludo::BoardPieces>();
  for (int seat = 0; seat < 4; ++seat) {
    ludo::BoardPieces::Seat entry{ludo::boardKeys[seat], {}};
    for (int i = 0; i < 4; ++i) {
      const int v = progress[seat][i];
      entry.pieces[i] = {ludo::OriginalBoardGeometry::position(seat, v), v<0, v> 55};
    }
    data->players.push_back(entry);
  }
  ludo::LudoBoardPainter::Inputs in;
  in.data = data;
  in.turnKey = ludo::boardKeys[0];
  in.selectable = std::make_shared<std::vector<int>>(std::vector<int>{0, 1, 2, 3});
  in.selection = selection;
  in.classic = true;
  in.quarterTurns = 3;
  in.hopSeat = 2;
  in.hopToken = 0;
  in.hopOffset = QPointF(12.3, 8.5);
  return in;
}

// One frame painted into a cleared image, kept from being optimised away.
template <typename Paint>
void paintFrame(QImage& image, Paint paint) {
  image.fill(Qt::transparent);
  QPainter p(&image);
  paint(p);
  p.end();
  benchmark::DoNotOptimize(image.constBits());
}

QImage frameImage(double side, double dpr) {
  QImage image(int(side * dpr), int(side * dpr), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  return image;
}

void boardFrame(benchmark::State& state) {
  const double dpr = double(state.range(0));
  const bool tokens = state.range(1) != 0;
  QVariantAnimation selection;
  selection.setStartValue(0.0);
  selection.setEndValue(1.0);
  selection.setDuration(2400);
  QImage image = frameImage(800, dpr);
  int frame = 0;
  for (auto _ : state) {
    selection.setCurrentTime((frame++ * 16) % 2400);
    ludo::LudoBoardPainter::Inputs in = crowded(&selection);
    if (!tokens) {
      in.data = std::make_shared<ludo::BoardPieces>();
      in.hopOffset.reset();
    }
    paintFrame(image, [&](QPainter& p) { ludo::LudoBoardPainter(in).paint(p, QSizeF(800, 800)); });
  }
}

void clearBoardCaches() {
  ludo::LudoBoardPainter::clearCache();
  ludo::canvas::SpriteCache::clear();
  ludo::canvas::BlurMask::clearCache();
}

// What changes between the frame before and the cold frame measured.
enum class Change { Size, Turn, Ruleset, Orientation };

// The first frame after a change: at a new size nothing drawn before serves (every cache the
// board fills is emptied); after a new turn, ruleset or orientation the caches hold the frame
// drawn just before the change.
void boardColdFrame(benchmark::State& state) {
  const double dpr = double(state.range(0));
  const auto change = Change(state.range(1));
  QVariantAnimation selection;
  selection.setStartValue(0.0);
  selection.setEndValue(1.0);
  selection.setDuration(2400);
  QImage image = frameImage(800, dpr);
  ludo::LudoBoardPainter::Inputs before = crowded(&selection);
  ludo::LudoBoardPainter::Inputs after = before;
  switch (change) {
    case Change::Size:
      break;
    case Change::Turn:
      before.turnKey = ludo::boardKeys[3];
      break;
    case Change::Ruleset:
      before.classic = !after.classic;
      break;
    case Change::Orientation:
      before.quarterTurns = (after.quarterTurns + 1) % 4;
      break;
  }
  for (auto _ : state) {
    state.PauseTiming();
    clearBoardCaches();
    if (change != Change::Size) {
      paintFrame(image,
                 [&](QPainter& p) { ludo::LudoBoardPainter(before).paint(p, QSizeF(800, 800)); });
    }
    state.ResumeTiming();
    paintFrame(image,
               [&](QPainter& p) { ludo::LudoBoardPainter(after).paint(p, QSizeF(800, 800)); });
  }
}

// What the GUI thread pays for a frame while the window is resized: the board canvas at a size
// it has not drawn yet shows the board drawn at the size before, scaled, and leaves the exact
// board at the new size to a pool thread (which costs what the cold frame at a new size does).
// That one job is done before timing starts and its result never delivered, so every frame timed
// is a stand-in and the job's own cost is left out.
void boardResizeFrame(benchmark::State& state) {
  const double dpr = double(state.range(0));
  QVariantAnimation selection;
  ludo::BoardCanvas canvas;
  // Between hops: a hop's frames are drawn exactly and kept for no stand-in.
  ludo::LudoBoardPainter::Inputs in = crowded(&selection);
  in.hopSeat.reset();
  in.hopToken.reset();
  in.hopOffset.reset();
  canvas.setPainter(std::make_shared<ludo::LudoBoardPainter>(std::move(in)));
  auto canvasImage = [&] {
    const int pixels = int(std::ceil(canvas.width() * dpr));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    return image;
  };
  clearBoardCaches();
  canvas.setSquare(QPointF(0, 0), 800);
  QImage image = canvasImage();
  paintFrame(image, [&](QPainter& p) { canvas.paint(&p); });
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  canvas.setSquare(QPointF(0, 0), 792);
  image = canvasImage();
  paintFrame(image, [&](QPainter& p) { canvas.paint(&p); });
  QThreadPool::globalInstance()->waitForDone();
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A window dragged a few pixels a frame; none of these sizes is drawn exactly here.
    canvas.setSquare(QPointF(0, 0), 790 - (frame++ % 8));
    image = canvasImage();
    state.ResumeTiming();
    paintFrame(image, [&](QPainter& p) { canvas.paint(&p); });
    if (!canvas.showedStandIn()) state.SkipWithError("the frame was drawn exactly");
  }
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
}

// The board view's drop shadow at a new size, painted by its item as the board view sets it up,
// under the board that hides all but its rim: redrawn on every frame of a window resize. Each
// frame is at a size not drawn before; what the shadow keeps of other sizes (its blurred
// corners) serves it, as it does while the window is dragged.
void boardShadowColdFrame(benchmark::State& state) {
  const double dpr = double(state.range(0));
  ludo::BoxShadowItem shadow;
  ludo::canvas::BlurMask::clearCache();
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // More sizes than the cache holds shadows of: every one is drawn anew.
    const QRectF square(0, 0, 800 - frame++ % 200, 800);
    shadow.setBox(square, {ludo::argb(0x73000000), QPointF(0, 6), 16, 0, 12});
    shadow.setCover(square.adjusted(12, 12, -12, -12));
    QImage image(int(std::ceil(shadow.width() * dpr)), int(std::ceil(shadow.height() * dpr)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    state.ResumeTiming();
    paintFrame(image, [&](QPainter& p) { shadow.paint(&p); });
  }
}

// A frame of the tumbling die: a new angle every frame.
void dieFrame(benchmark::State& state) {
  const double dpr = double(state.range(0));
  QImage image = frameImage(96, dpr);
  int frame = 0;
  for (auto _ : state) {
    const double angle = (frame++ % 30) * 0.2;
    paintFrame(image, [angle](QPainter& p) {
      ludo::detail::DiceCubePainter(5, ludo::argb(0xFF2269CB), angle).paint(p, QSizeF(96, 96));
    });
  }
}

// A frame of the die at rest while its ring pulses around it, as on every frame of a turn the
// player is to roll.
void dieRestFrame(benchmark::State& state) {
  const double dpr = double(state.range(0));
  QImage image = frameImage(96, dpr);
  for (auto _ : state) {
    paintFrame(image, [](QPainter& p) {
      ludo::detail::DiceCubePainter(5, ludo::argb(0xFF2269CB), 0).paint(p, QSizeF(96, 96));
    });
  }
}

// Second argument: 1 for the crowded board, 0 for the board alone.
// CPU time counts every thread of the process: Qt's raster engine may fill on its thread pool.
BENCHMARK(boardFrame)
    ->ArgsProduct({{1, 2}, {1, 0}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
// Second argument: the change before the frame (0 size, 1 turn, 2 ruleset, 3 orientation).
BENCHMARK(boardColdFrame)
    ->ArgsProduct({{1, 2}, {0, 1, 2, 3}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(boardResizeFrame)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(boardShadowColdFrame)
    ->Arg(1)
    ->Arg(2)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(dieFrame)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(dieRestFrame)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ludo::loadRenderingFonts(QStringLiteral(LUDO_ASSET_DIR));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
