# The road_stage3 run: stage 3 is cleared, its Normal clear flag is set and the
# other form's is not; the shots fit shot targets in all three rows and the chain
# target.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
read_save(episode trn_sync_user_episodeKIVRelease.json)
expect_true("${episode}" "zub_release_03/data/isCleared")
read_save(general general.json)
expect_true("${general}" zub_release_030)
expect_unset("${general}" zub_release_031)
trace_lines(fits "silent SE_POM_CMN_KedamaShotFit ")
list(LENGTH fits n)
if(n LESS 4)
  message(FATAL_ERROR "${n} shot fits in the trace, at least 4 expected")
endif()
