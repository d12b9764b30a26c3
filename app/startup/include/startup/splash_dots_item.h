#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickPaintedItem>

namespace ludo {

// Paints the row of splash dots for one animation value; only this item repaints per tick.
class SplashDotsItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
  // Room around the row for the lift and the glow; the row itself starts this far in.
  Q_PROPERTY(double bleed READ bleed CONSTANT)

 public:
  explicit SplashDotsItem(QQuickItem* parent = nullptr);

  static constexpr double kBleed = 18;

  double value() const { return _value; }
  double bleed() const { return kBleed; }
  void setValue(double value);

  void paint(QPainter* painter) override;

 signals:
  void valueChanged();

 private:
  double _value = 0;
};

}  // namespace ludo
