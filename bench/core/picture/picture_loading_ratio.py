#!/usr/bin/env python3
"""Runs bench_picture_loading and checks its two targets on median times:
(a) LoadJpegScaledIntoBox at least 3 times faster than FullDecodeThenBicubic;
(b) Bicubic at most 1.5 times QtSmooth's time in each of the three resize cases.
Prints every time and ratio, and the resizer's scratch memory beside its result's size
(BicubicScratch, reported only); exits with 1 when a target is missed.

The benchmark runs on one processor, so that both sides get the same resources whatever
else the machine is doing (QImage::scaled and BicubicResizer both spread large pictures
over several threads); --all-processors lets it use every processor instead.

Usage: bench/core/picture/picture_loading_ratio.py <bench_picture_loading binary>
           [--all-processors]
"""
import json
import pathlib
import os
import subprocess
import sys

# Target (b): the bicubic resizer's time beside Qt's smooth scaling, at most.
BICUBIC_LIMIT = 1.5

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
from bench_results import require_release_build  # noqa: E402


def median_times(binary):
    result = subprocess.run(
        [binary, "--benchmark_format=json", "--benchmark_repetitions=5",
         "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True)
    times = {}
    for entry in json.loads(result.stdout)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            times[entry["run_name"]] = (entry["real_time"], entry.get("label", ""),
                                        entry.get("scratch_MB"), entry.get("result_MB"))
    return times


def main():
    arguments = sys.argv[1:]
    all_processors = "--all-processors" in arguments
    arguments = [argument for argument in arguments if argument != "--all-processors"]
    if len(arguments) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    require_release_build(arguments[0])
    if not all_processors:
        os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})
    times = median_times(arguments[0])
    ok = True
    scaled = times["LoadJpegScaledIntoBox/real_time"][0]
    full = times["FullDecodeThenBicubic/real_time"][0]
    speedup = full / scaled
    print(f"(a) LoadJpegScaled {scaled:.1f} ms, full decode + bicubic {full:.1f} ms: "
          f"{speedup:.1f} times faster (target at least 3)")
    ok = ok and speedup >= 3
    for case in range(3):
        bicubic, label = times[f"Bicubic/{case}/real_time"][:2]
        qt = times[f"QtSmooth/{case}/real_time"][0]
        ratio = bicubic / qt
        print(f"(b) {label}: bicubic {bicubic:.1f} ms, Qt {qt:.1f} ms: "
              f"{ratio:.2f} times Qt's time (target at most {BICUBIC_LIMIT:g})")
        ok = ok and ratio <= BICUBIC_LIMIT
    for case in range(2):
        _, label, scratch, result = times[f"BicubicScratch/{case}/real_time"]
        print(f"    {label}: scratch at most {scratch:.1f} MB, result {result:.1f} MB")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
