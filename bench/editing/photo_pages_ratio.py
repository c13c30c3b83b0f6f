#!/usr/bin/env python3
"""Runs bench_photo_pages and sets the photo-effects page's work beside the same pixel work
done directly. Apply all (ApplyEffectToSlot over 50 photos with Oil Painting, Crystalize,
Blur and Negative) against decode, effect and encode at quality 90: goal 1.1. The preview
of each of the 23 effects against decoding the same photo: goal 2.0. Prints the medians and
ratios and exits with 1 when a ratio is above its goal.

The benchmark runs on one processor, as the other ratio scripts with work on several
threads do: both sides then get the same resources whatever else the machine is doing,
and the ratio says what the page adds, not how the pool's threads were scheduled;
--all-processors lets it use every processor instead.

Usage: bench/editing/photo_pages_ratio.py <bench_photo_pages binary> [--all-processors]
"""
import os
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from bench_results import median_times, require_release_build  # noqa: E402

APPLY_ALL_GOAL = 1.1
PREVIEW_GOAL = 2.0


def compare(name, measured, baseline, goal):
    ratio = measured[0] / baseline[0]
    verdict = "ok" if ratio <= goal else "MISS"
    print(f"{name}: {measured[0]:.2f} {measured[1]} against {baseline[0]:.2f} {baseline[1]}, "
          f"ratio {ratio:.2f} (goal {goal:g}) {verdict}")
    return ratio <= goal


def main():
    arguments = sys.argv[1:]
    all_processors = "--all-processors" in arguments
    arguments = [argument for argument in arguments if argument != "--all-processors"]
    if len(arguments) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    binary = arguments[0]
    require_release_build(binary)
    if not all_processors:
        os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})
    times = median_times(binary, 5, interleaved=True)
    met = True
    for effect in (18, 10, 3, 17):
        met &= compare(f"Apply all, effect {effect}", times[f"ApplyAll/{effect}/real_time"],
                       times[f"ApplyAllBaseline/{effect}/real_time"], APPLY_ALL_GOAL)
    decode = times["PreviewBaseline/real_time"]
    for effect in range(2, 25):
        met &= compare(f"Preview, effect {effect}", times[f"Preview/{effect}/real_time"], decode,
                       PREVIEW_GOAL)
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
