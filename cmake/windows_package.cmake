# The Windows program as a player unpacks it: `cmake --install` fills a folder
# (the install prefix) and then zips it beside itself.
#
#   LudoQuenzy.exe, ludo_engine.dll, the two plug-in DLLs   the host and its imports
#   Qt6*.dll, QCoro*.dll, the mingw runtime DLLs            what the engine and the app import
#   qt.conf                                                 points Qt at data/qt
#   data/app.dll, data/assets/                              the app and its pictures, sounds, fonts
#   data/qt/plugins/, data/qt/qml/                          the platform plug-in and QML modules
#   LICENSES/                                               Qt's, QCoro's, the fonts' and sounds'
set_target_properties(ludo_app PROPERTIES PREFIX "" OUTPUT_NAME app)

get_filename_component(_ludo_qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
set(_ludo_mingw_runtime
  /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libstdc++-6.dll
  /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libgcc_s_seh-1.dll
  /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)

install(TARGETS LudoQuenzy ludo_engine ludo_audio_player_plugin ludo_url_opener_plugin
        RUNTIME DESTINATION . LIBRARY DESTINATION . ARCHIVE DESTINATION lib EXCLUDE_FROM_ALL)
install(TARGETS ludo_app RUNTIME DESTINATION data LIBRARY DESTINATION data
        ARCHIVE DESTINATION lib EXCLUDE_FROM_ALL)
install(FILES ${_ludo_mingw_runtime} DESTINATION .)
# The Qt and QCoro libraries; tools, tests and designer parts stay out.
install(DIRECTORY ${_ludo_qt_prefix}/bin/ DESTINATION .
  FILES_MATCHING PATTERN "Qt6*.dll" PATTERN "QCoro*.dll"
  PATTERN "Qt6Test.dll" EXCLUDE PATTERN "Qt6QuickTest.dll" EXCLUDE
  PATTERN "Qt6*Designer*.dll" EXCLUDE PATTERN "Qt6QmlLS*.dll" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/qt.conf DESTINATION .)
install(DIRECTORY ${_ludo_qt_prefix}/plugins/ DESTINATION data/qt/plugins
  FILES_MATCHING PATTERN "*.dll" PATTERN "qmltooling" EXCLUDE)
install(DIRECTORY ${_ludo_qt_prefix}/qml/ DESTINATION data/qt/qml
  PATTERN "*.qmltypes" EXCLUDE PATTERN "*.a" EXCLUDE PATTERN "*.prl" EXCLUDE
  PATTERN "QtTest" EXCLUDE)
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

# The zip: the installed folder, named like it, next to it.
install(CODE [[
  get_filename_component(_folder "${CMAKE_INSTALL_PREFIX}" NAME)
  get_filename_component(_parent "${CMAKE_INSTALL_PREFIX}" DIRECTORY)
  file(REMOVE "${_parent}/${_folder}.zip")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E tar cf "${_folder}.zip" --format=zip "${_folder}"
    WORKING_DIRECTORY "${_parent}" RESULT_VARIABLE _zipped)
  if(NOT _zipped EQUAL 0)
    message(FATAL_ERROR "Could not zip ${CMAKE_INSTALL_PREFIX}")
  endif()
  message(STATUS "Packed: ${_parent}/${_folder}.zip")
]])
