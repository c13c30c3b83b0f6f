#!/usr/bin/env bash
# Starts the built program offscreen with a show path, in fresh folders with the welcome
# box and the tips off, waits until its first tick wrote "FirstTimeRun" 0, then ends it.
#   smoke_test.sh TARVENY
set -euo pipefail
program=$1
home=$(mktemp -d)
pid=
cleanup() {
  if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$home"
}
trap cleanup EXIT

export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export XDG_RUNTIME_DIR=$home/runtime TMPDIR=$home/tmp
export TARVENY_DOCUMENTS_DIR=$home/documents QT_QPA_PLATFORM=offscreen TARVENY_AUDIO=null
mkdir -p "$XDG_CONFIG_HOME/Ostrevane" "$TARVENY_DOCUMENTS_DIR" "$TMPDIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"
profile="$XDG_CONFIG_HOME/Ostrevane/Tarveny 1.0.conf"
printf '[Settings]\nWelcome=0\nTips=0\n' > "$profile"
printf '\006QV_DOC' > "$TARVENY_DOCUMENTS_DIR/My show.qvm"

"$program" "$TARVENY_DOCUMENTS_DIR/My show.qvm" &
pid=$!
for _ in $(seq 1 300); do
  if grep -q '^FirstTimeRun=0' "$profile" 2>/dev/null; then
    echo "started"
    exit 0
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "tarveny ended before its first tick" >&2
    exit 1
  fi
  sleep 0.1
done
echo "no first tick within 30 seconds" >&2
exit 1
