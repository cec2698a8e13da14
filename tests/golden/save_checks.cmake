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

# The camera leaves the form-change intro for the game camera, follows Pom (its
# look-at point ends beyond min_x), and Pom stays on screen on every traced frame.
function(expect_camera_follows min_x)
  trace_lines(states "camera: state Default")
  if(NOT states)
    message(FATAL_ERROR "the camera never reaches its Default state")
  endif()
  trace_lines(follow "camera: look-at x ")
  if(NOT follow)
    message(FATAL_ERROR "no camera follow lines in the trace")
  endif()
  set(last_x "")
  foreach(line IN LISTS follow)
    if(NOT line MATCHES "look-at x (-?[0-9.]+), pom x -?[0-9.]+, pom viewport x (-?[0-9.]+)")
      message(FATAL_ERROR "unreadable camera line: ${line}")
    endif()
    set(last_x "${CMAKE_MATCH_1}")
    set(vp "${CMAKE_MATCH_2}")
    if(vp LESS 0 OR vp GREATER 1)
      message(FATAL_ERROR "Pom is off screen: ${line}")
    endif()
  endforeach()
  if(last_x LESS min_x)
    message(FATAL_ERROR "the camera's look-at x ends at ${last_x}, short of ${min_x}")
  endif()
endfunction()

# Each regex matches at least one line of the run's trace.
function(expect_trace_has)
  foreach(regex IN LISTS ARGN)
    trace_lines(lines "${regex}")
    if(NOT lines)
      message(FATAL_ERROR "no trace line matches '${regex}'")
    endif()
  endforeach()
endfunction()

# The run met each hair-line target kind: Pom's states on the hook, the pole,
# the circling pole and the dash gate, their sounds, and the strand sent from
# the tuft of Pom's model, played at the swing and at each let-go, then hidden.
function(expect_hair_line_kinds)
  expect_trace_has("player: state Kenobashi$" "player: state SwingJump$" "player: state NormalPole$"
                   "player: state GuruGuruPole$" "player: state DashGate$"
                   " SE_GMK_Hook_Stick " " SE_GMK_Hook_Swing " " SE_GMK_Hook_Jump " " SE_GMK_Pole_Move "
                   " SE_GMK_Pole_GetOff " " SE_GMK_Dash_SPDUp "
                   "player: strand out of Ahoge on PomModel_" "player: strand Swinging$"
                   "player: strand SwingJump$" "player: strand GroundJump$" "player: strand hidden$")
endfunction()
