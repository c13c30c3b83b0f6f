#!/usr/bin/env python3
"""Runs bench_swf_rewrite and compares the rewrite of the 50-photo show movie with a plain
copy of the output's size, eleven repetitions taking turns. Prints both median times and
their ratio; exits with 1 when the rewrite takes more than `limit` times as long as the
copy (1.3 unless given).

Usage: bench/show/swf/swf_rewrite_ratio.py <bench_swf_rewrite binary> [limit]
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
from bench_results import median_times, require_release_build  # noqa: E402


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    require_release_build(sys.argv[1])
    limit = float(sys.argv[2]) if len(sys.argv) == 3 else 1.3
    # Taking turns in a random order, so that a change in the machine's load falls on both.
    times = median_times(sys.argv[1], 11, interleaved=True)
    rewrite, unit = times["Rewrite"]
    copy, copy_unit = times["CopyOfTheOutputSize"]
    if unit != copy_unit:
        print(f"different time units: {unit} and {copy_unit}", file=sys.stderr)
        return 2
    ratio = rewrite / copy
    print(f"rewrite {rewrite:.1f} {unit}, copy {copy:.1f} {unit}, ratio {ratio:.2f} (limit {limit:g})")
    return 0 if ratio <= limit else 1


if __name__ == "__main__":
    sys.exit(main())
