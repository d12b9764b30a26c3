#pragma once

#include <cstdint>
#include <vector>

namespace ludo {

// Open-addressing set of 64-bit keys for the move search. Most searches see a dozen keys, but a
// long bank read from a document can reach thousands, where a linear scan would crawl.
class VisitedSet {
 public:
  VisitedSet();

  // True when the key was not yet in the set.
  bool insert(std::uint64_t key);
  void clear();

 private:
  void grow();

  std::vector<std::uint64_t> _slots;  // key + 1; 0 marks an empty slot
  std::size_t _size = 0;
};

}  // namespace ludo
