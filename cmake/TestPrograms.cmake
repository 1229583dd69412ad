include(GoogleTest)

# folivox_add_test_program(<name> LABEL <deliverable> DIR <folder> LIBS <targets...>
#                          [SET_ENV <NAME=value>] [ONE_PROCESS <group=gtest filter>...])
# One test program per module folder: every .cpp in DIR, compiled in unity batches and
# registered test by test with ctest. The tests of a ONE_PROCESS group share one costly run (a
# static set of scanned spreads, say) that each process would repeat: they are registered as one
# ctest test, <name>.<group>, running the filter's tests in one process.
# The deliverable's tests/support folder (shared fixtures) and the top tests/support folder
# (helpers of every deliverable) are on the include path.
function(folivox_add_test_program name)
  cmake_parse_arguments(ARG "" "LABEL;DIR;SET_ENV" "LIBS;ONE_PROCESS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_executable(${name} ${sources})
  # Compiled in batches of 8 as the libraries are: most of a test file's compile time is the
  # headers it shares with its neighbours.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Shared test helpers of the deliverable, when it has any.
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/support)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests/support)
  endif()
  # Helpers shared by the tests of every deliverable.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  # One more variable for the program's tests (a second ENVIRONMENT entry would not survive the
  # discovery's argument lists).
  set(extra_environment)
  if(ARG_SET_ENV)
    string(REPLACE "=" "=set:" modification "${ARG_SET_ENV}")
    set(extra_environment ENVIRONMENT_MODIFICATION ${modification})
  endif()
  set(grouped)
  foreach(group ${ARG_ONE_PROCESS})
    string(REGEX MATCH "^([^=]+)=(.+)$" matched "${group}")
    if(NOT matched)
      message(FATAL_ERROR "ONE_PROCESS entry '${group}' is not <group>=<gtest filter>")
    endif()
    add_test(NAME ${name}.${CMAKE_MATCH_1} COMMAND ${name} --gtest_filter=${CMAKE_MATCH_2})
    # A filter that no longer names a test must not pass quietly.
    set_tests_properties(${name}.${CMAKE_MATCH_1} PROPERTIES LABELS ${ARG_LABEL}
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${extra_environment}
                         FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests")
    list(APPEND grouped ${CMAKE_MATCH_2})
  endforeach()
  set(discovery_filter)
  if(grouped)
    list(JOIN grouped ":" excluded)
    set(discovery_filter TEST_FILTER "-${excluded}")
  endif()
  # A parameterised case is named by its suite's name generator alone: a parameter without a
  # printer of its own prints as its bytes, which change from run to run.
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    NO_PRETTY_VALUES
    ${discovery_filter}
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${extra_environment}
    DISCOVERY_TIMEOUT 60)
endfunction()
