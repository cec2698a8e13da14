# Runs pom headless with the given arguments and compares its trace with a
# checked-in golden file line by line, decimal numbers rounded to one place
# (trace_compare). On a mismatch the actual trace stays next to the build's copy
# for review: <build>/golden/<name>.actual.txt
# Each run starts from a fresh save folder, <build>/golden/<name>.data, holding a
# copy of SEED's contents when given; CHECK runs afterwards with -DDATA=<folder>.
#   -DPOM=<pom binary> -DNAME=<case> -DARGS=<;-list> -DOUT_DIR=<dir>
#   -DGOLDEN=<golden file> -DCOMPARE=<trace_compare binary>
#   [-DSEED=<folder>] [-DCHECK=<cmake script>]
# With POM_REGENERATE_GOLDEN=1 in the environment the golden file is rewritten first.
# With -DTWICE=ON the case runs twice instead (data folders <name>.twice1.data and
# <name>.twice2.data) and the two traces must be byte-identical; no golden file.
file(MAKE_DIRECTORY "${OUT_DIR}")

# Runs pom into a fresh data folder and writes its trace to `trace`.
function(run_case data trace)
  file(REMOVE_RECURSE "${data}")
  file(MAKE_DIRECTORY "${data}")
  if(DEFINED SEED AND NOT SEED STREQUAL "")
    if(NOT IS_DIRECTORY "${SEED}")
      message(FATAL_ERROR "seed folder ${SEED} does not exist")
    endif()
    # The trailing slash copies the folder's contents, not the folder.
    file(COPY "${SEED}/" DESTINATION "${data}")
  endif()
  file(REMOVE "${trace}")
  execute_process(COMMAND "${POM}" ${ARGS} --data-dir "${data}" --trace "${trace}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pom exited with ${rc}\n${out}\n${err}")
  endif()
  if(NOT EXISTS "${trace}")
    message(FATAL_ERROR "pom wrote no trace to ${trace}")
  endif()
endfunction()

if(TWICE)
  set(first "${OUT_DIR}/${NAME}.twice1.txt")
  set(second "${OUT_DIR}/${NAME}.twice2.txt")
  run_case("${OUT_DIR}/${NAME}.twice1.data" "${first}")
  run_case("${OUT_DIR}/${NAME}.twice2.data" "${second}")
  file(SHA256 "${first}" first_hash)
  file(SHA256 "${second}" second_hash)
  if(NOT first_hash STREQUAL second_hash)
    execute_process(COMMAND diff -u "${first}" "${second}" OUTPUT_VARIABLE d)
    message(FATAL_ERROR "two runs of ${NAME} differ (${first}, ${second})\n${d}")
  endif()
  return()
endif()

set(actual "${OUT_DIR}/${NAME}.actual.txt")
set(data "${OUT_DIR}/${NAME}.data")
run_case("${data}" "${actual}")
# POM_REGENERATE_GOLDEN=1 in the environment writes the actual trace over the golden.
if("$ENV{POM_REGENERATE_GOLDEN}" STREQUAL "1")
  file(COPY_FILE "${actual}" "${GOLDEN}")
endif()
execute_process(COMMAND "${COMPARE}" "${GOLDEN}" "${actual}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "trace differs from ${GOLDEN} (actual: ${actual})\n${out}${err}")
endif()
if(DEFINED CHECK AND NOT CHECK STREQUAL "")
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DDATA=${data}" -P "${CHECK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${CHECK} failed on ${data}\n${out}${err}")
  endif()
endif()
