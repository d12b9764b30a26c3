/*
 * Plays a series of computer matches and prints one line for each, followed by totals. main()
 * parses the arguments and hands them to run(), which seeds, plays and tallies the matches in
 * order. Exceptions become exit codes: 2 with the usage text for a bad argument, 1 for other
 * failures.
 */
#include <chrono>
#include <cstdio>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "computer_match.h"
#include "sim_options.h"

using namespace ludo;

namespace {

// The names the setup screen gives the rulesets.
const char* displayName(Ruleset rules) {
  return rules == Ruleset::varnesian ? "Normal game" : "Safe zones";
}

// The counts are indexed by seat number, not by position in the list: seats {0, 2} read counts[0]
// and counts[2].
std::string tallies(const SeatCounts& counts, const std::vector<int>& seats) {
  std::string text;
  for (int seat : seats) {
    if (!text.empty()) text += ", ";
    text += std::string(kColorNames[seat]) + " " + std::to_string(counts[seat]);
  }
  return text;
}

int run(const SimOptions& options) {
  // The optional is tested, not its value, so a given seed of 0 is honoured.
  const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
  std::printf("Ludo Quenzy: %d match%s of \"%s\" (%s), %d computer seats, %s play\n\n",
              options.matches, options.matches == 1 ? "" : "es", displayName(options.rules),
              std::string(name(options.rules)).c_str(), options.seats,
              std::string(name(options.difficulty)).c_str());

  SeatCounts wins{};
  long long totalMoves = 0;
  std::vector<int> seats;
  const auto start = std::chrono::steady_clock::now();
  // With --seed 10 the third match uses 12, so --seed 12 --matches 1 plays it again under the same
  // rules, seats and difficulty.
  for (int match = 1; match <= options.matches; ++match) {
    // Each match has its own seed derived from the run's, so one can be replayed alone.
    ComputerMatch game(options.rules, options.seats, options.difficulty, seed + match - 1);
    game.play();
    const MatchState& state = game.state();
    // Valid only after play() has returned, which it does once the state is over.
    const int winner = state.ranks().front();
    ++wins[winner];
    totalMoves += game.moves();
    // Kept for the totals after the loop; the seat count is the same in every match.
    seats = state.active();
    std::printf("Match %d: %s wins after %d moves and %d rolls (captures: %s)\n", match,
                state.names()[winner].c_str(), game.moves(), game.rolls(),
                tallies(state.kills(), seats).c_str());
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("\nWins: %s\n", tallies(wins, seats).c_str());
  // Parsing admits no fewer than 1 match, so the divisor is not zero. The cast keeps the fraction:
  // 301 moves over 2 matches print 150.5.
  std::printf("Average length: %.1f moves\n", static_cast<double>(totalMoves) / options.matches);
  std::printf("Speed: %.0f matches per second\n", seconds > 0 ? options.matches / seconds : 0.0);
  std::printf("Replay these matches with --seed %llu\n", static_cast<unsigned long long>(seed));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const auto options = SimOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::fputs(SimOptions::usage().c_str(), stdout);
      return 0;
    }
    return run(options);
  } catch (const std::invalid_argument& error) {
    // std::invalid_argument derives from std::exception, so this handler has to stand before the
    // general one.
    std::fprintf(stderr, "ludo-sim: %s\n\n%s", error.what(), SimOptions::usage().c_str());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ludo-sim: %s\n", error.what());
    return 1;
  }
}
