#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickPaintedItem>

namespace ludo {

// The gold cup at the top of the finished-match view; 100 x 100 unless laid out otherwise.
class WinnerTrophy : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit WinnerTrophy(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;
};

}  // namespace ludo
