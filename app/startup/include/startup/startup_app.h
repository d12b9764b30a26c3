#pragma once

#include "platform/provider_container.h"
#include "session/ludo_app.h"
#include "startup/startup_app_state.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <memory>

namespace ludo {

// The root of the app: runs the start-up sequence behind the splash and then hands the whole
// view over to the LudoApp it produced, or keeps the splash with the storage message.
class StartupApp : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Created by the entry point")
  Q_PROPERTY(bool ready READ ready NOTIFY changed)
  Q_PROPERTY(QString message READ message NOTIFY changed)
  Q_PROPERTY(ludo::LudoApp* app READ app NOTIFY changed)

 public:
  static constexpr const char* kStorageError =
      "Unable to open local storage. Please restart the game.";
  static constexpr const char* kAlreadyRunning =
      "Ludo Quenzy is already running in another window. Please close this one.";

  explicit StartupApp(StartupEnvironment environment, QObject* parent = nullptr);
  ~StartupApp() override;

  // The root's first build: creates the state and starts the sequence; later calls do nothing.
  void build();

  bool ready() const { return _app != nullptr; }
  // Empty while start-up runs or once it succeeded; after a failure the storage message, or
  // the already-running message when another copy owns the settings folder.
  QString message() const { return _message; }
  LudoApp* app() const { return _app; }
  ProviderContainer* scope() const { return _scope.get(); }

 signals:
  void changed();

 private:
  QCoro::Task<> run();

  StartupEnvironment _environment;
  std::unique_ptr<detail::StartupAppState> _state;
  std::unique_ptr<ProviderContainer> _scope;
  LudoApp* _app = nullptr;
  QString _message;
};

}  // namespace ludo
