# Cross-builds the Windows host with mingw-w64 (the posix thread model, which
# has std::thread and std::mutex) and runs what it builds under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-shared.cmake)

# Everything static: Wine has no mingw runtime DLLs, and a program that
# imports one exits at once with code 53.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

# Overrides keep a crash from starting the debugger (which would hang the
# run) and skip the .NET and HTML engines Wine would otherwise offer to fetch.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env WINEDEBUG=-all
    "WINEDLLOVERRIDES=winedbg.exe,winemenubuilder.exe,mscoree,mshtml=d"
    /usr/lib/wine/wine64)
