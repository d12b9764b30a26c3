#include "rendering/progress_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "rendering/argb.h"
#include "rendering/canvas/blur_mask.h"
#include "rendering/paint_support.h"

namespace ludo {

ProgressLabel::ProgressLabel(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  setAcceptedMouseButtons(Qt::NoButton);
}

void ProgressLabel::setContent(const QString& text, double fontSize) {
  if (text == _text && fontSize == _fontSize) return;
  const bool textChanging = text != _text;
  _text = text;
  _fontSize = fontSize;
  update();
  if (textChanging) emit textChanged();
}

void ProgressLabel::paint(QPainter* painter) {
  if (_text.isEmpty() || width() <= 0 || height() <= 0) return;
  const QFont font = pixelFont(QStringLiteral("Roboto"), _fontSize, 600, painter->device());
  const QFontMetricsF metrics(font, painter->device());
  const double textWidth = metrics.horizontalAdvance(_text);
  const double lineHeight = 1.1 * _fontSize;
  const double scale = std::min({1.0, width() / std::max(textWidth, 1e-6), height() / lineHeight});
  painter->setRenderHint(QPainter::Antialiasing);
  painter->translate(width() / 2, height() / 2);
  painter->scale(scale, scale);
  // The glyphs sit in the middle of a line 1.1 em high.
  const double baseline =
      -lineHeight / 2 + (lineHeight - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
  QPainterPath glyphs;
  glyphs.addText(QPointF(-textWidth / 2, baseline), font, _text);
  canvas::BlurMask::fillPath(*painter, glyphs.translated(0, 1), argb(0x8A000000),
                             canvas::sigmaForRadius(2));
  painter->setFont(font);
  painter->setPen(Qt::white);
  painter->drawText(QPointF(-textWidth / 2, baseline), _text);
}

}  // namespace ludo
