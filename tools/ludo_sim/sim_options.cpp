/*
 * Turns command-line words into a SimOptions, starting from the struct's defaults and overwriting
 * one field per flag. Words are read from left to right, and each flag except help consumes the
 * word after it; when a flag is repeated, the last value stands. A word that does not fit throws
 * with a message naming the flag or the choices.
 */
#include "sim_options.h"

#include <charconv>
#include <stdexcept>

namespace ludo {

namespace {

// Both bounds are inclusive. Parsing an unsigned value accepts no sign or leading space, so "-1",
// "+5" and an empty text are refused, as is a number too large for 64 bits.
std::uint64_t number(const std::string& flag, const std::string& text, std::uint64_t low,
                     std::uint64_t high) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check catches trailing text: "12x" parses as 12 without an error but stops at the x.
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
    throw std::invalid_argument(flag + " takes a whole number from " + std::to_string(low) +
                                " to " + std::to_string(high) + ", not \"" + text + "\"");
  }
  return value;
}

}  // namespace

SimOptions SimOptions::parse(const std::vector<std::string>& arguments) {
  SimOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    if (flag == "--help" || flag == "-h") {
      // Parsing goes on after help, so a bad flag later in the line still throws.
      options.help = true;
      continue;
    }
    // Checked before the value is fetched, so an unknown flag in last place is reported as
    // unknown, not as lacking a value. It also lets the final else below stand for --difficulty.
    if (flag != "--matches" && flag != "--seed" && flag != "--rules" && flag != "--seats" &&
        flag != "--difficulty") {
      throw std::invalid_argument("unknown option \"" + flag + "\"");
    }
    if (i + 1 >= arguments.size()) throw std::invalid_argument(flag + " needs a value");
    // The next word is taken whatever it looks like: "--seed --help" tries to read "--help" as the
    // number and throws.
    const std::string& value = arguments[++i];
    if (flag == "--matches") {
      // The upper bound keeps the cast to int lossless.
      options.matches = static_cast<int>(number(flag, value, 1, 1000000));
    } else if (flag == "--seed") {
      options.seed = number(flag, value, 0, UINT64_MAX);
    } else if (flag == "--seats") {
      options.seats = static_cast<int>(number(flag, value, 2, 4));
    } else if (flag == "--rules") {
      const auto rules = rulesetFromName(value);
      if (!rules)
        throw std::invalid_argument("--rules is varnesian or classic, not \"" + value + "\"");
      options.rules = *rules;
    } else {
      const auto level = difficultyFromName(value);
      if (!level) {
        throw std::invalid_argument("--difficulty is easy, medium or hard, not \"" + value + "\"");
      }
      options.difficulty = *level;
    }
  }
  return options;
}

std::string SimOptions::usage() {
  return "Usage: ludo-sim [options]\n"
         "Plays complete Ludo matches between computer seats and prints how they went.\n"
         "\n"
         "  --matches N          matches to play (default 5)\n"
         "  --seed S             seed for dice and choices; the same seed replays the same\n"
         "                       matches (default: a fresh seed, printed at the start)\n"
         "  --rules NAME         varnesian (\"Normal game\": banked sixes, blocks cost sixes)\n"
         "                       or classic (\"Safe zones\": one die a move, safe cells)\n"
         "                       (default varnesian)\n"
         "  --seats N            2, 3 or 4 seats in play (default 4)\n"
         "  --difficulty LEVEL   easy, medium or hard computer play (default medium)\n"
         "  --help               show this help\n";
}

}  // namespace ludo
