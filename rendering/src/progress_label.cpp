/*
 * Paints one line of white text with a soft shadow, centred in the item and shrunk to fit.
 * setContent() stores the text and asks for a repaint; paint() then takes the measurements and
 * shadow outline from _glyphsIn(), which keeps them until text, font or resolution changes.
 */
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
  // Sent last, so that handlers read the new text; a change of size alone only repaints.
  if (textChanging) emit textChanged();
}

const ProgressLabel::Glyphs& ProgressLabel::_glyphsIn(const QFont& font, QPaintDevice* device) {
  // Metrics follow the device's resolution, so a device of another one measures afresh.
  const int dpi = device ? device->logicalDpiY() : 0;
  // The font carries the size set through pixelFont(), so a new _fontSize also misses here.
  if (_glyphs.text == _text && _glyphs.font == font && _glyphs.dpi == dpi) return _glyphs;
  const QFontMetricsF metrics(font, device);
  const double lineHeight = 1.1 * _fontSize;
  _glyphs.text = _text;
  _glyphs.font = font;
  _glyphs.dpi = dpi;
  _glyphs.width = metrics.horizontalAdvance(_text);
  // The glyphs sit in the middle of a line 1.1 em high.
  _glyphs.baseline =
      -lineHeight / 2 + (lineHeight - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
  // The shadow's shape: the outline 1 px lower.
  QPainterPath outline;
  // Coordinates are relative to the item's centre, where paint() moves the origin.
  outline.addText(QPointF(-_glyphs.width / 2, _glyphs.baseline), font, _text);
  _glyphs.shadow = outline.translated(0, 1);
  return _glyphs;
}

void ProgressLabel::paint(QPainter* painter) {
  if (_text.isEmpty() || width() <= 0 || height() <= 0) return;
  const QFont font = pixelFont(QStringLiteral("Roboto"), _fontSize, 600, painter->device());
  const Glyphs& glyphs = _glyphsIn(font, painter->device());
  const double lineHeight = 1.1 * _fontSize;
  // Capped at 1, so text shrinks but never grows: 100 wide in an item 50 wide gives at most 0.5.
  // The floor of 1e-6 avoids dividing by a zero advance.
  const double scale =
      std::min({1.0, width() / std::max(glyphs.width, 1e-6), height() / lineHeight});
  painter->setRenderHint(QPainter::Antialiasing);
  painter->translate(width() / 2, height() / 2);
  painter->scale(scale, scale);
  canvas::BlurMask::fillPath(*painter, glyphs.shadow, argb(0x8A000000), canvas::sigmaForRadius(2));
  painter->setFont(font);
  painter->setPen(Qt::white);
  painter->drawText(QPointF(-glyphs.width / 2, glyphs.baseline), _text);
}

}  // namespace ludo
