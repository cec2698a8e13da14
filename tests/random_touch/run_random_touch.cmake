# Runs one random-touch case: writes the seed's script, runs pom headless on it
# from a fresh save folder and checks the outcome. The files stay in OUT_DIR
# (random_touch_<seed>.script, .trace, .log, .data) for review.
#   -DPOM=<pom> -DGENERATOR=<random_touch_script> -DSEED=<n> -DFRAMES=<n> -DOUT_DIR=<dir>
set(base "${OUT_DIR}/random_touch_${SEED}")
file(MAKE_DIRECTORY "${OUT_DIR}")
file(REMOVE_RECURSE "${base}.data")
file(MAKE_DIRECTORY "${base}.data")
file(REMOVE "${base}.trace")

execute_process(COMMAND "${GENERATOR}" ${SEED} ${FRAMES} OUTPUT_FILE "${base}.script" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "random_touch_script failed (${rc})")
endif()

execute_process(COMMAND "${POM}" --headless --frames ${FRAMES} --seed ${SEED} --script "${base}.script"
                        --data-dir "${base}.data" --trace "${base}.trace"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE "${base}.log" "${out}${err}")
string(REGEX MATCH "[A-Za-z]+Sanitizer[^\n]*|runtime error:[^\n]*" report "${err}")
if(report)
  message(FATAL_ERROR "seed ${SEED}: sanitizer report: ${report}\n(full output: ${base}.log)")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seed ${SEED}: pom exited with ${rc} (output: ${base}.log)")
endif()
if(NOT EXISTS "${base}.trace")
  message(FATAL_ERROR "seed ${SEED}: no trace")
endif()
file(READ "${base}.trace" trace)
if(NOT trace MATCHES "\\] run: end\n")
  message(FATAL_ERROR "seed ${SEED}: the trace does not reach 'run: end' (${base}.trace)")
endif()
if(NOT trace MATCHES "scene: load finish StageMap")
  message(FATAL_ERROR "seed ${SEED}: the touches never reached a stage (${base}.trace)")
endif()
string(REGEX MATCHALL "scene: load finish StageMap[^ ]*" stages "${trace}")
list(LENGTH stages count)
message(STATUS "seed ${SEED}: ${count} stage loads")
