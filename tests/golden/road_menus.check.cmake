# The road_menus run: from home through the episode select and the event map,
# Macho is equipped (chosen on the map's change-button pages), stage 2 is cleared
# in that form and the run went back to the KIV top.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
expect_trace_count("home: leave for MapSelectUIManager" 1 "home's map button")
expect_trace_count("scene: request MapSelectUIManager" 1 "the episode select")
expect_trace_count("map: start episodeKIVRelease/zub_release_02" 1 "stage 2 started from the map")
expect_trace_count("scene: request KIV_TopUIManager" 1 "the way back to the KIV top")
read_save(status trn_sync_user_status.json)
string(JSON equipped GET "${status}" "equip/changeButton" value)
if(NOT equipped STREQUAL "change/macho")
  message(FATAL_ERROR "the equipped change button is '${equipped}', not change/macho")
endif()
read_save(episode trn_sync_user_episodeKIVRelease.json)
expect_true("${episode}" "zub_release_02/data/isCleared")
read_save(general general.json)
expect_true("${general}" zub_release_021)
