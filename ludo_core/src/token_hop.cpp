#include "ludo_core/token_hop.h"

namespace ludo {

std::vector<TokenHop> TokenHop::between(const MatchState& before, const MatchState& after) {
  const int seat = before.turn();
  std::vector<TokenHop> hops;
  for (int token = 0; token < kTokenCount; ++token) {
    const int from = before.tokens()[seat][token];
    const int to = after.tokens()[seat][token];
    // A retired token (57) jumped from the yard and has no walk to show.
    if (from < to && to < kRetired) {
      hops.reserve(static_cast<std::size_t>(to - from));
      for (int at = from; at < to; ++at) hops.push_back(TokenHop{seat, token, at, at + 1});
      return hops;
    }
  }
  return hops;
}

}  // namespace ludo
