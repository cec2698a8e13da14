# Checks the save folder the road_stage1 golden run leaves behind: stage 1 is
# cleared in the episode file and its clear flag is set in general.json.
#   -DDATA=<save folder of the run>
foreach(f trn_sync_user_episodeKIVRelease.json general.json)
  if(NOT EXISTS "${DATA}/${f}")
    message(FATAL_ERROR "${DATA}/${f} was not written")
  endif()
endforeach()
file(READ "${DATA}/trn_sync_user_episodeKIVRelease.json" episode)
string(JSON cleared ERROR_VARIABLE err GET "${episode}" "zub_release_01/data/isCleared" value)
if(err OR NOT (cleared STREQUAL "ON" OR cleared STREQUAL "true"))
  message(FATAL_ERROR "zub_release_01/data/isCleared is '${cleared}' ${err}\n${episode}")
endif()
file(READ "${DATA}/general.json" general)
string(JSON flag ERROR_VARIABLE err GET "${general}" zub_release_010 value)
if(err OR NOT (flag STREQUAL "ON" OR flag STREQUAL "true"))
  message(FATAL_ERROR "general.json: zub_release_010 is '${flag}' ${err}\n${general}")
endif()
