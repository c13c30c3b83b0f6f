#!/usr/bin/env python3
"""Runs bench_package and compares the package's work with its baseline of the same bytes:
Build (32 MiB viewer, 8 MiB folder) with reading them and writing one file safely, Extract
with copying the payload and writing its files safely, and the runner's unpack of a 64 MiB
bundle with inflating it alone. Prints the median times and ratios; exits with 1 when a
ratio is above 1.3, with 2 on a build that is not Release.

Usage: bench/output/package/package_ratio.py <bench_package binary>
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent.parent / "support"))
from bench_results import check_pairs  # noqa: E402

CASES = [
    ("build", "Build/real_time", "ReadAndWriteBuildBytes/real_time", 1.3),
    ("extract", "Extract/real_time", "CopyPayloadAndFiles/real_time", 1.3),
    ("runner unpack", "UnpackBundle/real_time", "InflateBundle/real_time", 1.3),
]
REPETITIONS = 5


if __name__ == "__main__":
    sys.exit(check_pairs(__doc__, CASES, REPETITIONS))
