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
from bench_results import check_pairs  # noqa: E402

CASES = [
    ("clips", "PackClips/real_time", "ReadAndWriteClips/real_time", 1.3),
    ("music", "PackMusic/real_time", "ReadAndWriteMusic/real_time", 1.5),
    ("site", "BuildSite/real_time", "ThumbnailsAndCopies/real_time", 1.3),
]
REPETITIONS = 5


if __name__ == "__main__":
    sys.exit(check_pairs(__doc__, CASES, REPETITIONS))
