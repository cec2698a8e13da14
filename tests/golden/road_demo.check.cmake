# The road_demo run: the demo episode's first stage is cleared in the demo
# episode's file with its three challenges (score, time, treasure), which give
# the episode its three stars, and the run went back to the KIV top.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
read_save(episode trn_sync_user_episodeKIVDemo.json)
expect_true("${episode}" "zub_demo_01/data/isCleared" "zub_demo_01/happy" "zub_demo_01/time"
            "zub_demo_01/treasure" "meta/star3")
expect_trace_count("silent SE_ITM_Treasure_Get " 1 "the treasure box")
expect_trace_count("scene: request KIV_TopUIManager" 1 "the way back to the KIV top")
