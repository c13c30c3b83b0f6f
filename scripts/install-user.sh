#!/usr/bin/env bash
# Installs Tarveny for the current user into ~/.local (after ./run.sh or ./test.sh built
# it), then registers its desktop entry and its show files with the desktop.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${TARVENY_BUILD_DIR:-build}
prefix=${TARVENY_PREFIX:-$HOME/.local}
cmake --build "$build_dir"
cmake --install "$build_dir" --prefix "$prefix"
update-desktop-database "$prefix/share/applications" || true
update-mime-database "$prefix/share/mime"
if command -v gtk-update-icon-cache >/dev/null; then
  gtk-update-icon-cache -q -t "$prefix/share/icons/hicolor" || true
fi
echo "Installed into $prefix; start it with $prefix/bin/tarveny or from the desktop's menu."
