# The road_map run: Macho is equipped (chosen on the map's change-button pages),
# stage 2 is cleared in that form, and the map's visit marked its stages' unlock
# animations as played.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
read_save(status trn_sync_user_status.json)
string(JSON equipped GET "${status}" "equip/changeButton" value)
if(NOT equipped STREQUAL "change/macho")
  message(FATAL_ERROR "the equipped change button is '${equipped}', not change/macho")
endif()
read_save(episode trn_sync_user_episodeKIVRelease.json)
expect_true("${episode}" "zub_release_02/data/isCleared")
expect_true("${episode}" "zub_release_01/data/unlockAnimPlayed" "zub_release_02/data/unlockAnimPlayed"
            "zub_release_03/data/unlockAnimPlayed" "zub_release_04/data/unlockAnimPlayed")
read_save(general general.json)
expect_true("${general}" zub_release_021)
expect_unset("${general}" zub_release_020)
# The map saved before the stage started.
trace_lines(start "save: wrote trn_sync_user_status.json|scene: request StageMap01_02UP")
list(GET start 0 first)
if(NOT first MATCHES "save: wrote trn_sync_user_status.json")
  message(FATAL_ERROR "the stage started before the map saved: ${first}")
endif()
