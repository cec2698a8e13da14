# The road_stage1 run: stage 1 is cleared in the episode file and its Normal
# clear flag is set in general.json.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
read_save(episode trn_sync_user_episodeKIVRelease.json)
expect_true("${episode}" "zub_release_01/data/isCleared")
read_save(general general.json)
expect_true("${general}" zub_release_010)
# The hook, the pole, the circling pole and the dash gate near the goal.
expect_hair_line_kinds()
