#pragma once

#include <QUrl>
#include <QVariantMap>

namespace ludo {

class AdService;
class ProviderContainer;

// The page on which the current match is played, for Navigator::push:
//   navigator.push(GameScreen::source(), GameScreen::properties(scope, adService))
// `scope` holds the match controller and the store; the page closes itself without a result
// when the player leaves.
struct GameScreen {
  static QUrl source();
  static QVariantMap properties(ProviderContainer* scope, AdService* adService);
};

}  // namespace ludo
