# Builds the Debian package, checks it as Debian would (lintian, the manual
# page, the metainfo, the icons, the dependencies), unpacks it into a folder
# of its own (as dpkg would under /) and plays the unpacked game: its
# version, a console script on the installed scenes. Then takes the installed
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
# The scan of linked libraries finds SDL and libepoxy; what they open at run
# time, and the fonts, are named by hand.
execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
execute_process(COMMAND dpkg-deb -f ${debs} Recommends OUTPUT_VARIABLE recommends)
foreach(needed libsdl2 libepoxy libgl1 libegl1 libopengl0 libgles2 fonts-dejavu-core fonts-font-awesome)
  if(NOT depends MATCHES "(^|, )${needed}")
    message(FATAL_ERROR "the package does not depend on ${needed}: ${depends}")
  endif()
endforeach()
if(NOT recommends MATCHES "libgl1-mesa-dri" OR NOT recommends MATCHES "libegl-mesa0")
  message(FATAL_ERROR "the package does not recommend the Mesa drivers: ${recommends}")
endif()
execute_process(COMMAND dpkg-deb -x ${debs} ${WORK}/root RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed")
endif()
set(icons "")
foreach(size 16 32 48 64 128 256)
  list(APPEND icons usr/share/icons/hicolor/${size}x${size}/apps/sniper.png)
endforeach()
foreach(f usr/games/sniper usr/share/games/sniper/scenes/scenes.json usr/share/applications/sniper.desktop
          ${icons} usr/share/icons/hicolor/scalable/apps/sniper.svg usr/share/metainfo/example.sniper.Sniper.metainfo.xml
          usr/share/man/man6/sniper.6.gz usr/share/doc/sniper/copyright usr/share/doc/sniper/changelog.gz)
  if(NOT EXISTS ${WORK}/root/${f})
    message(FATAL_ERROR "the package lacks /${f}")
  endif()
endforeach()
# Each icon is as large as its folder says (a PNG's width and height follow its 16-byte head).
foreach(size 16 32 48 64 128 256)
  file(READ ${WORK}/root/usr/share/icons/hicolor/${size}x${size}/apps/sniper.png head OFFSET 16 LIMIT 8 HEX)
  math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" expected "${expected}")
  string(LENGTH "${expected}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT head STREQUAL "${zeros}${expected}${zeros}${expected}")
    message(FATAL_ERROR "the ${size} px icon is not ${size} x ${size}: ${head}")
  endif()
endforeach()
file(GLOB_RECURSE fonts ${WORK}/root/*.ttf ${WORK}/root/*.otf)
if(fonts)
  message(FATAL_ERROR "the package carries copies of fonts Debian packages: ${fonts}")
endif()
file(READ ${WORK}/root/usr/share/icons/hicolor/scalable/apps/sniper.svg svg)
if(NOT svg MATCHES "^<svg xmlns=\"http://www.w3.org/2000/svg\"" OR NOT svg MATCHES "</svg>\n$")
  message(FATAL_ERROR "the scalable icon is not an SVG:\n${svg}")
endif()

# The scalable icon is the same picture as the painted ones (RMSE 0.013 at
# 64 px when written; a tile without the scope gives 0.22).
find_program(RSVG rsvg-convert)
find_program(COMPARE compare)
if(RSVG AND COMPARE)
  execute_process(COMMAND ${RSVG} -w 64 -h 64 ${WORK}/root/usr/share/icons/hicolor/scalable/apps/sniper.svg
    -o ${WORK}/svg64.png RESULT_VARIABLE rc ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "rsvg-convert cannot draw the scalable icon:\n${out}")
  endif()
  execute_process(COMMAND ${COMPARE} -metric RMSE ${WORK}/root/usr/share/icons/hicolor/64x64/apps/sniper.png
    ${WORK}/svg64.png null: ERROR_VARIABLE rmse)
  if(NOT rmse MATCHES "\\(([0-9.e-]+)\\)" OR CMAKE_MATCH_1 GREATER 0.05)
    message(FATAL_ERROR "the scalable icon differs from the painted one: RMSE ${rmse}")
  endif()
endif()

# The manual page reads without warnings and says what --help says.
find_program(MAN man)
if(MAN)
  set(ENV{MANWIDTH} 400)  # one line a paragraph: nothing hyphenated
  execute_process(COMMAND ${MAN} --warnings -l ${WORK}/root/usr/share/man/man6/sniper.6.gz
    OUTPUT_VARIABLE page ERROR_VARIABLE warnings RESULT_VARIABLE rc)
  string(REGEX REPLACE ".\b" "" page "${page}")  # no overstriking
  string(REGEX REPLACE "[ \n\t]+" " " page "${page}")
  if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man -l sniper.6.gz failed (${rc}):\n${warnings}")
  endif()
  # Every usage line and option of every help is on the page (it is made from them).
  set(said "SNIPER(6)" "sniper - 3D sniper game")
  foreach(command "" console play campaign profile analytics)
    execute_process(COMMAND ${WORK}/root/usr/games/sniper ${command} --help OUTPUT_VARIABLE help)
    string(REGEX MATCHALL "(^|\n)(usage: |       )sniper [^\n]*" usages "${help}")
    foreach(usage IN LISTS usages)
      string(REGEX REPLACE "^\n?(usage: |       )" "" usage "${usage}")
      list(APPEND said "${usage}")
    endforeach()
    string(REGEX MATCHALL "\n  --[a-z-]+" options "${help}")
    foreach(option IN LISTS options)
      string(STRIP "${option}" option)
      list(APPEND said "${option}")
    endforeach()
  endforeach()
  foreach(said IN LISTS said)
    string(FIND "${page}" "${said}" at)
    if(at LESS 0)
      message(FATAL_ERROR "the manual page does not say \"${said}\":\n${page}")
    endif()
  endforeach()
endif()

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --no-color
    ${WORK}/root/usr/share/metainfo/example.sniper.Sniper.metainfo.xml OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate failed (${rc}):\n${out}")
  endif()
endif()

# Debian's own checks: not one error or warning (information is fine).
find_program(LINTIAN lintian)
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --fail-on error,warning --tag-display-limit 0 ${debs}
    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR out MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "lintian finds fault with the package (${rc}):\n${out}")
  endif()
else()
  message(STATUS "lintian is not installed: the package's Debian checks are skipped")
endif()

unset(ENV{SNIPER_DATA})
unset(ENV{SNIPER_PROFILE})
set(sniper ${WORK}/root/usr/games/sniper)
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

file(RENAME ${WORK}/root/usr/share/games/sniper ${WORK}/root/usr/share/games/sniper-moved)
execute_process(COMMAND ${sniper} console --script ${WORK}/script.txt --profile ${WORK}/p.db
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0 OR NOT err MATCHES "usr/share/games/sniper/scenes")
  message(FATAL_ERROR "without its scenes the installed game did not say where it looked (${rc}):\n${out}\n${err}")
endif()
