# The open_gimmick_cave_biribiri run: the discharge clears the cave and lights the
# lamp, the dark returns and the lamp goes out, in that order.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
trace_lines(cave "gimmick: BiliBili(Cave (discharge|to dark|dark)|Light (on|off))$")
string(REGEX REPLACE "\\[[0-9]+\\] gimmick: " "" cave "${cave}")
if(NOT cave STREQUAL "BiliBiliCave discharge;BiliBiliLight on;BiliBiliCave to dark;BiliBiliCave dark;BiliBiliLight off")
  message(FATAL_ERROR "the cave's trace: '${cave}'")
endif()
