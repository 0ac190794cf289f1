# The layers as the include lines show them: src/platform/ includes no game,
# render or app header; the game folders include nothing from render/ or
# app/, and of one another only what their allowed list below names (a graph
# without a cycle, which is checked too); nothing outside app/ and render/
# includes render/. Every include that crosses a line is printed with its
# file and line number.
#
#   cmake -DSRC=<folder holding platform/, render/, app/...> [-DEXPECT=<n>]
#         [-DALSO_ALLOW=from:to;...] -P CheckLayers.cmake
#
# Without EXPECT the check fails on any crossing; with it, it fails unless
# exactly that many are found (the check's own test, over a planted tree).
# ALSO_ALLOW adds edges to the game's graph (the check's test of a cycle).
cmake_minimum_required(VERSION 3.25)

if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "CheckLayers: SRC must name the source folder")
endif()

get_filename_component(SRC "${SRC}" ABSOLUTE)

set(game_folders profile mission characters selection regions armory frontend rewards ads)

# The game folders each game folder may include besides itself (and the
# platform), lowest first: shared state and the profile below everything,
# adverts and the characters on it, the boards' tables, the mission, the
# region levels on the mission; the menus on the boards; armory and rewards
# on the profile alone.
set(allowed_profile "")
set(allowed_ads profile)
set(allowed_characters profile)
set(allowed_selection profile ads)
set(allowed_mission profile characters selection)
set(allowed_regions profile characters mission)
set(allowed_frontend profile ads selection)
set(allowed_armory profile)
set(allowed_rewards profile)
foreach(edge ${ALSO_ALLOW})
  string(REPLACE ":" ";" pair "${edge}")
  list(GET pair 0 edge_from)
  list(GET pair 1 edge_to)
  list(APPEND allowed_${edge_from} ${edge_to})
endforeach()

# The allowed graph has no cycle: from no folder does a chain of allowed
# includes lead back to it.
foreach(start ${game_folders})
  set(seen "")
  set(queue ${allowed_${start}})
  while(queue)
    list(POP_FRONT queue folder)
    if(folder STREQUAL start)
      message(FATAL_ERROR "CheckLayers: the allowed includes of the game folders have a cycle through ${start}/")
    endif()
    if(NOT folder IN_LIST seen)
      list(APPEND seen ${folder})
      list(APPEND queue ${allowed_${folder}})
    endif()
  endwhile()
endforeach()

# What each top-level folder must not include; folders not named here (app)
# may include anything.
set(forbidden_platform ${game_folders} render app)
foreach(folder ${game_folders})
  set(forbidden_${folder} render app)
  foreach(other ${game_folders})
    if(NOT other STREQUAL folder AND NOT other IN_LIST allowed_${folder})
      list(APPEND forbidden_${folder} ${other})
    endif()
  endforeach()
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
      if(to IN_LIST game_folders AND from IN_LIST game_folders)
        list(JOIN allowed_${from} ", " shown)
        if(shown STREQUAL "")
          set(shown "none")
        endif()
        message("${file}:${number}: ${from}/ may include of the game's folders only (${shown}), not ${to}/ (\"${included}\")")
      else()
        message("${file}:${number}: ${from}/ must not include ${to}/ (\"${included}\")")
      endif()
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
