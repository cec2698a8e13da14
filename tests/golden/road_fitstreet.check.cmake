# The road_fitstreet run: the fit street's Normal clear flag is set and the other
# form's is not, the fourth stage's one-time notice is marked as seen, and the
# episode file holds a cleared run that met the quota (3000 happy).
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
read_save(general general.json)
expect_true("${general}" zub_release_040 lookedLimitedFit)
expect_unset("${general}" zub_release_041)
read_save(episode trn_sync_user_episodeKIVRelease.json)
expect_true("${episode}" "zub_release_04/norma" "zub_release_04/data/isCleared")
string(JSON best ERROR_VARIABLE err GET "${episode}" "zub_release_04/data/bestHappyScore" value)
if(err OR best LESS 3000)
  message(FATAL_ERROR "zub_release_04/data/bestHappyScore is '${best}', below the quota 3000 ${err}")
endif()
# The hook, the pole, the circling pole and the dash gate at the start's end.
expect_hair_line_kinds()
