# Checks the save folder the road_stage3 golden run leaves behind: stage 3 is
# cleared in the episode file and its Normal clear flag is set in general.json.
#   -DDATA=<save folder of the run>
foreach(f trn_sync_user_episodeKIVRelease.json general.json)
  if(NOT EXISTS "${DATA}/${f}")
    message(FATAL_ERROR "${DATA}/${f} was not written")
  endif()
endforeach()
file(READ "${DATA}/trn_sync_user_episodeKIVRelease.json" episode)
string(JSON cleared ERROR_VARIABLE err GET "${episode}" "zub_release_03/data/isCleared" value)
if(err OR NOT (cleared STREQUAL "ON" OR cleared STREQUAL "true"))
  message(FATAL_ERROR "zub_release_03/data/isCleared is '${cleared}' ${err}\n${episode}")
endif()
file(READ "${DATA}/general.json" general)
string(JSON flag ERROR_VARIABLE err GET "${general}" zub_release_030 value)
if(err OR NOT (flag STREQUAL "ON" OR flag STREQUAL "true"))
  message(FATAL_ERROR "general.json: zub_release_030 is '${flag}' ${err}\n${general}")
endif()
# Played in the Normal form only: the other form's flag stays unset.
string(JSON other ERROR_VARIABLE err GET "${general}" zub_release_031 value)
if(NOT err)
  message(FATAL_ERROR "general.json: zub_release_031 is set ('${other}') after a Normal run\n${general}")
endif()
# The run's trace lies next to its save folder: the shots fit shot targets in all
# three rows and the chain target.
string(REGEX REPLACE "\\.data$" ".actual.txt" trace "${DATA}")
if(NOT EXISTS "${trace}")
  message(FATAL_ERROR "no trace next to ${DATA} (${trace})")
endif()
file(STRINGS "${trace}" fits REGEX "silent SE_POM_CMN_KedamaShotFit ")
list(LENGTH fits n)
if(n LESS 4)
  message(FATAL_ERROR "${n} shot fits in ${trace}, expected 4")
endif()
