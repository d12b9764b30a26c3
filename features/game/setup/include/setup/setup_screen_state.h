#pragma once

#include "ludo_core/board.h"
#include "session/ludo_app.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <optional>
#include <vector>

namespace ludo {

// The setup page's state: who plays (against the computer: how many and which colour; locally:
// seat by seat a person, the computer or nobody) and under which rules, and "PLAY", which puts
// the new match in place of any stored one and closes the page with the result true.
class SetupScreenState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ludo::LudoApp* app READ app WRITE setApp NOTIFY appChanged)
  // The setup page itself, which "PLAY" and the back button close.
  Q_PROPERTY(QQuickItem* page READ page WRITE setPage NOTIFY pageChanged)
  Q_PROPERTY(bool computer READ computer WRITE setComputer NOTIFY changed)
  Q_PROPERTY(QString playerName READ playerName WRITE setPlayerName NOTIFY changed)
  Q_PROPERTY(int playerColor READ playerColor NOTIFY changed)
  Q_PROPERTY(int count READ count NOTIFY changed)
  Q_PROPERTY(QVariantList seats READ seatList NOTIFY changed)
  // "varnesian" or "classic".
  Q_PROPERTY(QString ruleset READ rulesetName NOTIFY changed)
  Q_PROPERTY(bool starting READ starting NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString seatsHeading READ seatsHeading NOTIFY changed)
  Q_PROPERTY(QString playLabel READ playLabel NOTIFY changed)
  // By seat: "Human", "Computer" or "Nothing".
  Q_PROPERTY(QStringList seatWords READ seatWords NOTIFY changed)

 public:
  static constexpr const char* kKeepHuman = "Keep at least one human player.";
  static constexpr const char* kKeepTwo = "Keep at least two players.";

  enum class Seat { human, computer, nothing };

  explicit SetupScreenState(QObject* parent = nullptr);

  LudoApp* app() const { return _app; }
  void setApp(LudoApp* app);
  QQuickItem* page() const { return _page; }
  void setPage(QQuickItem* page);
  bool computer() const { return _computer; }
  void setComputer(bool computer);
  QString playerName() const { return _playerName; }
  void setPlayerName(const QString& name);

  int playerColor() const { return _playerColor; }
  // 2 against the computer, 4 locally, until the player picks another number.
  int count() const;
  // The seats that take part; against the computer the player's seat comes first.
  std::vector<int> seats() const;
  QVariantList seatList() const;
  Ruleset ruleset() const { return _ruleset; }
  QString rulesetName() const;
  bool starting() const { return _starting; }
  const std::array<bool, 4>& seatBots() const { return _seatBots; }
  const std::array<bool, 4>& active() const { return _active; }
  Seat seat(int seat) const;

  QString title() const;
  QString seatsHeading() const;
  QString playLabel() const;
  // "Human", "Computer" or "Nothing".
  QString seatWord(int seat) const;
  QStringList seatWords() const;
  Q_INVOKABLE QString colorName(int seat) const;
  Q_INVOKABLE QColor seatColor(int seat) const;

  // The count tile `players` was tapped.
  Q_INVOKABLE void changeCount(int players);
  // Local play: the tile of `seat` moves it along Human, Computer, Nothing.
  Q_INVOKABLE void cycleSeat(int seat);
  // Against the computer: the player takes `seat`.
  Q_INVOKABLE void chooseColor(int seat);
  Q_INVOKABLE void chooseRuleset(const QString& name);
  // Closes the page without a result.
  Q_INVOKABLE void back();
  // "PLAY": starts `play` and returns.
  Q_INVOKABLE void startPlay();
  QCoro::Task<> play();

  // The setup page is still on the page stack.
  bool shown() const;

 signals:
  void appChanged();
  void pageChanged();
  void changed();

 private:
  void refuse(const char* message);

  QPointer<LudoApp> _app;
  QPointer<QQuickItem> _page;
  bool _computer = true;
  QString _playerName;
  int _playerColor = 3;
  std::array<bool, 4> _seatBots{false, false, false, false};
  std::array<bool, 4> _active{true, true, true, true};
  Ruleset _ruleset = Ruleset::varnesian;
  // Set on first use, by the mode.
  mutable std::optional<int> _count;
  bool _starting = false;
};

}  // namespace ludo
