# Runs one console script on a fresh profile in its own folder.
# A script whose first line is
#   # console-options: --data {tests}/fixtures/console
# gets those options too ({tests} is the tests folder), so it can play on a
# small fixture instead of the game's own scenes.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(scripts_dir ${SCRIPT} DIRECTORY)
get_filename_component(tests_dir ${scripts_dir} DIRECTORY)
set(extra "")
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
if(first_line MATCHES "^# *console-options: *(.*)$")
  string(REPLACE "{tests}" "${tests_dir}" options "${CMAKE_MATCH_1}")
  separate_arguments(extra UNIX_COMMAND "${options}")
endif()
execute_process(
  COMMAND ${SNIPER} console --script ${SCRIPT} --profile ${WORK}/profile.db ${extra}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "console script ${SCRIPT} failed (exit ${rc})")
endif()
