/*
 * Keeps keys by linear probing in a table whose size is a power of two, so a mask wraps the slot.
 * insert grows the table before it would pass half full, so a probe always meets an empty slot,
 * and grow puts the old keys back through insert.
 */
#include "visited_set.h"

#include <algorithm>

namespace ludo {

namespace {

constexpr std::size_t kInitialSlots = 32;

std::size_t slotOf(std::uint64_t key, std::size_t mask) {
  // Fibonacci hashing spreads the packed fields over the whole table.
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
}

}  // namespace

VisitedSet::VisitedSet() = default;

bool VisitedSet::insert(std::uint64_t key) {
  if ((_size + 1) * 2 > _slots.size()) grow();  // also the first allocation
  const std::uint64_t stored = key + 1;
  const std::size_t mask = _slots.size() - 1;
  for (std::size_t slot = slotOf(key, mask);; slot = (slot + 1) & mask) {
    if (_slots[slot] == stored) return false;
    if (_slots[slot] == 0) {
      _slots[slot] = stored;
      ++_size;
      return true;
    }
  }
}

void VisitedSet::clear() {
  if (_size == 0) return;
  std::fill(_slots.begin(), _slots.end(), 0);
  _size = 0;
}

void VisitedSet::grow() {
  std::vector<std::uint64_t> old(std::max(kInitialSlots, _slots.size() * 2), 0);
  old.swap(_slots);
  // insert counts the moved keys again, so the count restarts here.
  _size = 0;
  for (std::uint64_t stored : old) {
    if (stored != 0) insert(stored - 1);
  }
}

}  // namespace ludo
