# The cut-scene road: "episode1" is recorded in scenario.json; the opening plays
# twice (opened, then asked for by the stage map's load) and the skip leads to
# one request of the stage map.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
read_save(scenario scenario.json)
expect_true("${scenario}" episode1)
expect_trace_count("timeline: play park_op" 2 "cut-scene plays")
expect_trace_count("scene: request MapUIManager" 1 "stage map requests")
expect_trace_count("balloon: closed Balloon" 3 "balloons read")
