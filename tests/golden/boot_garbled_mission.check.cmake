# A launch with a garbled mission counter file: the data root reports Success,
# the counter file is created anew with every counter at 0, the garbled bytes
# are kept aside and the readable achievement file is left as it was.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
set(seed ${CMAKE_CURRENT_LIST_DIR}/fixtures/garbled_mission)
expect_trace_count("save: data root initialised, Success" 1 "data root reports Success")
read_save(counters trn_sync_user_mission_status.json)
expect_key_count("${counters}" 9)
expect_same_bytes(trn_sync_user_mission_status.json ${CMAKE_CURRENT_LIST_DIR}/fixtures/garbled_episode/trn_sync_user_mission_status.json)
expect_same_bytes(trn_sync_user_mission_status.unreadable-1.json ${seed}/trn_sync_user_mission_status.json)
foreach(name trn_sync_user_item.json trn_sync_user_status.json trn_sync_user_mission_achieved.json
        trn_sync_user_episodeKIVRelease.json)
  expect_same_bytes(${name} ${seed}/${name})
endforeach()
