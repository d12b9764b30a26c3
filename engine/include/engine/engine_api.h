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

/* The contract every engine build keeps with its hosts and plug-ins.
 *
 * Threads. The thread that creates a view controller is the engine's thread
 * (the host's UI thread, a COM single-threaded apartment on Windows). Every
 * function below is called on that thread, except LudoEngineRespond,
 * LudoEngineGetApiVersion and LudoEngineGetDpiForMonitor, which any thread may
 * call. The engine calls message handlers, release callbacks and the frame
 * callback on that thread only, from its message loop or from inside one of
 * the calls below, never from a thread of its own.
 *
 * Lifetimes. A controller lives from LudoEngineViewControllerCreate to
 * LudoEngineViewControllerDestroy. Its engine, the engine's registrars and the
 * view's window live exactly as long. The host may re-parent, move and size
 * the view's window, but never destroys it, and destroys the controller
 * before the window it put the view into (whose children go with it). A
 * response handle lives until it is answered or the engine shuts down;
 * answering it later, or twice, is a harmless no-op, so a plug-in thread that
 * answers late cannot crash the program. At shut-down the engine first drops
 * the replies still unanswered (the app never receives them), then releases
 * every handler's user data, so a plug-in may stop its threads in its release
 * callback.
 *
 * Strings. Plug-in names, channel names, project paths and arguments are
 * UTF-8, zero-terminated, and copied by the engine: the caller's buffers may
 * go once the call returns. Relative project paths resolve against the folder
 * of the running program, not the current directory.
 *
 * Errors. Creation reports why it failed through a code and a text; no call
 * throws, and none aborts on a NULL handle (it does nothing, or returns
 * NULL, false or 0).
 *
 * Lifecycle. The app learns from the engine whether its window is in use
 * (resumed), out of sight (hidden) or going away (detached), so that it can
 * stop and keep its work. A host whose top-level window holds the view offers
 * the engine that window's messages (LudoEngineViewControllerHandleTopLevelMessage),
 * and the engine takes the lifecycle from them; see that function.
 *
 * Versions. LUDO_ENGINE_API_VERSION is the version a host or plug-in was
 * built against, LudoEngineGetApiVersion the engine's. An engine accepts every
 * project struct from its first versioned layout on and reads only the fields
 * that structSize covers; a host needs an engine whose version is at least the
 * one it was built against. Version 2 added the project's applicationName and
 * the lifecycle taken from top-level messages. */
#define LUDO_ENGINE_API_VERSION 2

typedef struct LudoEngineViewController* LudoEngineViewControllerRef;
typedef struct LudoEngine* LudoEngineRef;
typedef struct LudoEnginePluginRegistrar* LudoEnginePluginRegistrarRef;
typedef struct LudoEngineResponse* LudoEngineResponseRef;

/* Where the app lies and what its entry point receives. */
typedef struct {
  size_t structSize;              /* sizeof(LudoEngineProject) as the caller was built */
  const char* assetFolder;        /* the app's assets; must exist */
  const char* icuDataFile;        /* Unicode data for the engine; an engine may not need it */
  const char* appLibrary;         /* the app's compiled code; must exist */
  const char* entryPoint;         /* NULL or "" runs the default "main" */
  size_t entryPointArgumentCount; /* number of strings below */
  const char* const* entryPointArguments;
  /* Version 2 on. The application's name, which decides where the app keeps its
   * settings and saved documents, whatever the program's file is called; NULL or
   * "" leaves the engine's own choice (a host of the first layout gives none). */
  const char* applicationName;
} LudoEngineProject;

/* Why creation failed. */
typedef enum {
  LudoEngineErrorNone = 0,
  LudoEngineErrorInvalidArgument = 1,     /* no project, no app library named, size not positive */
  LudoEngineErrorIncompatibleVersion = 2, /* structSize below the first versioned layout */
  LudoEngineErrorAssetFolderMissing = 3,  /* the asset folder is not an existing folder */
  LudoEngineErrorAppLibraryMissing = 4,   /* no file at the app library's path */
  LudoEngineErrorAppLibraryInvalid = 5,   /* it cannot be loaded or lacks its entry point */
  LudoEngineErrorGraphics = 6,            /* the view or its drawing could not be made */
  LudoEngineErrorOutOfMemory = 7
} LudoEngineErrorCode;

typedef struct {
  int code;          /* a LudoEngineErrorCode */
  char message[256]; /* zero-terminated UTF-8 for people: what failed, and which path */
} LudoEngineError;

/* Called once after the next frame has been drawn. */
typedef void (*LudoEngineFrameCallback)(void* userData);

/* Called for each message sent to a plug-in channel. Answer through response,
 * during the call or later, from any thread. */
typedef void (*LudoEngineMessageHandler)(void* userData, const uint8_t* message, size_t messageSize,
                                         LudoEngineResponseRef response);

/* Called once when the engine lets go of a handler's user data. */
typedef void (*LudoEngineReleaseCallback)(void* userData);

/* The engine's LUDO_ENGINE_API_VERSION. */
LUDO_ENGINE_EXPORT uint32_t LudoEngineGetApiVersion(void);

/* Starts the engine and its view at width x height physical pixels. On
 * success every controller has an engine and a view, and *error (when not
 * NULL) holds LudoEngineErrorNone and an empty text; on failure the result is
 * NULL and *error says why. */
LUDO_ENGINE_EXPORT LudoEngineViewControllerRef LudoEngineViewControllerCreate(
    int width, int height, const LudoEngineProject* project, LudoEngineError* error);

/* Destroys the view, drops unanswered replies, releases every handler's user
 * data and shuts the engine down; NULL is ignored. */
LUDO_ENGINE_EXPORT void LudoEngineViewControllerDestroy(LudoEngineViewControllerRef controller);

/* The controller's engine; NULL for a NULL controller. */
LUDO_ENGINE_EXPORT LudoEngineRef
LudoEngineViewControllerGetEngine(LudoEngineViewControllerRef controller);

/* The view's native child window (an HWND on Windows); NULL for a NULL controller. */
LUDO_ENGINE_EXPORT void* LudoEngineViewControllerGetViewWindow(
    LudoEngineViewControllerRef controller);

/* Offers a top-level window message; true when consumed, its result then in *result.
 * Messages are Windows' own (an HWND, a message number and its two parameters).
 * From them the engine takes the app's lifecycle, and consumes none of these:
 *   WM_CLOSE                              detached, reported before this call returns,
 *                                         so the app has stopped and kept its work
 *                                         before the host destroys the window;
 *   WM_ENDSESSION with a true wparam      detached, likewise: the session is ending and
 *                                         the process may end as soon as it is answered;
 *   WM_SIZE with SIZE_MINIMIZED           hidden;
 *   WM_SIZE with SIZE_RESTORED or
 *   SIZE_MAXIMIZED after a minimise       resumed.
 * A state is reported once, when it changes; nothing follows detached. */
LUDO_ENGINE_EXPORT bool LudoEngineViewControllerHandleTopLevelMessage(
    LudoEngineViewControllerRef controller, void* window, uint32_t message, uintptr_t wparam,
    intptr_t lparam, intptr_t* result);

/* Forces the view to draw again, so that a frame follows. */
LUDO_ENGINE_EXPORT void LudoEngineViewControllerForceRedraw(LudoEngineViewControllerRef controller);

/* Makes the engine read the system's installed fonts again. */
LUDO_ENGINE_EXPORT void LudoEngineReloadSystemFonts(LudoEngineRef engine);

/* Sets a one-shot callback run on the engine's thread after the next drawn
 * frame, replacing one not yet run. */
LUDO_ENGINE_EXPORT void LudoEngineSetNextFrameCallback(LudoEngineRef engine,
                                                       LudoEngineFrameCallback callback,
                                                       void* userData);

/* The registrar a plug-in registers itself with, looked up by the plug-in's
 * name; the same name gives the same registrar. NULL for an empty name. */
LUDO_ENGINE_EXPORT LudoEnginePluginRegistrarRef
LudoEngineGetPluginRegistrar(LudoEngineRef engine, const char* pluginName);

/* Routes the messages of a named channel to handler; NULL removes it. The
 * user data of a handler replaced or removed, and of every handler at
 * shut-down, goes to release (when not NULL) on the engine's thread. False
 * when refused (an empty channel name): the engine then keeps nothing and
 * releases nothing. */
LUDO_ENGINE_EXPORT bool LudoEnginePluginRegistrarSetMessageHandler(
    LudoEnginePluginRegistrarRef registrar, const char* channel, LudoEngineMessageHandler handler,
    void* userData, LudoEngineReleaseCallback release);

/* Answers one channel message with a copy of data, on any thread. The app
 * receives the answer on the engine's thread: at once when answered there,
 * else from the engine's message loop. Only the first answer counts. */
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
