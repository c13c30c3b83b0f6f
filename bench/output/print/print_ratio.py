#!/usr/bin/env python3
"""Runs bench_print and checks its two targets: printing 50 photos without decorations
takes at most `plain_limit` times (1.2 unless given) rendering, decoding and drawing the
same photos into a PDF at the same places; with decorations at most `decorated_limit`
times (1.5 unless given) building the 50 photo movies, rendering each once and drawing
the stills into a PDF at the same places. Prints the median times and the ratios; exits
with 1 past a limit, with 2 on a build that is not Release.

Usage: bench/output/print/print_ratio.py <bench_print binary> [plain_limit [decorated_limit]]
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
from bench_results import median_times, milliseconds_of, require_release_build  # noqa: E402

REPETITIONS = 5


def main():
    if len(sys.argv) not in (2, 3, 4):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    binary = sys.argv[1]
    plain_limit = float(sys.argv[2]) if len(sys.argv) >= 3 else 1.2
    decorated_limit = float(sys.argv[3]) if len(sys.argv) == 4 else 1.5
    require_release_build(binary)
    times = median_times(binary, REPETITIONS, interleaved=True)
    names = ["PrintsPlainPhotos", "DrawsPlainPhotos", "PrintsDecoratedPhotos", "DrawsPhotoStills"]
    found = milliseconds_of(times, names)
    if found is None:
        return 2
    plain, drawn, decorated, stills = found
    plain_ratio = plain / drawn
    decorated_ratio = decorated / stills
    print(f"without decorations: print {plain:.0f} ms, baseline {drawn:.0f} ms: ratio "
          f"{plain_ratio:.2f} (limit {plain_limit:g})")
    print(f"with decorations: print {decorated:.0f} ms, baseline {stills:.0f} ms: ratio "
          f"{decorated_ratio:.2f} (limit {decorated_limit:g})")
    return 0 if plain_ratio <= plain_limit and decorated_ratio <= decorated_limit else 1


if __name__ == "__main__":
    sys.exit(main())
