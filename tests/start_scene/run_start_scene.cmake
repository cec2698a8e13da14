# One start-scene case: OUT_DIR/NAME holds bin/pom (a hard link to POM, which
# finds the assets beside its folder) and a copy of ASSETS with FILE replaced by
# TEXT. EXPECT=fail: pom exits 1 naming the asset. EXPECT=leave: the logo still
# leaves for the KIV top within the run.
#   -DPOM=<pom> -DNAME=<case> -DASSETS=<assets> -DFILE=<path below assets>
#   -DTEXT=<new contents> -DEXPECT=fail|leave -DOUT_DIR=<dir>
set(root "${OUT_DIR}/${NAME}")
file(REMOVE_RECURSE "${root}")
file(MAKE_DIRECTORY "${root}/bin" "${root}/data")
file(COPY "${ASSETS}" DESTINATION "${root}")
file(WRITE "${root}/assets/${FILE}" "${TEXT}")
file(CREATE_LINK "${POM}" "${root}/bin/pom" RESULT linked)
if(NOT linked EQUAL 0)
  file(COPY_FILE "${POM}" "${root}/bin/pom")
endif()

execute_process(COMMAND "${root}/bin/pom" --headless --frames 1200 --data-dir "${root}/data" --trace "${root}/trace.txt"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE "${root}/log.txt" "${out}${err}")
string(REGEX MATCH "[A-Za-z]+Sanitizer[^\n]*|runtime error:[^\n]*" report "${err}")
if(report)
  message(FATAL_ERROR "${NAME}: sanitizer report: ${report}\n(full output: ${root}/log.txt)")
endif()
file(READ "${root}/trace.txt" trace)
if(EXPECT STREQUAL "fail")
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${NAME}: pom exited with ${rc}, expected 1\n${err}")
  endif()
  # Assets are named by their path without the extension.
  string(REGEX REPLACE "\\.json$" "" asset "${FILE}")
  string(FIND "${err}" "${asset}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${NAME}: the error does not name ${asset}\n${err}")
  endif()
else()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NAME}: pom exited with ${rc}\n${err}")
  endif()
  if(NOT trace MATCHES "logo: leave for KIV_TopUIManager" OR NOT trace MATCHES "scene: load finish KIV_TopUIManager")
    message(FATAL_ERROR "${NAME}: the logo never left (${root}/trace.txt)\n${err}")
  endif()
  string(FIND "${err}" "LogoUIManager" at)
  if(at LESS 0)
    message(FATAL_ERROR "${NAME}: the broken logo animation was not reported\n${err}")
  endif()
endif()
file(REMOVE_RECURSE "${root}")
