/*
 * Turns the stored record of the chosen ruleset into label and value pairs for the page.
 * Construction, a new ruleset and the return to Personal all lead to reload(), which empties the
 * record, starts an asynchronous read and accepts the answer only if no newer read has begun.
 */
#include "records/records_screen_state.h"

#include "data/local_store.h"
#include "theme/duration_label.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>

#include <cmath>
#include <exception>
#include <functional>

namespace ludo {

namespace {

// A record that cannot be read, or has no "stats", is the empty record: the page shows no error.
QCoro::Task<> readRecord(QPointer<RecordsScreenState> page, std::shared_ptr<LocalStore> store,
                         std::string name, int readNumber,
                         std::function<void(RecordsScreenState&, int, PlayerStats)> show) {
  // The parameters are taken by value, so the coroutine keeps its own copies while it is
  // suspended, after reload() has returned.
  PlayerStats stats;
  try {
    QCoro::Task<std::optional<Json>> reading = store->read(name);
    std::optional<Json> document = co_await reading;
    if (document && document->contains("stats"))
      stats = PlayerStats::fromJson((*document)["stats"]);
  } catch (const std::exception&) {
    stats = PlayerStats{};
  }
  // The page may have been destroyed during the read; the QPointer is then null and the result is
  // dropped.
  if (page) show(*page, readNumber, stats);
}

}  // namespace

RecordsScreenState::RecordsScreenState(std::shared_ptr<LocalStore> store, QObject* parent)
    : QObject(parent), _store(std::move(store)) {
  reload();
}

RecordsScreenState::~RecordsScreenState() = default;

void RecordsScreenState::setLeaderboard(bool leaderboard) {
  if (_leaderboard == leaderboard) return;
  _leaderboard = leaderboard;
  emit leaderboardChanged();
  // Coming back to Personal reads the record again.
  if (!_leaderboard) reload();
}

QString RecordsScreenState::ruleset() const {
  return QString::fromUtf8(name(_ruleset).data(), static_cast<qsizetype>(name(_ruleset).size()));
}

// An unknown name changes nothing. While the leaderboard is showing, the read is left to
// setLeaderboard(false).
void RecordsScreenState::setRuleset(const QString& value) {
  const std::optional<Ruleset> chosen = rulesetFromName(value.toStdString());
  if (!chosen || *chosen == _ruleset) return;
  _ruleset = *chosen;
  emit rulesetChanged();
  if (!_leaderboard) reload();
}

void RecordsScreenState::setMetric(const QString& metric) {
  if (_metric == metric) return;
  // Only values listed in metrics() are accepted; any other leaves the choice as it was and emits
  // nothing.
  for (const QVariant& entry : metrics()) {
    if (entry.toMap()["value"].toString() != metric) continue;
    _metric = metric;
    emit metricChanged();
    return;
  }
}

QVariantList RecordsScreenState::rulesets() {
  return {QVariantMap{{"value", "varnesian"}, {"label", "Normal game"}},
          QVariantMap{{"value", "classic"}, {"label", "Safe zones"}}};
}

QVariantList RecordsScreenState::metrics() {
  return {QVariantMap{{"value", "kills"}, {"label", "Most kills"}},
          QVariantMap{{"value", "deaths"}, {"label", "Most deaths"}},
          QVariantMap{{"value", "shortestMs"}, {"label", "Shortest win"}},
          QVariantMap{{"value", "longestMs"}, {"label", "Longest game"}}};
}

QVariantList RecordsScreenState::tiles() const {
  return tilesFor(_stats);
}

// For varnesian this gives "stats.varnesian.medium.1".
std::string RecordsScreenState::documentName(Ruleset ruleset) {
  return "stats." + std::string(name(ruleset)) + ".medium.1";
}

QString RecordsScreenState::winRateLabel(int wins, int games) {
  // Without games there is no rate, and the division below would have a zero divisor.
  if (games == 0) return QStringLiteral("—");
  // std::lround rounds halves away from zero: 1 of 8 is 12.5, shown as 13%.
  const long percent = std::lround(static_cast<double>(wins) / games * 100.0);
  return QString::number(percent) + QLatin1Char('%');
}

QVariantList RecordsScreenState::tilesFor(const PlayerStats& stats) {
  const auto tile = [](const char* label, const QString& value) {
    return QVariantMap{{"label", QString::fromUtf8(label)}, {"value", value}};
  };
  return {tile("Kills", QString::number(stats.kills)),
          tile("Deaths", QString::number(stats.deaths)),
          tile("Wins", QStringLiteral("%1 / %2").arg(stats.wins).arg(stats.games)),
          tile("Win rate", winRateLabel(stats.wins, stats.games)),
          tile("Shortest win", durationLabel(stats.shortestMs)),
          tile("Longest game", durationLabel(stats.longestMs))};
}

void RecordsScreenState::reload() {
  // Each read carries its own number. If read 1 is still under way when read 2 starts, the count
  // is 2 and the late answer of read 1 no longer matches.
  const int readNumber = ++_readCount;
  setStats(PlayerStats{});
  // The task is not awaited, so reload() returns while the read may still be running. The lambda
  // is written inside the member function because it needs the private count and setStats().
  readRecord(this, _store, documentName(_ruleset), readNumber,
             [](RecordsScreenState& page, int number, PlayerStats stats) {
               if (number == page._readCount) page.setStats(stats);
             });
}

void RecordsScreenState::setStats(const PlayerStats& stats) {
  // Clearing a record that is already empty emits nothing, so the tiles are not rebuilt for it.
  if (_stats == stats) return;
  _stats = stats;
  emit tilesChanged();
}

}  // namespace ludo
