#pragma once

#include <QFont>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QString>

class QPaintDevice;

namespace ludo {

// One seat's progress beside the board: a single line of white small print with a soft shadow,
// centred in its box and scaled down (never up) to fit. Takes no input.
//
// The outline of the text is kept between paints: the board's resize repaints every label at
// each step while their text and font stay the same, and turning glyphs into a path is most of
// a label's paint.
class ProgressLabel : public QQuickPaintedItem {
  Q_OBJECT
  Q_PROPERTY(QString text READ text NOTIFY textChanged)

 public:
  explicit ProgressLabel(QQuickItem* parent = nullptr);

  QString text() const { return _text; }
  double fontSize() const { return _fontSize; }
  void setContent(const QString& text, double fontSize);

  void paint(QPainter* painter) override;

 signals:
  void textChanged();

 private:
  // The text laid out in a font on a line centred on the origin, unscaled, and its shadow's shape.
  struct Glyphs {
    QString text;
    QFont font;
    int dpi = 0;
    double width = 0;
    double baseline = 0;
    QPainterPath shadow;
  };
  const Glyphs& _glyphsIn(const QFont& font, QPaintDevice* device);

  QString _text;
  double _fontSize = 11;
  Glyphs _glyphs;
};

}  // namespace ludo
