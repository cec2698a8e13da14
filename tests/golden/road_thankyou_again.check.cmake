# The launch after the thank-you road: the thank-you screen stays recorded as
# seen, and the trace shows neither the thank-you screen nor the unlock
# presentation; the run goes back to the KIV top (after the logo and the result).
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
read_save(general general.json)
expect_true("${general}" zub_release_011 lookedThankYou firstLimitedFit lookedLimitedFit)
expect_trace_count("KIV_ThankyouforPlayingUI" 0 "thank-you screen lines")
expect_trace_count("SE_POM_CMN_GoalFit bank=Stage_Common h=" 0 "unlock presentations")
expect_trace_count("scene: request KIV_TopUIManager" 2 "KIV top requests")
