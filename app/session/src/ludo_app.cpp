/*
 * Holds the services that start-up hands over, and finds the provider scope through its own
 * `QObject` parent.
 */
#include "session/ludo_app.h"

#include "data/local_store.h"
#include "monetization/ad_service.h"
#include "platform/provider_container.h"

namespace ludo {

LudoApp::LudoApp(std::shared_ptr<LocalStore> store, std::shared_ptr<AdService> adService,
                 QString startupError, QObject* parent)
    : QObject(parent),
      _store(std::move(store)),
      _adService(std::move(adService)),
      _startupError(std::move(startupError)) {}

LudoApp::~LudoApp() = default;

ProviderContainer* LudoApp::scope() const {
  // Null when there is no parent or it is not a `ProviderContainer`.
  return qobject_cast<ProviderContainer*>(parent());
}

}  // namespace ludo
