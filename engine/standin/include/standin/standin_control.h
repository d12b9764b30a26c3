/* What the host's tests ask of the stand-in engine: the record of what the
 * host gave it, and a few switches. Not part of the engine interface. */
#ifndef LUDO_STANDIN_STANDIN_CONTROL_H_
#define LUDO_STANDIN_STANDIN_CONTROL_H_

#include <engine/engine_api.h>

#if defined(__cplusplus)
extern "C" {
#endif

/* Every event so far, one line each, in the order they happened. */
LUDO_ENGINE_EXPORT const char* LudoStandinLog(void);

/* Forgets the events and the consumed message. */
LUDO_ENGINE_EXPORT void LudoStandinReset(void);

/* From now on the engine consumes this top-level message and answers result. */
LUDO_ENGINE_EXPORT void LudoStandinConsumeMessage(uint32_t message, intptr_t result);

/* Sends a message on a plug-in channel; the reply (zero-terminated, cut to
 * capacity) lands in reply. False when no plug-in answers the channel during
 * the call. */
LUDO_ENGINE_EXPORT bool LudoStandinSendMessage(const char* channel, const char* message,
                                               char* reply, size_t capacity);

/* Sends a message on a plug-in channel of engine as the app would; the answer
 * reaches reply on the engine's thread, however late. False when no plug-in
 * answers the channel. */
LUDO_ENGINE_EXPORT bool LudoStandinSendPlatformMessage(
    LudoEngineRef engine, const char* channel, const uint8_t* message, size_t size,
    void (*reply)(void* userData, const uint8_t* data, size_t size), void* userData);

#if defined(__cplusplus)
}
#endif

#endif /* LUDO_STANDIN_STANDIN_CONTROL_H_ */
