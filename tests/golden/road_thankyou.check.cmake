# Checks what the thank-you road leaves: the six clear flags of stages 1 to 3,
# the thank-you screen and both one-time flags of the fourth stage recorded;
# its trace loads the thank-you screen once and plays the unlock presentation
# (the goal-fit sound at the KIV top, without a position) once.
#   -DDATA=<save folder of the run>
set(general_file "${DATA}/general.json")
if(NOT EXISTS "${general_file}")
  message(FATAL_ERROR "${general_file} was not written")
endif()
file(READ "${general_file}" general)
foreach(key zub_release_010 zub_release_011 zub_release_020 zub_release_021 zub_release_030
            zub_release_031 lookedThankYou firstLimitedFit lookedLimitedFit)
  string(JSON flag ERROR_VARIABLE err GET "${general}" ${key} value)
  if(err OR NOT flag STREQUAL "true")
    message(FATAL_ERROR "general.json: ${key} is '${flag}' ${err}\n${general}")
  endif()
endforeach()

string(REGEX REPLACE "\\.data$" ".actual.txt" trace_file "${DATA}")
file(STRINGS "${trace_file}" thankyou REGEX "scene: load start KIV_ThankyouforPlayingUI ")
list(LENGTH thankyou count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${trace_file}: the thank-you screen loads ${count} times, once expected")
endif()
file(STRINGS "${trace_file}" unlock REGEX "SE_POM_CMN_GoalFit bank=Stage_Common h=")
list(LENGTH unlock count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${trace_file}: the unlock presentation plays ${count} times, once expected")
endif()
