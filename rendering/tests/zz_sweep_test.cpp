/*
 * Paints the same die twice into transparent images, once with the reference painter and once with
 * DiceCubePainter, for 399 angles at each of three pixel ratios. Both images are then read in
 * step, and each pixel counts with its largest channel difference. The outcome is printed: single
 * pixels that differ by more than 2, then the worst difference and where it arose.
 */
#include <gtest/gtest.h>
#include <QPainter>
#include <cmath>
#include "die_reference.h"
#include "rendering/argb.h"
#include "rendering/canvas/sprite_cache.h"
#include "rendering/dice_cube_painter.h"
namespace ludo { namespace {
TEST(Sweep, Angles) {
  canvas::SpriteCache::setEnabled(false);
  int worst = 0; double worstAngle = 0; double worstDpr = 0; long over = 0;
  for (double dpr : {1.0, 2.0, 1.5}) for (int i = 1; i < 400; ++i) {
    // For i = 100 this is about 1.5718, just past a quarter turn.
    const double angle = i * 2 * M_PI / 400 + 0.001;
    QImage a(QSize(96, 96) * dpr, QImage::Format_ARGB32_Premultiplied), b = a.copy();
    a.setDevicePixelRatio(dpr); b.setDevicePixelRatio(dpr);
    // A new QImage holds uninitialised pixels, so both need clearing before they are painted and
    // compared.
    a.fill(Qt::transparent); b.fill(Qt::transparent);
    { QPainter p(&a); testing_support::paintReferenceDie(p, 1 + i % 6, argb(0xFF2269CB), angle, QSizeF(96, 96)); }
    { QPainter p(&b); detail::DiceCubePainter(1 + i % 6, argb(0xFF2269CB), angle).paint(p, QSizeF(96, 96)); }
    for (int y = 0; y < a.height(); ++y) for (int x = 0; x < a.width(); ++x) {
      QRgb u = ((const QRgb*)a.constScanLine(y))[x], v = ((const QRgb*)b.constScanLine(y))[x];
      int d = std::max({std::abs(qRed(u)-qRed(v)), std::abs(qGreen(u)-qGreen(v)), std::abs(qBlue(u)-qBlue(v)), std::abs(qAlpha(u)-qAlpha(v))});
      if (d > 2) { ++over; if (over < 40) printf("over: d %d angle %f dpr %f at %d,%d\n", d, angle, dpr, x, y); }
      if (d > worst) { worst = d; worstAngle = angle; worstDpr = dpr; }
    }
  }
  printf("worst %d at angle %f dpr %f, pixels over 2: %ld\n", worst, worstAngle, worstDpr, over);
}
}}
