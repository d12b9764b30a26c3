/*
 * Turns the command line of render-state into a RenderOptions, one flag at a time. The parser
 * walks the arguments once, lets each flag pull its own value, and stops at the first problem with
 * a message for the user. An empty string means success. Fields whose flags are absent keep the
 * defaults from the struct, while a failed parse can leave earlier flags already stored.
 */
#include "render_options.h"

namespace ludo {

namespace {

// Succeeds only with exactly count integers. "3,,5,6" splits into four parts, but the empty one
// fails toInt, so the whole list is rejected.
std::optional<std::vector<int>> integers(const QString& text, int count) {
  const QStringList parts = text.split(',');
  if (parts.size() != count) return std::nullopt;
  std::vector<int> values;
  for (const QString& part : parts) {
    bool ok = false;
    values.push_back(part.toInt(&ok));
    if (!ok) return std::nullopt;
  }
  return values;
}

}  // namespace

QString RenderOptions::usage() {
  return QStringLiteral(
      "usage: render-state --state FILE.json --out FILE.png [--size PX] [--margin PX] [--dpr "
      "RATIO]\n"
      "  [--quarter-turns 0..3] [--skin pearl|aurora] [--accepts] [--selection-ms MS]\n"
      "  [--hop SEAT,TOKEN,FROM,TO] [--hop-ms MS] [--celebration SEAT,OVER] [--celebration-ms MS]\n"
      "  [--reduce-motion] [--die VALUE] [--roll-ms MS] [--assets DIR]\n");
}

QString RenderOptions::parse(const QStringList& arguments, RenderOptions* o) {
  // Starts at 1 because the first argument is the program name.
  for (int i = 1; i < arguments.size(); ++i) {
    const QString flag = arguments[i];
    // Advances the loop's own i through the reference capture, so a value is not read again as a
    // flag: with a flag at 1, its value is taken from 2 and the loop resumes at 3.
    auto next = [&]() -> std::optional<QString> {
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    // ok stays false when no value follows, so a missing value and a malformed one fail alike.
    auto number = [&](double* out) {
      const auto text = next();
      bool ok = false;
      if (text) *out = text->toDouble(&ok);
      return ok;
    };
    auto whole = [&](int* out) {
      const auto text = next();
      bool ok = false;
      if (text) *out = text->toInt(&ok);
      return ok;
    };
    if (flag == "--state" || flag == "--out" || flag == "--assets" || flag == "--skin") {
      const auto text = next();
      if (!text) return flag + " needs a value";
      (flag == "--state"    ? o->statePath
       : flag == "--out"    ? o->outPath
       : flag == "--assets" ? o->assetDir
                            : o->skin) = *text;
    } else if (flag == "--size" || flag == "--dpr") {
      double value = 0;
      if (!number(&value) || value <= 0) return flag + " needs a positive number";
      (flag == "--size" ? o->size : o->dpr) = value;
    } else if (flag == "--margin") {
      if (!number(&o->margin) || o->margin < 0) return "--margin needs a number, 0 or more";
    } else if (flag == "--quarter-turns" || flag == "--die") {
      // Held locally until the range checks pass, so a rejected number never reaches the options.
      int value = 0;
      if (!whole(&value)) return flag + " needs a whole number";
      if (flag == "--die" && (value < 1 || value > 6)) return "--die needs 1..6";
      if (flag == "--quarter-turns" && (value < 0 || value > 3))
        return "--quarter-turns needs 0..3";
      (flag == "--die" ? o->die : o->quarterTurns) = value;
    } else if (flag == "--selection-ms" || flag == "--hop-ms" || flag == "--celebration-ms" ||
               flag == "--roll-ms") {
      int value = 0;
      if (!whole(&value) || value < 0) return flag + " needs milliseconds";
      if (flag == "--selection-ms") o->selectionMs = value;
      if (flag == "--hop-ms") o->hopMs = value;
      if (flag == "--celebration-ms") o->celebrationMs = value;
      if (flag == "--roll-ms") o->rollMs = value;
    } else if (flag == "--hop") {
      const auto text = next();
      const auto values = text ? integers(*text, 4) : std::nullopt;
      if (!values) return "--hop needs SEAT,TOKEN,FROM,TO";
      o->hop = TokenHop{(*values)[0], (*values)[1], (*values)[2], (*values)[3]};
    } else if (flag == "--celebration") {
      const auto text = next();
      const auto values = text ? integers(*text, 2) : std::nullopt;
      if (!values) return "--celebration needs SEAT,OVER";
      // Any nonzero OVER counts as true: "2,1" gives seat 2 with over set.
      o->celebration = CelebrationEvent{(*values)[0], (*values)[1] != 0};
    } else if (flag == "--accepts") {
      o->acceptsTokens = true;
    } else if (flag == "--reduce-motion") {
      o->reduceMotion = true;
    } else {
      return "unknown flag " + flag;
    }
  }
  // Checked after the loop so that flags may come in any order. An empty path counts as missing.
  if (o->statePath.isEmpty() || o->outPath.isEmpty()) return "--state and --out are required";
  return {};
}

}  // namespace ludo
