# pom_module(<name> <dirs> [DEPS <targets...>] [TEST_DEPS <targets...>])
#
# A static library from every *.cpp below <dirs> (a ;-list), except *_test.cpp,
# and, when tests are on, a test binary <name>_tests from the *_test.cpp files
# below the same folders, linked with the library and TEST_DEPS (game tests
# link the whole game: a stage test runs the real player). Folders with no
# sources yet give an INTERFACE library.
function(pom_module name dirs)
  cmake_parse_arguments(PM "" "" "DEPS;TEST_DEPS" ${ARGN})
  set(srcs "")
  set(tests "")
  foreach(d IN LISTS dirs)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${d}/*.cpp")
    list(APPEND srcs ${s})
  endforeach()
  foreach(f IN LISTS srcs)
    if(f MATCHES "_test\\.cpp$")
      list(APPEND tests ${f})
    endif()
  endforeach()
  if(tests)
    list(REMOVE_ITEM srcs ${tests})
  endif()

  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${PM_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${PM_DEPS})
  endif()

  if(POM_BUILD_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} ${PM_TEST_DEPS} GTest::gmock GTest::gtest GTest::gtest_main)
    target_compile_definitions(${name}_tests PRIVATE POM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_test(NAME ${name} COMMAND ${name}_tests)
    set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} TIMEOUT 900)
  endif()
endfunction()
