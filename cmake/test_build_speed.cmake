# The test command builds everything twice on what may be a two-core machine,
# and most of that time goes into test code. Optimised builds compile tests
# with -Og (about 40 % less time per file) while the code under test keeps the
# build's own optimisation; the sanitizer build compiles tests with line tables
# only (-g1), all a sanitizer report needs. Applied once, after every folder has
# declared its targets, so no test folder has to remember it.

function(_ludo_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _ludo_targets_below("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(ludo_compile_tests_for_speed)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  _ludo_targets_below("${CMAKE_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$" AND dir MATCHES "/tests(/|$)|/test_support$")
      target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-Og>)
      if(LUDO_SANITIZE)
        target_compile_options(${target} PRIVATE -g1)
      endif()
    endif()
  endforeach()
endfunction()
