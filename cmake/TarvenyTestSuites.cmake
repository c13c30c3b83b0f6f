# Run by ctest before the tests (see tarveny_register_test_suites in TarvenyTests.cmake):
# lists the tests of one test program and writes one ctest entry per test suite into a
# file that ctest then includes.

function(tarveny_write_test_suites)
    cmake_parse_arguments(arg "" "EXECUTABLE;WORKING_DIR;SUFFIX;FILTER;OUTPUT;TIMEOUT"
                          "PROPERTIES" ${ARGN})
    set(filter_argument)
    if(arg_FILTER)
        set(filter_argument "--gtest_filter=${arg_FILTER}")
    endif()
    execute_process(
        COMMAND "${arg_EXECUTABLE}" --gtest_list_tests ${filter_argument}
        WORKING_DIRECTORY "${arg_WORKING_DIR}"
        TIMEOUT ${arg_TIMEOUT}
        OUTPUT_VARIABLE listing
        ERROR_VARIABLE errors
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Listing the tests of ${arg_EXECUTABLE} failed (${result}):\n"
                            "${listing}${errors}")
    endif()

    # One suite line ("Suite." or "Prefix/Suite/0.  # TypeParam = ...") followed by its
    # tests, each indented by two spaces. Square brackets and semicolons of parameter
    # comments would upset CMake's lists; only the names matter, so comments go first.
    string(REGEX REPLACE "[ ]*#[^\n]*" "" listing "${listing}")
    string(REPLACE "[" "" listing "${listing}")
    string(REPLACE "]" "" listing "${listing}")
    string(REPLACE ";" "" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")

    set(suites)
    set(suite)
    foreach(line IN LISTS lines)
        if(line MATCHES "^  ([^ ]+)$")
            if(suite)
                list(APPEND "tests_of_${suite}" "${CMAKE_MATCH_1}")
            endif()
        elseif(line MATCHES "^([^ ]+)\\.$")
            set(suite "${CMAKE_MATCH_1}")
            list(APPEND suites "${suite}")
        endif()
    endforeach()

    set(script "")
    foreach(suite IN LISTS suites)
        # A filtered registration names its tests one by one; otherwise the suite's pattern
        # also picks up tests added before the next listing.
        if(arg_FILTER)
            list(TRANSFORM "tests_of_${suite}" PREPEND "${suite}.")
            list(JOIN "tests_of_${suite}" ":" suite_filter)
        else()
            set(suite_filter "${suite}.*")
        endif()
        string(REGEX REPLACE "^DISABLED_" "" name "${suite}")
        set(name "${name}${arg_SUFFIX}")
        string(APPEND script
            "add_test([==[${name}]==] [==[${arg_EXECUTABLE}]==] [==[--gtest_filter=${suite_filter}]==])\n"
            "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${arg_WORKING_DIR}]==]"
            " SKIP_RETURN_CODE 77")
        foreach(property IN LISTS arg_PROPERTIES)
            string(APPEND script " [==[${property}]==]")
        endforeach()
        string(APPEND script ")\n")
        if(suite MATCHES "^DISABLED_")
            string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES DISABLED TRUE)\n")
        endif()
    endforeach()
    file(WRITE "${arg_OUTPUT}" "${script}")
endfunction()
