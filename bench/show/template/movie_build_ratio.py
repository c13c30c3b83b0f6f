#!/usr/bin/env python3
"""Runs bench_movie_build and compares building the 50-photo show movie with the same
per-slot pixel work done directly (decode, resample to the slot, encode). Prints both
median times, their ratio and the build's split (slot rendering; records and rewrite);
exits with 1 when the build takes more than `limit` times as long (1.0 unless given).

Both run on one processor, so that the build's rendering of slots side by side gains
nothing from spare cores and the ratio compares the work itself, whatever else the machine
is doing; --all-processors lets the benchmark use every processor instead.

Usage: bench/show/template/movie_build_ratio.py <bench_movie_build binary> [limit]
           [--all-processors]
"""
import os
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
from bench_results import median_times, require_release_build  # noqa: E402


def main():
    arguments = sys.argv[1:]
    all_processors = "--all-processors" in arguments
    arguments = [argument for argument in arguments if argument != "--all-processors"]
    if len(arguments) not in (1, 2):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    require_release_build(arguments[0])
    limit = float(arguments[1]) if len(arguments) == 2 else 1.0
    if not all_processors:
        os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})
    times = median_times(arguments[0], 5, interleaved=True)
    build, unit = times["ShowMovieBuild/real_time"]
    baseline, baseline_unit = times["PerSlotPixelWork/real_time"]
    render, _ = times["SlotRendering/real_time"]
    rest, _ = times["RecordsAndRewrite/real_time"]
    if unit != baseline_unit:
        print(f"different time units: {unit} and {baseline_unit}", file=sys.stderr)
        return 2
    ratio = build / baseline
    print(f"build {build:.1f} {unit}, pixel work {baseline:.1f} {unit}, ratio {ratio:.2f} "
          f"(limit {limit:g})")
    print(f"split: slot rendering {render:.1f} {unit}, records and rewrite {rest:.1f} {unit}")
    return 0 if ratio <= limit else 1


if __name__ == "__main__":
    sys.exit(main())
