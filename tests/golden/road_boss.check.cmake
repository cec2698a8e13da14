# The road_boss run: the boss blew bubbles, the chance time started and its attack
# hit, the boss went down once, and the boss stage is cleared in the demo episode's file.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
expect_trace_count("silent SE_E_BossKani_Dead " 1 "the boss's defeat")
expect_trace_count("silent SE_STAGECMN_StartChanceTime " 1 "the chance time's start")
expect_trace_count("silent SE_STAGECMN_HitChanceAttack " 1 "the chance attack's hit")
trace_lines(shots " SE_E_BossKani_AwaShot ")
if(NOT shots)
  message(FATAL_ERROR "the boss blew no bubble")
endif()
read_save(episode trn_sync_user_episodeKIVDemo.json)
expect_true("${episode}" "zub_demo_03/data/isCleared")
