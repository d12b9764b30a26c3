#include "move_search.h"

#include <algorithm>

#include "ludo_core/ludo_engine.h"

namespace ludo {

namespace {

// Values 1..5 are only ever spent as steps, so at most 56 of each fit a walk (6 bits each);
// sixes also pay for blocks and take the remaining bits.
std::uint64_t visitedKey(int position, const std::array<std::uint64_t, 7>& used) {
  return static_cast<std::uint64_t>(position) | used[1] << 6 | used[2] << 12 | used[3] << 18 |
         used[4] << 24 | used[5] << 30 | used[6] << 36;
}

}  // namespace

MoveSearch::MoveSearch(const MatchState& state)
    : _state(state),
      _bank(state.bank()),
      _seat(state.turn()),
      _classic(state.rules() == Ruleset::classic) {
  // Only cells holding two or more tokens of one opposing seat cost anything.
  for (int other = 0; other < kSeatCount; ++other) {
    if (other == _seat || !state.isActive(other)) continue;
    std::array<int, kTokenCount> cells{};
    int onTrack = 0;
    for (int position : state.tokens()[other]) {
      if (position >= 0 && position <= kLastTrackPosition) {
        cells[onTrack++] = (position + 13 * other) % kTrackCells;
      }
    }
    for (int i = 0; i < onTrack; ++i) {
      const int together =
          static_cast<int>(std::count(cells.begin(), cells.begin() + onTrack, cells[i]));
      if (together >= 2) ++_cellCost[cells[i]];  // once per token: a block of n costs n
    }
  }
  if (_classic) {
    for (int cell : kSafeCells) _cellCost[cell] = 0;
  }
  _bankSixes = static_cast<int>(std::count(_bank.begin(), _bank.end(), 6));
}

int MoveSearch::stepCost(int from, int die) const {
  int cost = 0;
  const int last = std::min(from + die, kLastTrackPosition);
  for (int position = from + 1; position <= last; ++position) {
    cost += _cellCost[(position + 13 * _seat) % kTrackCells];
  }
  return cost;
}

int MoveSearch::yardExitCost() const {
  return _cellCost[(13 * _seat) % kTrackCells];
}

bool MoveSearch::any() const {
  if (_state.over() || _bank.empty()) return false;
  // Every first step of a chain is a move of its own, so a single fitting die decides.
  for (int position : _state.tokens()[_seat]) {
    if (position >= kHome) continue;
    if (position == kYard) {
      const int cost = yardExitCost();
      if (!(_classic && cost > 0) && _bankSixes >= cost + 1) return true;
      continue;
    }
    unsigned tried = 0;
    for (int die : _bank) {
      if (tried & (1u << die)) continue;
      tried |= 1u << die;
      if (position + die > kHome) continue;
      const int cost = stepCost(position, die);
      if (_classic && cost > 0) continue;
      if (_bankSixes - (die == 6 ? 1 : 0) >= cost) return true;
    }
  }
  return false;
}

std::vector<Move> MoveSearch::all() {
  _moves.clear();
  if (_state.over() || _bank.empty()) return std::move(_moves);
  _moves.reserve(8);
  const auto& tokens = _state.tokens()[_seat];
  for (int token = 0; token < kTokenCount; ++token) {
    const int position = tokens[token];
    if (position >= kHome) continue;
    if (position == kYard) {
      const int cost = yardExitCost();
      if ((_classic && cost > 0) || _bankSixes < cost + 1) continue;
      _moves.push_back(Move{token, 0, std::vector<int>(cost + 1, 6), {kYard, 0}});
      continue;
    }
    _token = token;
    _start = position;
    _sixesLeft = _bankSixes;
    _spent.assign(_bank.size(), 0);
    _used.clear();
    _usedCount.fill(0);
    _visited.clear();
    search(position);
  }
  return std::move(_moves);
}

void MoveSearch::enter(int position) {
  std::vector<int> path(static_cast<std::size_t>(position - _start + 1));
  for (std::size_t i = 0; i < path.size(); ++i) path[i] = _start + static_cast<int>(i);
  _moves.push_back(Move{_token, position, _used, std::move(path)});
}

void MoveSearch::search(int position) {
  if (!_visited.insert(visitedKey(position, _usedCount))) return;
  if (!_used.empty()) {
    enter(position);
    // One die per move under classic; nothing continues past home.
    if (_classic || position == kHome) return;
  }
  unsigned tried = 0;
  for (std::size_t index = 0; index < _bank.size(); ++index) {
    const int die = _bank[index];
    if (_spent[index] || (tried & (1u << die))) continue;
    tried |= 1u << die;  // this index is the first remaining die of its value
    if (position + die > kHome) continue;
    const int cost = stepCost(position, die);
    if (_classic && cost > 0) continue;
    if (_sixesLeft - (die == 6 ? 1 : 0) < cost) continue;

    _spent[index] = 1;
    _used.push_back(die);
    ++_usedCount[die];
    if (die == 6) --_sixesLeft;
    // Blocks are paid with the first sixes still in the bank.
    std::vector<std::size_t> payment;
    for (std::size_t six = 0; six < _bank.size() && static_cast<int>(payment.size()) < cost;
         ++six) {
      if (_bank[six] == 6 && !_spent[six]) {
        _spent[six] = 1;
        payment.push_back(six);
      }
    }
    for (int i = 0; i < cost; ++i) _used.push_back(6);
    _usedCount[6] += static_cast<std::uint64_t>(cost);
    _sixesLeft -= cost;

    search(position + die);

    _sixesLeft += cost;
    _usedCount[6] -= static_cast<std::uint64_t>(cost);
    _used.resize(_used.size() - static_cast<std::size_t>(cost));
    for (std::size_t six : payment) _spent[six] = 0;
    if (die == 6) ++_sixesLeft;
    --_usedCount[die];
    _used.pop_back();
    _spent[index] = 0;
  }
}

}  // namespace ludo
