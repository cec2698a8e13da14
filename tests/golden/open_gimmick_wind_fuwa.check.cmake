# The open_gimmick_wind_fuwa run: the floating Pom rides the wind's route once,
# on while it moves and off when it stops.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
trace_lines(ride "(gimmick: RoutePoint (moves|stops)|player: wind ride (on|off) at)")
string(REGEX REPLACE "\\[[0-9]+\\] (gimmick|player): " "" ride "${ride}")
string(REGEX REPLACE " at \\([^)]*\\)" "" ride "${ride}")
if(NOT ride STREQUAL "RoutePoint moves;wind ride on;RoutePoint stops;wind ride off")
  message(FATAL_ERROR "the wind ride's trace: '${ride}'")
endif()
