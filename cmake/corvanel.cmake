# corvanel_library(<folder> [DEPENDS <lib>...]): a static library of every .cpp under the folder
# (a folder without sources yet becomes an interface library). Headers are included from the root,
# as "model/horse/horse.h". A file named main.cpp is a program entry and stays out of the library.
function(corvanel_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(target corvanel_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# corvanel_test_suite(<folder> [DEPENDS <lib>...] [TIMEOUT <s>] [COSTS <regex> <s>...]): one
# GoogleTest program of every .cpp under tests/<folder>, registered with ctest test by test.
# COSTS gives the tests whose full name matches a regex (the first that matches) their time in
# seconds.
function(corvanel_test_suite name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPENDS;COSTS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${name})
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} corvanel_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    CORVANEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CORVANEL_BIN_DIR="${CORVANEL_BIN_DIR}")
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES ENVIRONMENT "CORVANEL_NO_DIALOGS=1"
    DISCOVERY_TIMEOUT 60)
  # SDL's dummy audio driver, and the game's seeds counted from a fixed number instead of the
  # clock (CORVANEL_SEED), so that a test that plays a new world meets the same world on every
  # machine and every run. Set from a file of the suite's own: the discovery's property list
  # would split the two at their semicolon.
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake
    "foreach(test IN LISTS ${target}_TESTS)\n  set_tests_properties(\"\${test}\" PROPERTIES ENVIRONMENT_MODIFICATION \"SDL_AUDIODRIVER=set:dummy;CORVANEL_SEED=set:1986\")\nendforeach()\n")
  # A suite whose tests outlast the run's default (whole races drawn in 3D) names its own limit.
  if(ARG_TIMEOUT)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${target}_timeout.cmake)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${target}_timeout.cmake
      "foreach(test IN LISTS ${target}_TESTS)\n  set_tests_properties(\"\${test}\" PROPERTIES TIMEOUT ${ARG_TIMEOUT})\nendforeach()\n")
  endif()
  # A parallel run starts the long tests first, so that none of them is left to run alone at the
  # end. ctest orders by the times of its last run; a fresh clone has none, and takes these.
  if(ARG_COSTS)
    set(costs_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_costs.cmake)
    set(body "foreach(test IN LISTS ${target}_TESTS)\n")
    while(ARG_COSTS)
      list(POP_FRONT ARG_COSTS pattern seconds)
      string(APPEND body "  if(test MATCHES [==[${pattern}]==])\n"
                         "    set_tests_properties(\"\${test}\" PROPERTIES COST ${seconds})\n"
                         "    continue()\n  endif()\n")
    endwhile()
    string(APPEND body "endforeach()\n")
    file(WRITE ${costs_file} "${body}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${costs_file})
  endif()
endfunction()
