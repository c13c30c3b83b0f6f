#!/bin/sh
# Offered by the desktop when the disc is mounted: plays the disc's shows.
exec "$(dirname "$0")/tarveny-viewer.run" "$@"
