/*
 * Turns the drawn state's bank into list rows for a view. Each update builds the wanted dice
 * afresh, then removes and inserts single rows until the stored list equals them, so the view
 * hears only of real changes.
 */
#include "game_screen/bank_dice_model.h"

#include "rendering/original_board_geometry.h"

#include <algorithm>

namespace ludo {

std::vector<BankDiceModel::Die> BankDiceModel::diceOf(const MatchState* drawn) {
  std::vector<Die> dice;
  if (!drawn || drawn->bank().size() < 2) return dice;
  const int seat = drawn->turn();
  const QColor color = QColor::fromRgba(seatColors[static_cast<std::size_t>(seat)]);
  for (std::size_t i = 0; i < drawn->bank().size(); ++i) {
    const int value = drawn->bank()[i];
    // The place keeps equal values apart: seat 2 with 6 and 6 banked gives "2:0:6" and "2:1:6".
    dice.push_back({QStringLiteral("%1:%2:%3").arg(seat).arg(i).arg(value), value, color});
  }
  return dice;
}

// No dataChanged is needed: a kept key means the same seat and value, hence the same colour.
void BankDiceModel::update(const MatchState* drawn) {
  const std::vector<Die> next = diceOf(drawn);
  const auto keyed = [](const std::vector<Die>& list, const QString& key) {
    return std::any_of(list.begin(), list.end(), [&](const Die& die) { return die.key == key; });
  };
  // Runs from the last row up, so an erase never shifts a row still to be checked.
  for (int row = static_cast<int>(_dice.size()) - 1; row >= 0; --row) {
    if (keyed(next, _dice[static_cast<std::size_t>(row)].key)) continue;
    beginRemoveRows({}, row, row);
    _dice.erase(_dice.begin() + row);
    endRemoveRows();
  }
  // Keys carry their place in the bank, so the dice that stay are already in order.
  for (std::size_t i = 0; i < next.size(); ++i) {
    // Rows before i already match `next`, so i is at most the list's size and a valid place to
    // insert.
    if (i < _dice.size() && _dice[i].key == next[i].key) continue;
    const int row = static_cast<int>(i);
    beginInsertRows({}, row, row);
    _dice.insert(_dice.begin() + row, next[i]);
    endInsertRows();
  }
}

int BankDiceModel::rowCount(const QModelIndex& parent) const {
  // A flat list: rows have no children.
  return parent.isValid() ? 0 : static_cast<int>(_dice.size());
}

QVariant BankDiceModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Die& die = _dice[static_cast<std::size_t>(index.row())];
  switch (role) {
    case KeyRole:
      return die.key;
    case ValueRole:
      return die.value;
    case ColorRole:
      return die.color;
    case LabelRole:
      return QStringLiteral("Banked roll %1").arg(die.value);
    default:
      return {};
  }
}

QHash<int, QByteArray> BankDiceModel::roleNames() const {
  return {{KeyRole, "dieKey"},
          {ValueRole, "dieValue"},
          {ColorRole, "dieColor"},
          {LabelRole, "dieLabel"}};
}

}  // namespace ludo
