# Takes a screenshot of the main menu on a fresh profile and checks a PNG came out.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${SNIPER} --screenshot ${WORK}/menu.png --frames 3 --profile ${WORK}/profile.db
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sniper --screenshot failed (exit ${rc})")
endif()
file(READ ${WORK}/menu.png header LIMIT 8 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "menu.png is not a PNG (${header})")
endif()
