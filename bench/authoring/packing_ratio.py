#!/usr/bin/env python3
"""Runs bench_packing and compares each packer with its baseline of the same file work:
the clip packing (300 clips of 200 KB) with reading them and one safe write per folder,
the music packing (20 MP3 files of 4 MB) with reading and safely writing them, and the
site build (300 bundles) with making each thumbnail and copying each bundle. Prints the
median times and ratios; exits with 1 when a ratio is above its limit (1.3 for the clips
and the site, 1.5 for the music), with 2 on a build that is not Release.

Usage: bench/authoring/packing_ratio.py <bench_packing binary>
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from bench_results import median_times, require_release_build  # noqa: E402

CASES = [
    ("clips", "PackClips/real_time", "ReadAndWriteClips/real_time", 1.3),
    ("music", "PackMusic/real_time", "ReadAndWriteMusic/real_time", 1.5),
    ("site", "BuildSite/real_time", "ThumbnailsAndCopies/real_time", 1.3),
]
REPETITIONS = 5


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    binary = sys.argv[1]
    require_release_build(binary)
    times = median_times(binary, REPETITIONS, interleaved=True)
    within = True
    for name, packer, baseline, limit in CASES:
        packed, unit = times[packer]
        base, base_unit = times[baseline]
        if unit != base_unit:
            print(f"{name}: unexpected time units {unit} and {base_unit}", file=sys.stderr)
            return 2
        ratio = packed / base
        within = within and ratio <= limit
        print(f"{name}: {packed:.0f} {unit} beside {base:.0f} {unit}: ratio {ratio:.2f} (limit {limit:g})")
    return 0 if within else 1


if __name__ == "__main__":
    sys.exit(main())
