# Installs the build into PREFIX and runs the installed pom headless from
# another folder: it must find its data in PREFIX/share/pom and boot to the KIV top.
#   -DBUILD=<build folder> -DPREFIX=<fresh install prefix>
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})\n${out}${err}")
endif()
foreach(f bin/pom share/pom/Scenes/LOGO.json share/pom/KIVDatabase/MstCommonItemData.json)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()
if(EXISTS "${PREFIX}/share/pom/Test")
  message(FATAL_ERROR "the install holds the engine tests' fixtures")
endif()
set(ENV{POM_ASSETS} "")
execute_process(COMMAND "${PREFIX}/bin/pom" --headless --frames 600 --no-save --trace
                WORKING_DIRECTORY "/"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed pom exited with ${rc}\n${err}")
endif()
foreach(line "scene: load finish KIV_TopBaseUI" "scene: fade in end" "run: end")
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the installed pom's trace lacks '${line}'\n${err}")
  endif()
endforeach()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "the installed pom reported:\n${err}")
endif()
# Passed: the install (a full copy of the game and its data) goes.
file(REMOVE_RECURSE "${PREFIX}")
