#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test.
# Extra arguments go to CMake's configure step, e.g. ./test.sh -DTARVENY_SANITIZE=ON
# The build type is Release (no debug information, the quickest to build); ask for another
# with CMAKE_BUILD_TYPE=RelWithDebInfo ./test.sh or ./test.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
# Read only by a ThreadSanitizer build (-DTARVENY_TSAN=ON), by its build tools and tests.
export TSAN_OPTIONS="suppressions=$PWD/tests/support/tsan_suppressions.txt ${TSAN_OPTIONS:-}"
build_dir=${TARVENY_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-Release} "$@"
cmake --build "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
