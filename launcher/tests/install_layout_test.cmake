# Run as a test: cmake --install into PREFIX, then the program, its desktop entry and its
# icons must be where desktop environments look for them.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
  ${BINDIR}/ludo-quenzy
  ${DATADIR}/applications/ludo-quenzy.desktop
  ${DATADIR}/icons/hicolor/scalable/apps/ludo-quenzy.svg
  ${DATADIR}/ludo-quenzy/assets/icons/ludo-quenzy-256.png
  ${DATADIR}/ludo-quenzy/assets/images/logo.png)
# The app library loads the sound player from beside itself.
list(APPEND expected ${LIBDIR}/ludo-quenzy/${SOUND_MODULE})
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/ludo-quenzy.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

file(STRINGS ${PREFIX}/${DATADIR}/applications/ludo-quenzy.desktop entry)
foreach(line "[Desktop Entry]" "Type=Application" "Name=Ludo Quenzy" "Exec=ludo-quenzy"
             "Icon=ludo-quenzy" "StartupWMClass=ludo-quenzy")
  list(FIND entry "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
