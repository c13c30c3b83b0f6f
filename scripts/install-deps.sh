#!/usr/bin/env bash
# Installs the Debian packages the project needs, then the pinned web player (Ruffle) into
# the build folder; installs nothing when all are present.
# Usage: [TARVENY_BUILD_DIR=build] scripts/install-deps.sh [--fuzz | --bench]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # build
  cmake ninja-build g++ pkg-config lld
  # libraries
  qt6-base-dev zlib1g-dev libcurl4-openssl-dev libsodium-dev
  libjpeg62-turbo-dev libturbojpeg0-dev libpng-dev libtiff-dev libgif-dev
  libmp3lame-dev libpulse-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev
  # Video CD images and disc burning
  vcdimager cdrdao
  # data discs and disc images
  xorriso
  # the tests from outside start the programs on a virtual X server and look at them with
  # xwininfo and xwd; the screen saver test draws into a window of its own there
  xvfb x11-utils x11-apps libx11-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev python3 ffmpeg lame
  # printed PDFs read back by the print tests
  poppler-utils
  # local servers of the online tests: TLS certificates, and the FTP server
  libssl-dev python3-pyftpdlib python3-openssl
  # comma-decimal locales for the locale-independence tests
  locales-all
  # the desktop entry and the show files' type: validated and registered at install
  desktop-file-utils shared-mime-info
  # fonts that stand in for the Windows ones
  fonts-dejavu-core fonts-liberation fonts-comic-neue
  # the browser test of the exported web page
  chromium chromium-driver
)
# npm fetches the web player. A Node.js from elsewhere brings its own npm, which Debian's
# package would conflict with.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(npm)
fi

if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang)
fi
# The effects benchmark compares with ImageMagick.
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(imagemagick)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg -s "$package" >/dev/null 2>&1; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The web player exactly as the lock file pins it (integrity checked by npm), into the build
# folder, where the build copies it into the shipped content. Its package runs no scripts.
web_player_source=third_party/ruffle
web_player_target=${TARVENY_BUILD_DIR:-build}/third_party/ruffle
if [[ ! -f "$web_player_target/node_modules/@ruffle-rs/ruffle/package.json" ]] ||
   ! cmp -s "$web_player_source/package-lock.json" "$web_player_target/package-lock.json"; then
  echo "Installing the web player into $web_player_target"
  mkdir -p "$web_player_target"
  cp "$web_player_source/package.json" "$web_player_source/package-lock.json" "$web_player_target/"
  (cd "$web_player_target" && npm ci --ignore-scripts --no-audit --no-fund)
fi
