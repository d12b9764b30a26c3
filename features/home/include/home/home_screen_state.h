#pragma once

#include "session/ludo_app.h"

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QVariant>

#include <memory>

namespace ludo {

class LocalStore;
class MatchController;
class Navigator;

// The home page's state: restores the saved match when it is created, then lets the player
// set up a new match or continue the last one, and leads to the other pages and sheets.
//
// The setup page is pushed with `app` (the LudoApp), `computer` and `playerName`; the game
// screen with `scope` (the provider scope holding the match controller) and `adService`.
class HomeScreenState : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(ludo::LudoApp* app READ app WRITE setApp NOTIFY appChanged)
  // The home page itself: where the pages are pushed from and the messages shown.
  Q_PROPERTY(QQuickItem* page READ page WRITE setPage NOTIFY pageChanged)
  Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
  Q_PROPERTY(bool opening READ opening NOTIFY openingChanged)
  Q_PROPERTY(QString name READ name NOTIFY nameChanged)
  Q_PROPERTY(bool hasMatch READ hasMatch NOTIFY matchChanged)
  // "View Last Result" for a finished match, else "Continue Last Game".
  Q_PROPERTY(QString continueLabel READ continueLabel NOTIFY matchChanged)
  // What the setup and game pages are built from (a Component or a QML file's URL).
  Q_PROPERTY(QVariant setupPage READ setupPage WRITE setSetupPage NOTIFY pagesChanged)
  Q_PROPERTY(QVariant gamePage READ gamePage WRITE setGamePage NOTIFY pagesChanged)

 public:
  static constexpr double kCompactBelow = 470;
  static constexpr const char* kGuest = "Guest";

  explicit HomeScreenState(QObject* parent = nullptr);
  ~HomeScreenState() override;

  LudoApp* app() const { return _app; }
  void setApp(LudoApp* app);
  QQuickItem* page() const { return _page; }
  void setPage(QQuickItem* page);
  bool ready() const { return _ready; }
  bool opening() const { return _opening; }
  // The preference "profile.name", or "Guest"; read afresh on every call.
  QString name() const;
  bool hasMatch() const;
  QString continueLabel() const;
  QVariant setupPage() const { return _setupPage; }
  void setSetupPage(const QVariant& page);
  QVariant gamePage() const { return _gamePage; }
  void setGamePage(const QVariant& page);

  // The middle area is compact when its height is below 470.
  Q_INVOKABLE static bool compact(double middleHeight) { return middleHeight < kCompactBelow; }

  // Opens the game screen once at a time; completes when it has closed.
  QCoro::Task<> openGame();
  // The setup page, and on its result true the game screen.
  QCoro::Task<> setup(bool computer = true);
  // The quick settings dialog, with "Profile & more" leading to the profile sheet.
  QCoro::Task<> _quickSettings();
  // The entry points to the pages and sheets of the profile, customizing, the rules, the
  // records and the registration (home_entries.cpp).
  QCoro::Task<> _settings();
  QCoro::Task<> _cosmetics();
  QCoro::Task<> _rules();
  QCoro::Task<> _records();
  QCoro::Task<> _register();

  // What the page's controls run; each starts the operation and returns.
  Q_INVOKABLE void continueGame();
  Q_INVOKABLE void chooseMode(bool computer);
  Q_INVOKABLE void openQuickSettings();
  Q_INVOKABLE void openProfile();
  Q_INVOKABLE void openRules();
  Q_INVOKABLE void openRecords();
  Q_INVOKABLE void openCustomize();
  Q_INVOKABLE void openRegister();
  // Draw again from the store (after a page or sheet that may have changed the name).
  Q_INVOKABLE void refresh();

  void classBegin() override {}
  void componentComplete() override;

  // The home page is still on the page stack.
  bool shown() const;
  MatchController* controller() const { return _controller.get(); }

 signals:
  void appChanged();
  void pageChanged();
  void readyChanged();
  void openingChanged();
  void nameChanged();
  void matchChanged();
  void pagesChanged();

 private:
  QCoro::Task<> restoreAtCreation();
  void setReady();
  void setOpening(bool opening);
  void follow(std::shared_ptr<MatchController> controller);
  Navigator* navigator() const;
  LocalStore* store() const;
  QString startupError() const;
  // Runs an operation started by a control; an error it ends with is shown on the snack bar.
  void launch(QCoro::Task<> task);
  QCoro::Task<> report(QCoro::Task<> task);

  QPointer<LudoApp> _app;
  QPointer<QQuickItem> _page;
  std::shared_ptr<MatchController> _controller;
  QVariant _setupPage;
  QVariant _gamePage;
  bool _ready = false;
  bool _opening = false;
  bool _settingUp = false;
  bool _complete = false;
};

}  // namespace ludo
