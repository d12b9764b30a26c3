#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <memory>

namespace ludo {

class AdService;
class LocalStore;
class ProviderContainer;

// The app once start-up has produced its long-lived services; the home screen receives them,
// and every page pushed from there gets it as its `app` property.
class LudoApp : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by start-up")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString startupError READ startupError CONSTANT)

 public:
  LudoApp(std::shared_ptr<LocalStore> store, std::shared_ptr<AdService> adService,
          QString startupError, QObject* parent = nullptr);
  ~LudoApp() override;

  QString title() const { return QStringLiteral("Ludo Quenzy"); }
  const std::shared_ptr<LocalStore>& store() const { return _store; }
  const std::shared_ptr<AdService>& adService() const { return _adService; }
  // The provider scope of the run (the match controller is its matchProvider): the object
  // that start-up made this app a child of.
  ProviderContainer* scope() const;
  // Empty unless account services failed to start.
  QString startupError() const { return _startupError; }

 private:
  std::shared_ptr<LocalStore> _store;
  std::shared_ptr<AdService> _adService;
  QString _startupError;
};

}  // namespace ludo
