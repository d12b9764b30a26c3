#pragma once

#include "ludo_core/board.h"
#include "ludo_core/player_stats.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>

namespace ludo {

class LocalStore;

// The records page: the Personal / Leaderboard segment, the ruleset and metric choices and the
// six tiles of the local record. Only the single-human medium records are ever read: those are
// the matches a player plays against the computer.
class RecordsScreenState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the home screen")
  Q_PROPERTY(bool leaderboard READ leaderboard WRITE setLeaderboard NOTIFY leaderboardChanged)
  Q_PROPERTY(QString ruleset READ ruleset WRITE setRuleset NOTIFY rulesetChanged)
  Q_PROPERTY(QString metric READ metric WRITE setMetric NOTIFY metricChanged)
  Q_PROPERTY(QVariantList rulesets READ rulesets CONSTANT)
  Q_PROPERTY(QVariantList metrics READ metrics CONSTANT)
  Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)

 public:
  explicit RecordsScreenState(std::shared_ptr<LocalStore> store, QObject* parent = nullptr);
  ~RecordsScreenState() override;

  bool leaderboard() const { return _leaderboard; }
  void setLeaderboard(bool leaderboard);
  // The ruleset's stored name, "varnesian" or "classic".
  QString ruleset() const;
  void setRuleset(const QString& name);
  QString metric() const { return _metric; }
  void setMetric(const QString& metric);

  // Maps with "value" and "label", in the order of the drop-downs.
  static QVariantList rulesets();
  static QVariantList metrics();
  // Maps with "label" and "value" (the text shown), the six tiles in order.
  QVariantList tiles() const;
  const PlayerStats& stats() const { return _stats; }

  // Reads the record of the chosen ruleset again; the empty record shows until it arrives.
  Q_INVOKABLE void reload();

  static std::string documentName(Ruleset ruleset);
  static QString winRateLabel(int wins, int games);
  static QVariantList tilesFor(const PlayerStats& stats);

 signals:
  void leaderboardChanged();
  void rulesetChanged();
  void metricChanged();
  void tilesChanged();

 private:
  void setStats(const PlayerStats& stats);

  std::shared_ptr<LocalStore> _store;
  bool _leaderboard = false;
  Ruleset _ruleset = Ruleset::varnesian;
  QString _metric = QStringLiteral("kills");
  PlayerStats _stats;
  // Only the newest read may show: a slow read of another ruleset is dropped.
  int _readCount = 0;
};

}  // namespace ludo
