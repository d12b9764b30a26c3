#pragma once

#include <engine/engine_api.h>

class QQuickView;

namespace ludo::qtengine {

// The engine's view itself, for Linux hosts that show it as their top-level window; null
// when the controller has no view.
LUDO_ENGINE_EXPORT QQuickView* view(LudoEngineViewControllerRef controller);

// Sends a message on a plug-in channel as the app would; false when no handler listens.
// The handler's answer lands in `reply`.
LUDO_ENGINE_EXPORT bool sendPlatformMessage(
    LudoEngineRef engine, const char* channel, const uint8_t* message, size_t size,
    void (*reply)(void* userData, const uint8_t* data, size_t size), void* userData);

}  // namespace ludo::qtengine
