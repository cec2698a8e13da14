# The road_stage2_macho run: stage 2 is cleared, its Macho clear flag is set and
# the Normal one is not; the tackle sound starts before the first wall breaks and
# is stopped again.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
read_save(episode trn_sync_user_episodeKIVRelease.json)
expect_true("${episode}" "zub_release_02/data/isCleared")
read_save(general general.json)
expect_true("${general}" zub_release_021)
expect_unset("${general}" zub_release_020)
trace_lines(tackle "silent SE_POM_MACHO_Tackle |SE_GMK_WallBox_Break|stop SE_POM_MACHO_Tackle ")
list(GET tackle 0 first)
if(NOT first MATCHES "silent SE_POM_MACHO_Tackle ")
  message(FATAL_ERROR "the first tackle sound does not start before the first wall breaks: ${first}")
endif()
list(FILTER tackle INCLUDE REGEX "stop SE_POM_MACHO_Tackle ")
if(NOT tackle)
  message(FATAL_ERROR "no tackle sound is stopped in the trace")
endif()
# The intro camera hands over to the game camera, which follows Pom to the goal.
expect_camera_follows(300)
