#pragma once

#include <QQuickPaintedItem>
#include <QString>

namespace ludo {

// One seat's progress beside the board: a single line of white small print with a soft shadow,
// centred in its box and scaled down (never up) to fit. Takes no input.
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
  QString _text;
  double _fontSize = 11;
};

}  // namespace ludo
