# A first run on an empty save folder creates the first-run files: the player's
# items and status, both mission files and the episode file.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
expect_files(trn_sync_user_episodeKIVRelease.json trn_sync_user_item.json trn_sync_user_mission_achieved.json
             trn_sync_user_mission_status.json trn_sync_user_status.json)
read_save(counters trn_sync_user_mission_status.json)
expect_key_count("${counters}" 9)
read_save(achieved trn_sync_user_mission_achieved.json)
expect_key_count("${achieved}" 34)
read_save(status trn_sync_user_status.json)
expect_true("${status}" forConfirmExistValue)
expect_trace_count("save: wrote " 5 "first-run writes")
