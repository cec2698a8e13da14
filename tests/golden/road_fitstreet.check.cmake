# The road_fitstreet run: the fit street's Normal clear flag is set and the other
# form's is not, the fourth stage's one-time notice is marked as seen, and the
# episode file holds a cleared run that met the quota (3000 happy).
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
read_save(general general.json)
expect_true("${general}" zub_release_040 lookedLimitedFit)
expect_unset("${general}" zub_release_041)
read_save(episode trn_sync_user_episodeKIVRelease.json)
expect_true("${episode}" "zub_release_04/norma" "zub_release_04/data/isCleared")
string(JSON best ERROR_VARIABLE err GET "${episode}" "zub_release_04/data/bestHappyScore" value)
if(err OR best LESS 3000)
  message(FATAL_ERROR "zub_release_04/data/bestHappyScore is '${best}', below the quota 3000 ${err}")
endif()
# The hook, the pole, the circling pole and the dash gate at the start's end.
expect_hair_line_kinds()
# The gap part's field gimmicks: Pom runs through the bonfire and treads in the
# puddle behind it, jumps the pond, trips on the banana, the board launches him
# and the moving floors rise, sink and drop.
expect_trace_has("gimmick: Fire_Lv[12] inOnalaExplosionZone true$" "gimmick: Fire_Lv[12] inTakibi true$"
                 "gimmick: Fire_Lv[12] inTakibi false$" "gimmick: Mizutamari_[0-9]+ inMizutamari true$"
                 "gimmick: Banana_[0-9]+ trips Pom$" "gimmick: JumpingBoard_[0-9]+ launches$"
                 "gimmick: LiftUpFloor_[0-9]+ rises$" "gimmick: LiftDownFloor_[0-9]+ sinks$"
                 "gimmick: DropFloor_[0-9]+ drops$")
expect_trace_count("gimmick: Fire_Lv[12] inTakibi true$" 1 "bonfires Pom ran into")
expect_trace_count("gimmick: Pond_[0-9]+ inPond true$" 0 "ponds Pom fell into")
# A Normal Pom with the starting stats survives them: the run ends well past the
# gap part (which ends at 400), in a pit.
trace_lines(result "result: score .* dist ")
if(NOT result MATCHES "dist ([0-9]+) ")
  message(FATAL_ERROR "no result line with a distance: '${result}'")
endif()
if(CMAKE_MATCH_1 LESS 400)
  message(FATAL_ERROR "the run ends at distance ${CMAKE_MATCH_1}, within the gap part")
endif()
