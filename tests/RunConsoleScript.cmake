# Runs one console script on a fresh profile in its own folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${SNIPER} console --script ${SCRIPT} --profile ${WORK}/profile.db
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "console script ${SCRIPT} failed (exit ${rc})")
endif()
