/*
 * Paints the row of splash dots, one in each seat colour, for whatever animation value it was last
 * given. Setting a new value stores it and asks for a repaint; paint() then takes each dot's lift
 * and blur from SplashDots::pose() and runs no animation of its own.
 */
#include "startup/splash_dots_item.h"

#include "rendering/argb.h"
#include "startup/splash_dots.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>

namespace ludo {

namespace {

// The seat colours, in seat order.
constexpr std::array<QRgb, SplashDots::kCount> kDotColors{0xFF149447, 0xFFC92F46, 0xFF2269CB,
                                                          0xFFE2AD16};

}  // namespace

SplashDotsItem::SplashDotsItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
  const double slot = SplashDots::kDiameter + 2 * SplashDots::kSideMargin;
  // kBleed on each side is the margin paint() shifts into, since a lifted dot and its glow reach
  // past the row's own bounds.
  setImplicitWidth(slot * SplashDots::kCount + 2 * kBleed);
  setImplicitHeight(SplashDots::kDiameter + 2 * kBleed);
  setAntialiasing(true);
}

void SplashDotsItem::setValue(double value) {
  if (value == _value) return;
  _value = value;
  emit valueChanged();
  update();
}

void SplashDotsItem::paint(QPainter* painter) {
  const double slot = SplashDots::kDiameter + 2 * SplashDots::kSideMargin;
  const double radius = SplashDots::kDiameter / 2;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->translate(kBleed, kBleed);
  for (int i = 0; i < SplashDots::kCount; ++i) {
    const SplashDots::Pose pose = SplashDots::pose(_value, i);
    // y grows downwards, so subtracting the lift raises the dot.
    const QPointF centre(slot * i + slot / 2, radius - pose.lift);
    const QColor color = argb(kDotColors[i]);
    painter->save();
    if (pose.blurRadius > 0.01) {
      // A blurred copy of the dot: a radial fade reaching one blur radius past its edge.
      const double outer = radius + pose.blurRadius;
      QColor glow = color;
      glow.setAlphaF(SplashDots::kGlowOpacity);
      QColor clear = color;
      clear.setAlphaF(0);
      QRadialGradient gradient(centre, outer);
      gradient.setColorAt(0, glow);
      // Full glow holds to half a blur radius inside the rim: radius 10 and blur 8 would give 6 /
      // 18. The max() keeps the stop in range if the blur exceeds the diameter.
      gradient.setColorAt(std::max(0.0, (radius - pose.blurRadius / 2) / outer), glow);
      gradient.setColorAt(1, clear);
      painter->setBrush(gradient);
      painter->drawEllipse(centre, outer, outer);
    }
    // Drawn after the glow, so the solid dot covers its centre.
    painter->setBrush(color);
    painter->drawEllipse(centre, radius, radius);
    painter->restore();
  }
}

}  // namespace ludo
