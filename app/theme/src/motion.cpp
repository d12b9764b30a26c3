#include "theme/motion.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace ludo {

namespace {

double g_scale = 1.0;

// Each QML engine makes its own singleton; all of them follow the one scale.
QList<Motion*>& liveMotions() {
  static QList<Motion*> motions;
  return motions;
}

}  // namespace

Motion::Motion(QObject* parent) : QObject(parent) {
  liveMotions().append(this);
}

Motion::~Motion() {
  liveMotions().removeOne(this);
}

void Motion::setScale(double scale) {
  scale = std::max(0.0, scale);
  if (scale == g_scale) return;
  g_scale = scale;
  for (Motion* motion : liveMotions()) emit motion->scaleChanged();
}

double Motion::scale() {
  return g_scale;
}

int Motion::scaled(int ms) {
  return static_cast<int>(std::lround(ms * g_scale));
}

}  // namespace ludo
