#!/usr/bin/env bash
# Installs the Debian packages the project needs; installs nothing when all are present.
# Usage: scripts/install-deps.sh [--fuzz | --bench]
set -euo pipefail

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
)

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

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
