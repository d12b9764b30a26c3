# The Windows program with the game: the shared-runtime cross-build of
# mingw-w64-shared.cmake, finding Qt and QCoro in the folder that
# scripts/build-qt-windows.sh fills (LUDO_QT_WINDOWS_PREFIX).
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-shared.cmake)

# Unless given, the folder is the one the script itself builds and checks: asking the script
# keeps one rule for where the cache lives (LUDO_CACHE_DIR, XDG_CACHE_HOME, ~/.cache) and which
# build of Qt it holds.
if(NOT LUDO_QT_WINDOWS_PREFIX)
  execute_process(
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/build-qt-windows.sh --print-prefix
    OUTPUT_VARIABLE LUDO_QT_WINDOWS_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUDO_QT_WINDOWS_PREFIX)
if(LUDO_QT_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${LUDO_QT_WINDOWS_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${LUDO_QT_WINDOWS_PREFIX})
endif()

# Runs what the build makes under Wine, as the host's own build does.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env WINEDEBUG=-all
    "WINEDLLOVERRIDES=winedbg.exe,winemenubuilder.exe,mscoree,mshtml=d"
    /usr/lib/wine/wine64)
