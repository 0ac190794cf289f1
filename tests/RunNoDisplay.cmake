# Starts the game as a person would on a machine without a display: no
# DISPLAY, no WAYLAND_DISPLAY, no SDL_VIDEODRIVER. The game must say so in
# one line, show none of the libraries' own noise, and answer the console
# on standard input instead of drawing into a window nobody sees.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/input.txt "scene\nquit\n")
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{SDL_VIDEODRIVER})
unset(ENV{SDL_AUDIODRIVER})
unset(ENV{XDG_RUNTIME_DIR})
execute_process(
  COMMAND ${SNIPER} --profile ${WORK}/profile.db
  INPUT_FILE ${WORK}/input.txt
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc
  TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sniper without a display ended with ${rc}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT out STREQUAL "0 MainMenu\n")
  message(FATAL_ERROR "the console did not answer \"scene\" with the main menu:\n${out}\nstderr:\n${err}")
endif()
if(NOT err MATCHES "^sniper: no display \\([^\n]*\\), so the game runs headless and silent[^\n]*standard input[^\n]*\n$")
  message(FATAL_ERROR "expected one line saying there is no display, got:\n${err}")
endif()

# A window (offscreen, asked for by name) on a machine that may have no
# sound card: whatever the game prints is its own, one line per problem.
set(ENV{SDL_VIDEODRIVER} offscreen)
execute_process(
  COMMAND ${SNIPER} --profile ${WORK}/profile.db --max-frames 3
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc
  TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sniper --max-frames 3 ended with ${rc}\nstderr:\n${err}")
endif()
if(err MATCHES "ALSA lib|XDG_RUNTIME_DIR")
  message(FATAL_ERROR "library noise reached the player:\n${err}")
endif()
if(NOT err MATCHES "^(sniper: [^\n]*\n)*$")
  message(FATAL_ERROR "stderr holds lines that are not the game's:\n${err}")
endif()
