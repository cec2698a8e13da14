# The road_stage3 run: stage 3 is cleared after the kart, the ninja run and the
# promenade of configurable targets, its Normal clear flag is set and the other
# form's is not; the shots fit eight of the ten shot targets of the first half
# (ground and raised ones in all three rows), the chain target, and then one of
# every kind on the promenade (both of the paddock's horses). A fit in a combo
# plays its combo sound instead, and counts as well.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
read_save(episode trn_sync_user_episodeKIVRelease.json)
expect_true("${episode}" "zub_release_03/data/isCleared")
read_save(general general.json)
expect_true("${general}" zub_release_030)
expect_unset("${general}" zub_release_031)
trace_lines(fits "silent SE_POM_(CMN_KedamaShotFit|Fit0[234]) ")
list(LENGTH fits n)
if(n LESS 29)
  message(FATAL_ERROR "${n} shot fits in the trace, at least 29 expected")
endif()
# Pom drops into the kart and onto the ninja hero: both rides fit.
trace_lines(rides "silent SE_RFT_CMN_Fit ")
list(LENGTH rides n)
if(n LESS 2)
  message(FATAL_ERROR "${n} ride fits in the trace, 2 expected")
endif()
# Before the rides the karakuri walks to meet Pom and Pom stomps the throw cat.
foreach(se SE_E_Karakuri_Move SE_E_Cat_02_Down)
  trace_lines(met "silent ${se} ")
  list(LENGTH met n)
  if(n LESS 1)
    message(FATAL_ERROR "no ${se} in the trace")
  endif()
endforeach()
# The elephant, fitted, puts out the bonfire beside it before Pom runs through.
expect_trace_count("gimmick: Takibi_[0-9]+ fire out$" 1 "bonfires put out")
expect_trace_count(" inTakibi true$" 0 "bonfires Pom ran into")
# The hook, the pole, the circling pole and the dash gate before the rides.
expect_hair_line_kinds()
