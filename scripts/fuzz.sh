#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs one of them for a while,
# starting from seeds that the target writes with the project's own writers.
#
# Usage: scripts/fuzz.sh <target> [seconds] [libFuzzer options...]
#        scripts/fuzz.sh --list
# Example: scripts/fuzz.sh fuzz_uncompress_block 60
#
# The corpus grows in build-fuzz/corpus/<target>/; a finding is written to
# build-fuzz/findings/<target>/ and makes the script exit non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" == "--list" ]]; then
  sed -n 's/^tarveny_add_fuzz_target(\([a-z0-9_]*\).*/\1/p' fuzz/CMakeLists.txt
  exit 0
fi
target=${1:?"usage: scripts/fuzz.sh <target> [seconds] (scripts/fuzz.sh --list names them)"}
seconds=${2:-60}
shift $(($# >= 2 ? 2 : 1))

if ! sed -n 's/^tarveny_add_fuzz_target(\([a-z0-9_]*\).*/\1/p' fuzz/CMakeLists.txt |
    grep -qx "$target"; then
  echo "unknown fuzz target: $target (scripts/fuzz.sh --list names them)" >&2
  exit 2
fi

build_dir=${TARVENY_FUZZ_BUILD_DIR:-build-fuzz}
TARVENY_BUILD_DIR="$build_dir" scripts/install-deps.sh --fuzz
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTARVENY_FUZZ=ON -DBUILD_TESTING=OFF
cmake --build "$build_dir" --target "$target"

corpus="$build_dir/corpus/$target"
findings="$build_dir/findings/$target"
mkdir -p "$corpus" "$findings"
binary="$build_dir/fuzz/$target"
TARVENY_FUZZ_SEED_DIR="$corpus" "$binary"

# Targets that read files keep them in the temporary folder; memory is faster than a disc.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then
  export TMPDIR=/dev/shm
fi
exec "$binary" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$findings/" "$@" "$corpus"
