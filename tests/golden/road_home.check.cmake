# The road_home run: the cleared mission's reward was taken and saved (its
# received time set, the coins in the item file), and closing the collections
# after the album tab was opened marked the souvenir and the album entry seen,
# written with that save.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
read_save(achieved trn_sync_user_mission_achieved.json)
string(JSON received ERROR_VARIABLE err GET "${achieved}" "normal/stgcnt1/recievedAt" value)
if(err OR received EQUAL 0)
  message(FATAL_ERROR "normal/stgcnt1/recievedAt is '${received}' ${err}")
endif()
string(JSON other ERROR_VARIABLE err GET "${achieved}" "normal/stgcnt2/recievedAt" value)
if(err OR NOT other EQUAL 0)
  message(FATAL_ERROR "normal/stgcnt2/recievedAt is '${other}', no reward was taken for it ${err}")
endif()
read_save(items trn_sync_user_item.json)
string(JSON kanee ERROR_VARIABLE err GET "${items}" "resource/kanee" value)
if(err OR NOT kanee EQUAL 200)
  message(FATAL_ERROR "resource/kanee is '${kanee}', 100 + the reward's 100 expected ${err}")
endif()
read_save(omiyage trn_sync_user_omiyage.json)
expect_true("${omiyage}" "omiyage_release_01/captured" "omiyage_release_01/viewed")
read_save(album trn_sync_user_fitAlbum.json)
expect_true("${album}" "fitalbum_release_goal_01/fitted" "fitalbum_release_goal_01/viewed")
expect_trace_count("home: saved, success true" 1 "one save")
