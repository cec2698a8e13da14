# The thank-you road: the six clear flags of stages 1 to 3, the thank-you screen
# and both one-time flags of the fourth stage are recorded; the trace loads the
# thank-you screen once and plays the unlock presentation (the goal-fit sound at
# the KIV top, without a position) once.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
read_save(general general.json)
expect_true("${general}" zub_release_010 zub_release_011 zub_release_020 zub_release_021 zub_release_030
            zub_release_031 lookedThankYou firstLimitedFit lookedLimitedFit)
expect_trace_count("scene: load start KIV_ThankyouforPlayingUI " 1 "thank-you screen loads")
expect_trace_count("SE_POM_CMN_GoalFit bank=Stage_Common h=" 1 "unlock presentations")
