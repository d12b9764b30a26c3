# What the Windows program's build needs before the game's own folders: the Qt
# cross-build's check, and nlohmann/json, which is header-only, so the Linux
# package's headers serve through a folder that holds nothing else (the whole
# of /usr/include must not reach the cross-compiler).
if(NOT LUDO_QT_WINDOWS_PREFIX OR NOT EXISTS "${LUDO_QT_WINDOWS_PREFIX}/lib/cmake/Qt6Quick"
   OR NOT EXISTS "${LUDO_QT_WINDOWS_PREFIX}/lib/cmake/QCoro6")
  message(FATAL_ERROR "No Qt for Windows in '${LUDO_QT_WINDOWS_PREFIX}': "
                      "build it with scripts/build-qt-windows.sh, or name another "
                      "build of it with -DLUDO_QT_WINDOWS_PREFIX")
endif()

set(_ludo_json ${CMAKE_BINARY_DIR}/nlohmann_json)
file(MAKE_DIRECTORY ${_ludo_json}/include)
if(NOT EXISTS ${_ludo_json}/include/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${_ludo_json}/include/nlohmann SYMBOLIC)
endif()
file(WRITE ${_ludo_json}/nlohmann_jsonConfig.cmake
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
  "    INTERFACE_INCLUDE_DIRECTORIES ${_ludo_json}/include)\n"
  "endif()\n")
# The version macros sit in json.hpp in older releases, in abi_macros.hpp since 3.11.
set(_ludo_json_version_lines "")
foreach(header json.hpp detail/abi_macros.hpp)
  if(EXISTS /usr/include/nlohmann/${header})
    file(STRINGS /usr/include/nlohmann/${header} _ludo_lines
         REGEX "#define NLOHMANN_JSON_VERSION_(MAJOR|MINOR|PATCH) [0-9]+")
    list(APPEND _ludo_json_version_lines ${_ludo_lines})
  endif()
endforeach()
set(_ludo_json_version "")
foreach(line IN LISTS _ludo_json_version_lines)
  string(REGEX REPLACE ".*VERSION_[A-Z]+ ([0-9]+).*" "\\1" part "${line}")
  list(APPEND _ludo_json_version ${part})
endforeach()
list(JOIN _ludo_json_version "." _ludo_json_version)
file(WRITE ${_ludo_json}/nlohmann_jsonConfigVersion.cmake
  "set(PACKAGE_VERSION ${_ludo_json_version})\n"
  "if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)\n"
  "  set(PACKAGE_VERSION_COMPATIBLE FALSE)\n"
  "else()\n"
  "  set(PACKAGE_VERSION_COMPATIBLE TRUE)\n"
  "endif()\n")
set(nlohmann_json_DIR ${_ludo_json} CACHE PATH "nlohmann/json for the cross-build" FORCE)
