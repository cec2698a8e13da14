# Runs pom headless with the given arguments and compares its trace with a
# checked-in golden file line by line. On a mismatch the actual trace is written
# next to the build's copy for review: <build>/golden/<name>.actual.txt
# Each run starts from an empty save folder, <build>/golden/<name>.data.
#   -DPOM=<pom binary> -DNAME=<case> -DGOLDEN=<golden file> -DARGS=<;-list> -DOUT_DIR=<dir>
file(MAKE_DIRECTORY "${OUT_DIR}")
set(actual "${OUT_DIR}/${NAME}.actual.txt")
set(data "${OUT_DIR}/${NAME}.data")
file(REMOVE_RECURSE "${data}")
file(MAKE_DIRECTORY "${data}")
execute_process(COMMAND "${POM}" ${ARGS} --data-dir "${data}" --trace "${actual}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pom exited with ${rc}\n${out}\n${err}")
endif()
file(READ "${GOLDEN}" expected)
file(READ "${actual}" got)
if(NOT expected STREQUAL got)
  execute_process(COMMAND diff -u "${GOLDEN}" "${actual}" OUTPUT_VARIABLE d)
  message(FATAL_ERROR "trace differs from ${GOLDEN} (actual: ${actual})\n${d}")
endif()
