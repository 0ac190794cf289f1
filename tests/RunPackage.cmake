# Builds the Debian package, unpacks it into a folder of its own (as dpkg
# would under /) and plays the unpacked game: its version, a console script
# on the installed scenes, the menu entry and icon. Then takes the installed
# scenes away: the game must say it misses them rather than fall back on the
# sources it was built from.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CPACK} -G DEB -B ${WORK}/out --config ${BUILD}/CPackConfig.cmake
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}")
endif()
file(GLOB debs ${WORK}/out/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb, found: ${debs}")
endif()
execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
foreach(needed libsdl2 libepoxy)
  if(NOT depends MATCHES "${needed}")
    message(FATAL_ERROR "the package does not depend on ${needed}: ${depends}")
  endif()
endforeach()
execute_process(COMMAND dpkg-deb -x ${debs} ${WORK}/root RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed")
endif()
foreach(f usr/bin/sniper usr/share/sniper/scenes/scenes.json usr/share/applications/sniper.desktop
          usr/share/icons/hicolor/256x256/apps/sniper.png usr/share/sniper/fonts/DejaVuSans.ttf
          usr/share/sniper/fonts/fontawesome-webfont.ttf usr/share/sniper/fonts/fonts-dejavu-core.copyright)
  if(NOT EXISTS ${WORK}/root/${f})
    message(FATAL_ERROR "the package lacks /${f}")
  endif()
endforeach()

unset(ENV{SNIPER_DATA})
unset(ENV{SNIPER_PROFILE})
set(sniper ${WORK}/root/usr/bin/sniper)
execute_process(COMMAND ${sniper} --version OUTPUT_VARIABLE version RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT version STREQUAL "sniper ${VERSION}\n")
  message(FATAL_ERROR "installed sniper --version gave ${rc}: ${version}")
endif()
file(WRITE ${WORK}/script.txt "scene\nexpect scene == \"0 MainMenu\"\nload Mission\nframes 4\nscene\nquit\n")
execute_process(COMMAND ${sniper} console --script ${WORK}/script.txt --profile ${WORK}/p.db
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^0 MainMenu\n")
  message(FATAL_ERROR "the installed game's console script failed (${rc}):\n${out}\n${err}")
endif()

file(RENAME ${WORK}/root/usr/share/sniper ${WORK}/root/usr/share/sniper-moved)
execute_process(COMMAND ${sniper} console --script ${WORK}/script.txt --profile ${WORK}/p.db
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0 OR NOT err MATCHES "usr/share/sniper/scenes")
  message(FATAL_ERROR "without its scenes the installed game did not say where it looked (${rc}):\n${out}\n${err}")
endif()
