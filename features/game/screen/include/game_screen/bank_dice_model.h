#pragma once

#include "ludo_core/match_state.h"

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QColor>
#include <QString>

#include <vector>

namespace ludo {

// The banked dice shown above the board: one row per banked value while two or more are
// banked. Each die is keyed by the seat to move, its place in the bank and its value
// ("2:1:6"); an update keeps the rows whose keys stay, so only dice with new keys are created
// (and grow into place) in the view.
class BankDiceModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Owned by the game screen's state")

 public:
  enum Role { KeyRole = Qt::UserRole + 1, ValueRole, ColorRole, LabelRole };

  struct Die {
    QString key;
    int value = 1;
    QColor color;
  };

  using QAbstractListModel::QAbstractListModel;

  // The dice of `drawn`, or none (no state, or fewer than two banked dice).
  static std::vector<Die> diceOf(const MatchState* drawn);

  void update(const MatchState* drawn);
  const std::vector<Die>& dice() const { return _dice; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<Die> _dice;
};

}  // namespace ludo
