/*
 * Names the QML page of the game screen and packs its two dependencies as plain QObject pointers,
 * the form in which the page's properties receive them.
 */
#include "game_screen/game_screen.h"

#include "monetization/ad_service.h"
#include "platform/provider_container.h"

namespace ludo {

QUrl GameScreen::source() {
  return QUrl(QStringLiteral("qrc:/Ludo/GameScreen/qml/GameScreen.qml"));
}

QVariantMap GameScreen::properties(ProviderContainer* scope, AdService* adService) {
  return {{"scope", QVariant::fromValue(static_cast<QObject*>(scope))},
          {"adService", QVariant::fromValue(static_cast<QObject*>(adService))}};
}

}  // namespace ludo
