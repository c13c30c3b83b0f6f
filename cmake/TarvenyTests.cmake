# Registering test programs with ctest.

set(TARVENY_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TarvenyTestSuites.cmake)

# tarveny_register_test_suites(<target> [TEST_SUFFIX <suffix>] [TEST_FILTER <gtest filter>]
#                              [PROPERTIES <name> <value> ...])
#
# Registers one ctest entry per test suite of a GoogleTest program, named after the suite
# (plus the suffix): a suite's tests share one process, so the program's start-up is paid
# once a suite rather than once a test. The test main gives each test fresh folders of its
# own. The tests are listed when ctest starts, again whenever the program was rebuilt.
# TEST_FILTER keeps the matching tests only; PROPERTIES are set on every entry (one value
# per property: a list in a value would be split).
function(tarveny_register_test_suites target)
    cmake_parse_arguments(arg "" "TEST_SUFFIX;TEST_FILTER" "PROPERTIES" ${ARGN})
    get_property(counter TARGET ${target} PROPERTY TARVENY_TEST_SUITE_REGISTRATIONS)
    if(NOT counter)
        set(counter 0)
    endif()
    math(EXPR counter "${counter} + 1")
    set_property(TARGET ${target} PROPERTY TARVENY_TEST_SUITE_REGISTRATIONS ${counter})

    set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}-suites-${counter}")
    set(executable "$<TARGET_FILE:${target}>")
    # A sanitizer build starts slowly; listing never takes this long otherwise.
    set(listing_timeout 120)
    file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"if(EXISTS [==[${executable}]==])
  if(NOT EXISTS [==[${base}_tests.cmake]==] OR
     NOT [==[${base}_tests.cmake]==] IS_NEWER_THAN [==[${executable}]==] OR
     NOT [==[${base}_tests.cmake]==] IS_NEWER_THAN [==[${TARVENY_TEST_SUITES_SCRIPT}]==] OR
     NOT [==[${base}_tests.cmake]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    include([==[${TARVENY_TEST_SUITES_SCRIPT}]==])
    tarveny_write_test_suites(
      EXECUTABLE [==[${executable}]==]
      WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==]
      SUFFIX [==[${arg_TEST_SUFFIX}]==]
      FILTER [==[${arg_TEST_FILTER}]==]
      TIMEOUT ${listing_timeout}
      OUTPUT [==[${base}_tests.cmake]==]
      PROPERTIES [==[${arg_PROPERTIES}]==])
  endif()
  include([==[${base}_tests.cmake]==])
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
