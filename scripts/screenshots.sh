#!/usr/bin/env bash
# Writes a screenshot of every dialog and control of the gallery, with an index.html that
# shows them all: scripts/screenshots.sh [FOLDER]   (default: build/screenshots/gallery)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARVENY_BUILD_DIR:-$root/build}
folder=${1:-$build/screenshots/gallery}

cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target tarveny-gallery
QT_QPA_PLATFORM=offscreen "$build/ui/tarveny-gallery" --screenshots "$folder"
echo "Screenshots in $folder/index.html"
