#!/bin/sh
# Started by hand from the disc: plays the disc's shows.
exec "$(dirname "$0")/tarveny-viewer.run" "$@"
