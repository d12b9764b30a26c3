#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace ludo {

// Lays its child out at the full inset width with the height it asks for, then shrinks it as a
// whole until it fits the inset box, never enlarging it, and centres it there. Content is never
// wrapped or scrolled for a short window: it only gets smaller.
class FitContent : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double insets READ insets WRITE setInsets NOTIFY insetsChanged)
  Q_PROPERTY(double contentScale READ contentScale NOTIFY contentScaleChanged)

 public:
  explicit FitContent(QQuickItem* parent = nullptr);

  double insets() const { return _insets; }
  void setInsets(double insets);
  double contentScale() const { return _scale; }

 signals:
  void insetsChanged();
  void contentScaleChanged();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void updatePolish() override;

 private:
  double _insets = 0;
  double _scale = 1;
};

}  // namespace ludo
