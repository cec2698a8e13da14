# The open_stage1_macho run: stage 1 is cleared in the episode file and its
# clear flag in another form than Normal is set in general.json.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
read_save(episode trn_sync_user_episodeKIVRelease.json)
expect_true("${episode}" "zub_release_01/data/isCleared")
read_save(general general.json)
expect_true("${general}" zub_release_011)
