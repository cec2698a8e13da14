# Stage 1 cleared on a save folder whose episode file is garbled: the result is
# saved, the episode file is written whole (every stage's eight keys and every
# challenge, as a first run creates it) and the garbled bytes are kept aside.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
set(seed ${CMAKE_CURRENT_LIST_DIR}/fixtures/garbled_episode)
read_save(episode trn_sync_user_episodeKIVRelease.json)
expect_true("${episode}" "zub_release_01/data/isCleared" "zub_release_02/data/isPlayable")
file(READ ${CMAKE_CURRENT_LIST_DIR}/fixtures/garbled_mission/trn_sync_user_episodeKIVRelease.json first_run)
string(JSON keys LENGTH "${first_run}")
expect_key_count("${episode}" ${keys})
expect_same_bytes(trn_sync_user_episodeKIVRelease.unreadable-1.json ${seed}/trn_sync_user_episodeKIVRelease.json)
expect_trace_count("save: unreadable \"trn_sync_user_episodeKIVRelease.json\" kept as \"trn_sync_user_episodeKIVRelease.unreadable-1.json\"" 1 "garbled bytes kept aside")
expect_trace_count("save: data root initialised, Success" 1 "data root reports")
foreach(name trn_sync_user_item.json trn_sync_user_status.json trn_sync_user_mission_status.json
        trn_sync_user_mission_achieved.json)
  expect_same_bytes(${name} ${seed}/${name})
endforeach()
