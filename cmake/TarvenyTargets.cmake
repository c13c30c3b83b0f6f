# Compiler settings shared by every target of the project.

include(${CMAKE_CURRENT_LIST_DIR}/TarvenyTests.cmake)

if(TARVENY_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer for the whole suite (it cannot be combined with AddressSanitizer).
if(TARVENY_TSAN)
    if(TARVENY_SANITIZE OR TARVENY_FUZZ)
        message(FATAL_ERROR "TARVENY_TSAN cannot be combined with TARVENY_SANITIZE or TARVENY_FUZZ")
    endif()
    add_compile_options(-fsanitize=thread)
    add_link_options(-fsanitize=thread)
endif()

if(TARVENY_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TARVENY_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # Every report stops the run, so that the finding is saved as fuzz/README.md says.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                        -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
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

# A program records only the shared libraries it calls: every library a test program loads
# costs each of its processes start-up time, and most test programs never reach the video
# code that needs FFmpeg.
add_link_options(LINKER:--as-needed)

# Unity builds: each target compiles its sources in batches, so the headers they share are
# parsed once a batch instead of once a file. Names local to a .cpp file must therefore
# differ between the files of one target (TgaHeader, not Header); configure with
# -DCMAKE_UNITY_BUILD=OFF to compile file by file.
set(CMAKE_UNITY_BUILD ON CACHE BOOL "Compile the sources of each target in batches")
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16 CACHE STRING "Sources in one unity batch")

# Warnings of the project's own code; third-party headers come in as system headers.
function(tarveny_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Qt Widgets headers cost a Widgets source file most of its compile time: the targets
# that use them precompile the few that nearly every one of their files includes.
function(tarveny_qt_widgets_headers target)
    target_precompile_headers(${target} PRIVATE <QApplication> <QWidget> <QPainter> <QImage>
                              <QString> <QKeyEvent> <QMouseEvent> <string> <vector> <memory>
                              <functional>)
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
    if(app_kind STREQUAL "widgets")
        tarveny_qt_widgets_headers(${target})
    endif()
    # Test code is glue around the layers, which keep their own optimisation: at -O1 the
    # test programs build in about half the time of -O3 and run as fast.
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
    tarveny_warnings(${target})
    tarveny_register_test_suites(${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
