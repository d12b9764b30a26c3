#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickPaintedItem>

namespace ludo {

// The white bow-and-arrow glyph before a seat's capture count; 16 x 16 unless laid out otherwise.
class BowArrowIcon : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit BowArrowIcon(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;
};

}  // namespace ludo
