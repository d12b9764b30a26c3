# Run by `cmake --install` for the Windows package, once the game's own files are in
# CMAKE_INSTALL_PREFIX: brings in the DLLs they import, strips every program and DLL (keeping
# the debug information in LUDO_DEBUG_DIR) and zips the folder beside itself.
#   LUDO_PACKAGE_SEARCH   folders holding the DLLs to bring in (Qt's, the mingw runtime's)
#   LUDO_OBJDUMP, LUDO_OBJCOPY, LUDO_STRIP   mingw-w64's binutils
# Install scripts run with CMake's oldest behaviours unless told otherwise.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)
set(_package "${CMAKE_INSTALL_PREFIX}")

# The DLLs a program or DLL imports, by name.
function(_ludo_imports file out)
  execute_process(COMMAND "${LUDO_OBJDUMP}" -p "${file}" OUTPUT_VARIABLE dump
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot read the imports of ${file}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
  list(TRANSFORM lines REPLACE "DLL Name: " "")
  set(${out} ${lines} PARENT_SCOPE)
endfunction()

# Everything Windows loads at start (the program's imports, and theirs) and everything Qt loads
# later (the platform plug-in, the QML plug-ins) imports its DLLs from the program's folder or
# the system: so whatever is imported and found in a search folder goes beside the program.
file(GLOB_RECURSE _queue "${_package}/*.exe" "${_package}/*.dll")
set(_present "")
foreach(file IN LISTS _queue)
  get_filename_component(name "${file}" NAME)
  string(TOLOWER "${name}" name)
  list(APPEND _present "${name}")
endforeach()
while(_queue)
  list(POP_FRONT _queue file)
  _ludo_imports("${file}" imports)
  foreach(import IN LISTS imports)
    string(TOLOWER "${import}" key)
    if(key IN_LIST _present)
      continue()
    endif()
    list(APPEND _present "${key}")
    foreach(folder IN LISTS LUDO_PACKAGE_SEARCH)
      if(EXISTS "${folder}/${import}")
        file(COPY "${folder}/${import}" DESTINATION "${_package}")
        list(APPEND _queue "${_package}/${import}")
        break()
      endif()
    endforeach()
    # Not found: one of Windows' own DLLs.
  endforeach()
endwhile()

# Stripped, every file keeps a link to its debug information by name and checksum.
file(GLOB_RECURSE _binaries RELATIVE "${_package}" "${_package}/*.exe" "${_package}/*.dll")
file(REMOVE_RECURSE "${LUDO_DEBUG_DIR}")
foreach(binary IN LISTS _binaries)
  set(debug "${LUDO_DEBUG_DIR}/${binary}.debug")
  get_filename_component(debug_folder "${debug}" DIRECTORY)
  file(MAKE_DIRECTORY "${debug_folder}")
  execute_process(COMMAND "${LUDO_OBJCOPY}" --only-keep-debug "${_package}/${binary}" "${debug}"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${LUDO_STRIP}" --strip-all "${_package}/${binary}"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${LUDO_OBJCOPY}" "--add-gnu-debuglink=${debug}" "${_package}/${binary}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The zip: the installed folder, named like it, next to it.
get_filename_component(_folder "${_package}" NAME)
get_filename_component(_parent "${_package}" DIRECTORY)
file(REMOVE "${_parent}/${_folder}.zip")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E tar cf "${_folder}.zip" --format=zip "${_folder}"
  WORKING_DIRECTORY "${_parent}" RESULT_VARIABLE _zipped)
if(NOT _zipped EQUAL 0)
  message(FATAL_ERROR "Could not zip ${_package}")
endif()
file(SIZE "${_parent}/${_folder}.zip" _size)
math(EXPR _whole "${_size} / 1048576")
math(EXPR _tenth "${_size} * 10 / 1048576 % 10")
message(STATUS "Packed: ${_parent}/${_folder}.zip (${_whole}.${_tenth} MB)")
cmake_policy(POP)
