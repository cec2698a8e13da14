# The second launch on a first run's save folder reads every file and writes
# none: each file is byte for byte as the first run left it.
include(${CMAKE_CURRENT_LIST_DIR}/save_checks.cmake)
set(first ${DATA}/../boot_300.data)
file(GLOB names RELATIVE "${first}" "${first}/*")
expect_files(${names})
foreach(name IN LISTS names)
  expect_same_bytes(${name} ${first}/${name})
endforeach()
expect_trace_count("save: wrote " 0 "writes")
expect_trace_count("save: data root initialised, Success" 1 "data root reports Success")
