# Shared checks for the <case>.check.cmake scripts; each receives -DDATA=<save
# folder of the run>, and the run's trace lies next to it (<case>.actual.txt).

# Reads the save file `name` of the run into `var`; fails when it was not written.
function(read_save var name)
  if(NOT EXISTS "${DATA}/${name}")
    message(FATAL_ERROR "${DATA}/${name} was not written")
  endif()
  file(READ "${DATA}/${name}" content)
  set(${var} "${content}" PARENT_SCOPE)
endfunction()

# Each key of the save file's JSON text `json` holds true ("true", or a JSON true).
function(expect_true json)
  foreach(key IN LISTS ARGN)
    string(JSON value ERROR_VARIABLE err GET "${json}" "${key}" value)
    if(err OR NOT (value STREQUAL "ON" OR value STREQUAL "true"))
      message(FATAL_ERROR "${key} is '${value}' ${err}\n${json}")
    endif()
  endforeach()
endfunction()

# No key of `json` is present.
function(expect_unset json)
  foreach(key IN LISTS ARGN)
    string(JSON value ERROR_VARIABLE err GET "${json}" "${key}")
    if(NOT err)
      message(FATAL_ERROR "${key} is set ('${value}')\n${json}")
    endif()
  endforeach()
endfunction()

# The lines of the run's trace that match `regex`, into `var`.
function(trace_lines var regex)
  string(REGEX REPLACE "\\.data$" ".actual.txt" trace "${DATA}")
  if(NOT EXISTS "${trace}")
    message(FATAL_ERROR "no trace next to ${DATA} (${trace})")
  endif()
  file(STRINGS "${trace}" lines REGEX "${regex}")
  set(${var} "${lines}" PARENT_SCOPE)
endfunction()

# The run's trace has `count` lines matching `regex`; `what` names them.
function(expect_trace_count regex count what)
  trace_lines(lines "${regex}")
  list(LENGTH lines n)
  if(NOT n EQUAL count)
    message(FATAL_ERROR "${what}: ${n} in the trace, ${count} expected\n${lines}")
  endif()
endfunction()

# The save file `name` of the run holds the same bytes as `file`.
function(expect_same_bytes name file)
  if(NOT EXISTS "${DATA}/${name}")
    message(FATAL_ERROR "${DATA}/${name} was not written")
  endif()
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} does not exist")
  endif()
  file(SHA256 "${DATA}/${name}" actual)
  file(SHA256 "${file}" expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${DATA}/${name} differs from ${file}")
  endif()
endfunction()

# The number of keys of the save file's JSON text `json` is `count`.
function(expect_key_count json count)
  string(JSON n ERROR_VARIABLE err LENGTH "${json}")
  if(err OR NOT n EQUAL count)
    message(FATAL_ERROR "${n} keys, ${count} expected ${err}\n${json}")
  endif()
endfunction()

# The run's save folder holds exactly the files `names` (in any order).
function(expect_files)
  file(GLOB present RELATIVE "${DATA}" "${DATA}/*")
  list(SORT present)
  set(expected ${ARGN})
  list(SORT expected)
  if(NOT present STREQUAL expected)
    message(FATAL_ERROR "save folder holds '${present}', expected '${expected}'")
  endif()
endfunction()
