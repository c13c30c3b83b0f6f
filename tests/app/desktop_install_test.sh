#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what the desktop sees of it: the
# desktop entry is valid, the show file type is known by name and by content, the icons
# and the shipped content are there.
#   desktop_install_test.sh BUILD_DIR MIME_PROBE
set -euo pipefail
build_dir=$1
probe=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/tarveny.desktop"
update-mime-database "$prefix/share/mime"

printf '\006QV_DOC\001\000\000\000' > "$prefix/x.bin"
cp "$prefix/x.bin" "$prefix/x.qvm"
: > "$prefix/empty.qvm"
types=$(XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$prefix/share:/usr/share" \
        "$probe" "$prefix/empty.qvm" "$prefix/x.bin")
expected=$'application/x-tarveny-show\napplication/x-tarveny-show'
if [[ "$types" != "$expected" ]]; then
  echo "unexpected types: $types" >&2
  exit 1
fi

for size in 16 22 24 32 48 64 128 256; do
  for icon in apps/tarveny.png mimetypes/application-x-tarveny-show.png; do
    test -s "$prefix/share/icons/hicolor/${size}x${size}/$icon" || {
      echo "missing icon ${size}x${size}/$icon" >&2
      exit 1
    }
  done
done
test -x "$prefix/bin/tarveny"
test -d "$prefix/share/tarveny/content/CDTools"
echo "desktop install checked"
