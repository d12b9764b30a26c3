/* The UI engine's C interface, as the Windows host and the plug-ins use it.
 * Plain C with opaque handles so that any engine build (the Qt engine, the
 * test stand-in) can sit behind it and no Windows header is needed here. */
#ifndef LUDO_ENGINE_ENGINE_API_H_
#define LUDO_ENGINE_ENGINE_API_H_

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(LUDO_ENGINE_BUILD)
#define LUDO_ENGINE_EXPORT __declspec(dllexport)
#else
#define LUDO_ENGINE_EXPORT __declspec(dllimport)
#endif
#elif defined(LUDO_ENGINE_BUILD)
#define LUDO_ENGINE_EXPORT __attribute__((visibility("default")))
#else
#define LUDO_ENGINE_EXPORT
#endif

#if defined(__cplusplus)
extern "C" {
#endif

typedef struct LudoEngineViewController* LudoEngineViewControllerRef;
typedef struct LudoEngine* LudoEngineRef;
typedef struct LudoEnginePluginRegistrar* LudoEnginePluginRegistrarRef;
typedef struct LudoEngineResponse* LudoEngineResponseRef;

/* Where the app lies and what its entry point receives; every text is UTF-8.
 * The engine copies what it keeps, so the caller's strings may go after the
 * call returns. */
typedef struct {
  const char* assetFolder;        /* the app's assets */
  const char* icuDataFile;        /* Unicode data for the engine */
  const char* appLibrary;         /* the app's compiled code */
  const char* entryPoint;         /* NULL or "" runs the default "main" */
  size_t entryPointArgumentCount; /* number of strings below */
  const char* const* entryPointArguments;
} LudoEngineProject;

/* Called once after the next frame has been drawn. */
typedef void (*LudoEngineFrameCallback)(void* userData);

/* Called for each message sent to a plug-in channel; answer through response. */
typedef void (*LudoEngineMessageHandler)(void* userData, const uint8_t* message, size_t messageSize,
                                         LudoEngineResponseRef response);

/* Starts the engine and its view at width x height physical pixels; NULL when out of memory. */
LUDO_ENGINE_EXPORT LudoEngineViewControllerRef
LudoEngineViewControllerCreate(int width, int height, const LudoEngineProject* project);

/* Destroys the view and shuts the engine down; NULL is ignored. */
LUDO_ENGINE_EXPORT void LudoEngineViewControllerDestroy(LudoEngineViewControllerRef controller);

/* The controller's engine, or NULL when the engine could not be created. */
LUDO_ENGINE_EXPORT LudoEngineRef
LudoEngineViewControllerGetEngine(LudoEngineViewControllerRef controller);

/* The view's native child window (an HWND on Windows), or NULL when there is no view. */
LUDO_ENGINE_EXPORT void* LudoEngineViewControllerGetViewWindow(
    LudoEngineViewControllerRef controller);

/* Offers a top-level window message; true when consumed, its result then in *result. */
LUDO_ENGINE_EXPORT bool LudoEngineViewControllerHandleTopLevelMessage(
    LudoEngineViewControllerRef controller, void* window, uint32_t message, uintptr_t wparam,
    intptr_t lparam, intptr_t* result);

/* Forces the view to draw again, so that a frame follows. */
LUDO_ENGINE_EXPORT void LudoEngineViewControllerForceRedraw(LudoEngineViewControllerRef controller);

/* Makes the engine read the system's installed fonts again. */
LUDO_ENGINE_EXPORT void LudoEngineReloadSystemFonts(LudoEngineRef engine);

/* Sets a one-shot callback run on the window's thread after the next drawn frame. */
LUDO_ENGINE_EXPORT void LudoEngineSetNextFrameCallback(LudoEngineRef engine,
                                                       LudoEngineFrameCallback callback,
                                                       void* userData);

/* The registrar a plug-in registers itself with, looked up by the plug-in's name. */
LUDO_ENGINE_EXPORT LudoEnginePluginRegistrarRef
LudoEngineGetPluginRegistrar(LudoEngineRef engine, const char* pluginName);

/* Routes the messages of a named channel to handler (NULL removes it); false when refused. */
LUDO_ENGINE_EXPORT bool LudoEnginePluginRegistrarSetMessageHandler(
    LudoEnginePluginRegistrarRef registrar, const char* channel, LudoEngineMessageHandler handler,
    void* userData);

/* Answers one channel message; each response is answered exactly once. */
LUDO_ENGINE_EXPORT void LudoEngineRespond(LudoEngineResponseRef response, const uint8_t* data,
                                          size_t size);

/* The DPI of a monitor (an HMONITOR on Windows); 96 when it cannot be read. */
LUDO_ENGINE_EXPORT unsigned int LudoEngineGetDpiForMonitor(void* monitor);

/* Re-syncs the engine's own standard output streams after a console was opened. */
LUDO_ENGINE_EXPORT void LudoEngineResyncOutputStreams(void);

#if defined(__cplusplus)
}
#endif

#endif /* LUDO_ENGINE_ENGINE_API_H_ */
