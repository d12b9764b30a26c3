# The Windows program as a player unpacks it: `cmake --install` fills a folder
# (the install prefix) with what the game loads and nothing else, strips it and
# zips it beside itself.
#
#   LudoQuenzy.exe, ludo_engine.dll, the two plug-in DLLs   the host and its imports
#   Qt6*.dll, QCoro*.dll, the mingw runtime DLLs            what the rest imports, found at install
#   qt.conf                                                 points Qt at data/qt
#   data/app.dll, data/assets/                              the app and its pictures, sounds, fonts
#   data/qt/plugins/platforms/, data/qt/qml/                the platform plug-in and QML modules
#   LICENSES/                                               Qt's, QCoro's, the fonts' and sounds'
#
# The debug information stripped from every program and DLL stays beside the
# build, in build/windows-game/debug/, for reading crash reports.
set_target_properties(ludo_app PROPERTIES PREFIX "" OUTPUT_NAME app)

get_filename_component(_ludo_qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)

# A folder that holds an earlier package is emptied first, so nothing stale is zipped.
install(CODE [[
  if(EXISTS "${CMAKE_INSTALL_PREFIX}/LudoQuenzy.exe")
    file(REMOVE_RECURSE "${CMAKE_INSTALL_PREFIX}")
  endif()
]])

install(TARGETS LudoQuenzy ludo_engine ludo_audio_player_plugin ludo_url_opener_plugin
        RUNTIME DESTINATION . LIBRARY DESTINATION . ARCHIVE DESTINATION lib EXCLUDE_FROM_ALL)
install(TARGETS ludo_app RUNTIME DESTINATION data LIBRARY DESTINATION data
        ARCHIVE DESTINATION lib EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/qt.conf DESTINATION .)

# Of Qt's run-time plug-ins the game needs the Windows platform alone: its pictures are PNG,
# which Qt reads without a plug-in, it opens no secure connection and draws no SVG.
install(FILES ${_ludo_qt_prefix}/plugins/platforms/qwindows.dll
        DESTINATION data/qt/plugins/platforms)

# The QML modules the game's pages import, and those these import in turn: each module's own
# files (its qmldir, plug-in and QML), not the modules nested in its folder.
set(_ludo_qml_modules
  QtQml QtQml/Models QtQml/WorkerScript
  QtQuick QtQuick/Window QtQuick/Templates
  QtQuick/Controls QtQuick/Controls/impl QtQuick/Controls/Basic QtQuick/Controls/Basic/impl)
foreach(module IN LISTS _ludo_qml_modules)
  file(GLOB _ludo_files LIST_DIRECTORIES false "${_ludo_qt_prefix}/qml/${module}/*")
  list(FILTER _ludo_files EXCLUDE REGEX "\\.(qmltypes|a|prl|debug)$")
  if(NOT _ludo_files)
    message(FATAL_ERROR "The Qt for Windows in ${_ludo_qt_prefix} has no QML module ${module}")
  endif()
  install(FILES ${_ludo_files} DESTINATION data/qt/qml/${module})
endforeach()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION data/assets
  PATTERN art EXCLUDE PATTERN "*.sh" EXCLUDE)

# Licences: Qt (LGPL-3.0) with where its sources come from, QCoro (MIT), and the
# fonts' and sounds' own texts.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/THIRD-PARTY.txt DESTINATION LICENSES)
install(DIRECTORY ${_ludo_qt_prefix}/licenses/ DESTINATION LICENSES)
foreach(font display icons roboto)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/fonts/${font}/ DESTINATION LICENSES/fonts/${font}
    FILES_MATCHING PATTERN "*.txt")
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/audio/credits.txt DESTINATION LICENSES/sounds)

# Then the DLLs all of that imports (Qt's, QCoro's, the mingw runtime's), the stripping and
# the zip.
find_program(LUDO_MINGW_OBJDUMP x86_64-w64-mingw32-objdump REQUIRED)
find_program(LUDO_MINGW_OBJCOPY x86_64-w64-mingw32-objcopy REQUIRED)
find_program(LUDO_MINGW_STRIP x86_64-w64-mingw32-strip REQUIRED)
install(CODE "
  set(LUDO_PACKAGE_SEARCH
    \"${_ludo_qt_prefix}/bin\"
    /usr/lib/gcc/x86_64-w64-mingw32/12-posix
    /usr/x86_64-w64-mingw32/lib)
  set(LUDO_OBJDUMP \"${LUDO_MINGW_OBJDUMP}\")
  set(LUDO_OBJCOPY \"${LUDO_MINGW_OBJCOPY}\")
  set(LUDO_STRIP \"${LUDO_MINGW_STRIP}\")
  set(LUDO_DEBUG_DIR \"${CMAKE_BINARY_DIR}/debug\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/windows_package_finish.cmake\")
")
