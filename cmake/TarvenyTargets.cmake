# Compiler settings shared by every target of the project.

if(TARVENY_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(TARVENY_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TARVENY_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# The crash report follows the chain of frame pointers.
add_compile_options(-fno-omit-frame-pointer)

# lld links the large test executables much faster than GNU ld.
option(TARVENY_USE_LLD "Link with lld when the compiler accepts -fuse-ld=lld" ON)
if(TARVENY_USE_LLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld TARVENY_HAVE_LLD)
    if(TARVENY_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

# Warnings of the project's own code; third-party headers come in as system headers.
function(tarveny_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# A layer library: tarveny_add_layer(tarveny_core) with sources added by the subfolders.
function(tarveny_add_layer target)
    add_library(${target} STATIC)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    tarveny_warnings(${target})
endfunction()

# A test executable of one layer, with the test main of the given Qt application kind
# (core: QCoreApplication; gui: QGuiApplication on the offscreen platform; widgets:
# QApplication on the offscreen platform).
function(tarveny_add_layer_tests target app_kind)
    add_executable(${target})
    target_link_libraries(${target} PRIVATE tarveny_test_support tarveny_test_main_${app_kind}
                          GTest::gtest GTest::gmock)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <string> <vector>
                              <filesystem>)
    tarveny_warnings(${target})
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
