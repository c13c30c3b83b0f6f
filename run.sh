#!/usr/bin/env bash
# Installs what is missing, builds into build/ (the shipped content included) and starts
# Tarveny with the arguments given, e.g. ./run.sh "My show.qvm"
set -euo pipefail
cd "$(dirname "$0")"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run.sh: Tarveny needs a desktop: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  exit 1
fi

scripts/install-deps.sh
build_dir=${TARVENY_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-Release}
cmake --build "$build_dir" --target tarveny tarveny_content_library
exec "$build_dir/app/tarveny" "$@"
