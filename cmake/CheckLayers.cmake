# The layers as the include lines show them: src/platform/ includes no game,
# render or app header; the game folders include nothing from render/ or
# app/; nothing outside app/ and render/ includes render/. Every include that
# crosses a line is printed with its file and line number.
#
#   cmake -DSRC=<folder holding platform/, render/, app/...> [-DEXPECT=<n>] -P CheckLayers.cmake
#
# Without EXPECT the check fails on any crossing; with it, it fails unless
# exactly that many are found (the check's own test, over a planted tree).
cmake_minimum_required(VERSION 3.25)

if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "CheckLayers: SRC must name the source folder")
endif()

get_filename_component(SRC "${SRC}" ABSOLUTE)

set(game_folders profile mission characters selection regions armory frontend rewards ads)

# What each top-level folder must not include; folders not named here (app)
# may include anything.
set(forbidden_platform ${game_folders} render app)
foreach(folder ${game_folders})
  set(forbidden_${folder} render app)
endforeach()

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
list(SORT files)
set(layers platform render app ${game_folders})
set(crossings 0)
set(strangers "")
foreach(file ${files})
  string(REGEX MATCH "^[^/]+" from "${file}")
  if(from STREQUAL file)  # a file at the top of SRC belongs to no layer
    set(from "")
  endif()
  if(NOT from IN_LIST layers AND NOT from IN_LIST strangers)
    message("${file}: ${from}/ is no layer")
    list(APPEND strangers "${from}")
    math(EXPR crossings "${crossings} + 1")
  endif()
  set(forbidden ${forbidden_${from}})
  if(NOT from STREQUAL "" AND NOT from STREQUAL "app" AND NOT from STREQUAL "render")
    list(APPEND forbidden render)
  endif()
  if(NOT forbidden)
    continue()
  endif()
  get_filename_component(dir "${SRC}/${file}" DIRECTORY)
  file(STRINGS "${SRC}/${file}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    # A path beside the including file ("Foo.h", "../render/x.h") is taken
    # from there; any other from the top of SRC, as the build's include path has it.
    if(EXISTS "${dir}/${included}")
      get_filename_component(absolute "${dir}/${included}" ABSOLUTE)
      file(RELATIVE_PATH included "${SRC}" "${absolute}")
    endif()
    string(REGEX MATCH "^[^/]+" to "${included}")
    if(to STREQUAL included)
      continue()
    endif()
    if(to IN_LIST forbidden)
      message("${file}:${number}: ${from}/ must not include ${to}/ (\"${included}\")")
      math(EXPR crossings "${crossings} + 1")
    endif()
  endforeach()
endforeach()

if(DEFINED EXPECT)
  if(NOT crossings EQUAL EXPECT)
    message(FATAL_ERROR "CheckLayers: ${crossings} crossings found, ${EXPECT} planted")
  endif()
elseif(crossings GREATER 0)
  message(FATAL_ERROR "CheckLayers: ${crossings} includes cross the layers (see docs/architecture.md)")
endif()
