#pragma once

#include "game/published_match.h"
#include "game_screen/bank_dice_model.h"
#include "game_screen/board_layout.h"
#include "ludo_core/match_state.h"
#include "ludo_core/move.h"
#include "navigation/app_lifecycle.h"
#include "rendering/quick_types.h"
#include "theme/motion.h"

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace ludo {

class AdService;
class MatchController;
class PreferenceStore;
class ProviderContainer;

// The game screen's state: what the page draws, worked out afresh from the match controller
// at every publication, and what its buttons, dice, tokens and sheets do.
//
// The page (GameScreen.qml) creates it with `page` (the page item), `scope` (the provider
// container that holds the match controller and the store) and `adService`. Once complete it
// observes the app's lifecycle, tells the ad service that gameplay started and resumes the
// match after the page's first frame; its destruction tells the ad service that gameplay
// stopped.
class GameScreenState : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* page READ page WRITE setPage NOTIFY wiringChanged)
  Q_PROPERTY(QObject* scope READ scopeObject WRITE setScopeObject NOTIFY wiringChanged)
  Q_PROPERTY(QObject* adService READ adServiceObject WRITE setAdServiceObject NOTIFY wiringChanged)

  Q_PROPERTY(bool exitAllowed READ exitAllowed NOTIFY changed)
  Q_PROPERTY(bool leaving READ leaving NOTIFY changed)
  Q_PROPERTY(bool resuming READ resuming NOTIFY changed)

  Q_PROPERTY(bool hasState READ hasState NOTIFY changed)
  Q_PROPERTY(ludo::MatchStatePtr drawnState READ drawnState NOTIFY changed)
  Q_PROPERTY(ludo::TokenHopPtr hop READ hop NOTIFY changed)
  Q_PROPERTY(ludo::CelebrationEventPtr celebration READ celebration NOTIFY changed)
  Q_PROPERTY(QList<int> movableTokens READ movableTokens NOTIFY changed)
  Q_PROPERTY(bool humanToMove READ humanToMove NOTIFY changed)
  Q_PROPERTY(bool rollEnabled READ rollEnabled NOTIFY changed)
  Q_PROPERTY(bool tokensEnabled READ tokensEnabled NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(QString skin READ skin NOTIFY changed)
  Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY changed)
  Q_PROPERTY(int quarterTurns READ quarterTurns NOTIFY changed)

  Q_PROPERTY(QVariantList corners READ corners NOTIFY changed)
  Q_PROPERTY(QList<bool> cornerPresent READ cornerPresent NOTIFY changed)
  Q_PROPERTY(ludo::BankDiceModel* bankDice READ bankDice CONSTANT)
  Q_PROPERTY(int bankedDice READ bankedDice NOTIFY changed)
  Q_PROPERTY(bool bankTapEnabled READ bankTapEnabled NOTIFY changed)
  Q_PROPERTY(int bankGrowMs READ bankGrowMs NOTIFY changed)

  Q_PROPERTY(QString error READ error NOTIFY changed)
  Q_PROPERTY(bool offlineOffered READ offlineOffered NOTIFY changed)
  Q_PROPERTY(bool barEnabled READ barEnabled NOTIFY changed)
  Q_PROPERTY(QString modeLabel READ modeLabel NOTIFY changed)
  Q_PROPERTY(QString rulesLabel READ rulesLabel NOTIFY changed)

  Q_PROPERTY(Status status READ status NOTIFY changed)
  Q_PROPERTY(QString resumeLabel READ resumeLabel NOTIFY changed)
  Q_PROPERTY(bool resumeEnabled READ resumeEnabled NOTIFY changed)
  Q_PROPERTY(QString winnerTitle READ winnerTitle NOTIFY changed)
  Q_PROPERTY(QString rankingLine READ rankingLine NOTIFY changed)
  Q_PROPERTY(QString playAgainLabel READ playAgainLabel NOTIFY changed)
  Q_PROPERTY(bool playAgainEnabled READ playAgainEnabled NOTIFY changed)
  Q_PROPERTY(bool homeEnabled READ homeEnabled NOTIFY changed)

 public:
  // What the flows ask of the world around the page. Empty members take the page's own:
  // the page stack (Navigator), showModal over the page and the quick settings dialog.
  struct Hooks {
    std::function<bool()> isShown;
    std::function<void()> closePage;
    std::function<QCoro::Task<QVariant>(QUrl source, QVariantMap properties)> openModal;
    std::function<QCoro::Task<>()> showSettings;
    std::function<std::optional<AppLifecycleState>()> lifecycle;
  };

  // What lies over the board: nothing, the paused panel or the finished panel.
  enum class Status { None, Paused, Finished };
  Q_ENUM(Status)

  static QUrl leaveDialogSource();
  static QUrl moveSheetSource();
  static QUrl tokenSheetSource();

  explicit GameScreenState(QObject* parent = nullptr);
  ~GameScreenState() override;

  QQuickItem* page() const { return _page; }
  void setPage(QQuickItem* page);
  QObject* scopeObject() const;
  void setScopeObject(QObject* scope);
  QObject* adServiceObject() const;
  void setAdServiceObject(QObject* adService);
  void setScope(ProviderContainer* scope);
  void setAdService(AdService* adService);
  void setHooks(Hooks hooks) { _hooks = std::move(hooks); }

  // Creation: observe the lifecycle, start gameplay, resume after the first frame. The QML
  // engine calls it through componentComplete; tests without a page call it themselves.
  void create();
  void classBegin() override {}
  void componentComplete() override { create(); }

  bool exitAllowed() const { return _exitAllowed; }
  bool leaving() const { return _leaving; }
  bool resuming() const { return _resuming; }

  bool hasState() const { return _drawn != nullptr; }
  MatchStatePtr drawnState() const { return _drawn; }
  TokenHopPtr hop() const;
  CelebrationEventPtr celebration() const;
  // The moves legal in the drawn state, as the controller published them with it.
  const std::vector<Move>& legalMoves() const;
  // Each token of legalMoves() once, in the order of its first move: what the board may ring.
  QList<int> movableTokens() const { return _movable; }
  bool humanToMove() const;
  bool rollEnabled() const;
  bool tokensEnabled() const;
  bool busy() const;
  QString skin() const { return _skin; }
  bool reduceMotion() const { return _reduceMotion; }
  int quarterTurns() const;

  QVariantList corners() const;
  QList<bool> cornerPresent() const;
  BankDiceModel* bankDice() { return &_bank; }
  int bankedDice() const { return _drawn ? static_cast<int>(_drawn->bank().size()) : 0; }
  bool bankTapEnabled() const { return tokensEnabled() && !legalMoves().empty(); }
  // Reduced motion shows the banked die at full size at once.
  int bankGrowMs() const { return _reduceMotion ? 0 : Motion::scaled(Motion::kBankGrowMs); }

  QString error() const;
  bool offlineOffered() const;
  bool barEnabled() const { return !busy(); }
  QString modeLabel() const;
  QString rulesLabel() const;

  Status status() const;
  QString resumeLabel() const;
  bool resumeEnabled() const;
  QString winnerTitle() const;
  QString rankingLine() const;
  QString playAgainLabel() const;
  bool playAgainEnabled() const;
  bool homeEnabled() const;

  // The layout of the board area of the given size with `bankedDice` waiting and the seats of
  // `cornerPresent`. Everything it depends on is an argument, so a binding that calls it is
  // re-evaluated whenever one of them changes.
  Q_INVOKABLE ludo::BoardLayout layoutFor(double width, double height, int bankedDice,
                                          const QList<bool>& cornerPresent) const;

  // The die is built afresh whenever it moves to another seat's panel: the page reports each
  // new die. The die of a human seat takes the keyboard focus back when the last die held it
  // as it went and no other control has taken the focus since.
  Q_INVOKABLE void dieShown(QQuickItem* die, bool human);

  // The flows. Each completes when its waits are over.
  QCoro::Task<> resumeGame();
  QCoro::Task<> leave();
  QCoro::Task<> settings();
  QCoro::Task<> selectToken(int token);
  QCoro::Task<> chooseToken(std::vector<Move> moves);
  QCoro::Task<> continueOffline();
  void didChangeAppLifecycleState(AppLifecycleState state);
  // A back request: refused and turned into leave while the page may not close.
  bool handleBack();

  // What the page's controls call; each runs its flow without waiting for it.
  Q_INVOKABLE void tapDie();
  Q_INVOKABLE void tapToken(int token);
  Q_INVOKABLE void tapBank();
  Q_INVOKABLE void pressBack();
  Q_INVOKABLE void pressSettings();
  Q_INVOKABLE void pressResume();
  Q_INVOKABLE void pressPlayAgain();
  Q_INVOKABLE void pressHome();
  Q_INVOKABLE void pressContinueOffline();

  // Works the drawn values out again from the controller and the preferences.
  void refresh();

 signals:
  void wiringChanged();
  void changed();

 private:
  std::shared_ptr<MatchController> controller() const;
  PreferenceStore* prefs() const;
  bool isShown() const;
  void closePage();
  QCoro::Task<QVariant> openModal(QUrl source, QVariantMap properties);
  QCoro::Task<> showSettings();
  std::optional<AppLifecycleState> lifecycleState() const;
  void armFirstFrame();
  void firstFrame();
  void claimBackRequests();
  void watchFocus();
  void focusMoved();

  QPointer<QQuickItem> _page;
  QPointer<ProviderContainer> _scope;
  QPointer<AdService> _adService;
  Hooks _hooks;
  bool _created = false;
  bool _firstFrameSeen = false;
  QMetaObject::Connection _controllerLink;
  QMetaObject::Connection _frameLink;
  QMetaObject::Connection _pageWindowLink;
  QMetaObject::Connection _focusLink;
  QPointer<QQuickItem> _die;
  bool _dieKeepsFocus = false;

  bool _exitAllowed = false;
  bool _leaving = false;
  bool _resuming = false;

  // The controller's drawn publication, and its state and movable tokens for the many readers.
  PublishedMatchPtr _published;
  MatchStatePtr _drawn;
  QList<int> _movable;
  QString _skin = QStringLiteral("pearl");
  bool _reduceMotion = false;
  BankDiceModel _bank;
};

}  // namespace ludo
