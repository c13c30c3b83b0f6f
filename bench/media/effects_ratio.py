#!/usr/bin/env python3
"""Runs bench_effects and, in the same run, ImageMagick's equivalents on the same photo
(4000 x 3000, written by the benchmark as photo.ppm and turned into an MPC file on a
memory-backed file system). Each ImageMagick figure is the best of five runs of
`convert photo.mpc OP null:` minus the best of five of `convert photo.mpc null:`, once with
`-limit thread 1` and once without; the benchmark's figures are its best of five at 1
thread and at all. Prints ImageMagick's resource limits (a pixel cache spilled to disc
would flatter us), both times and the ratios, and exits with 1 when any ratio is above 1.0.

Usage: bench/media/effects_ratio.py <bench_effects binary> [effect names]
The optional second argument, a regular expression such as 'FishEye|TransformBlur', runs
only the effects whose whole name it matches.
Needs ImageMagick: `magick`, or Debian 12's `convert` (scripts/install-deps.sh --bench).
"""
import json
import math
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from bench_results import require_release_build  # noqa: E402

RUNS = 5
SECONDS_PER_UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def cone_kernel(radius):
    """Blur's kernel: (1 - d)^2 with d the distance from the centre over the half diagonal."""
    side = 2 * radius + 1
    diagonal = math.sqrt(2 * (0.5 * side) ** 2)
    weights = [(1 - math.hypot(i - radius, j - radius) / diagonal) ** 2
               for i in range(side) for j in range(side)]
    return f"{side}x{side}: " + ",".join(f"{w:.6f}" for w in weights)


SHARPEN = "3x3: -1,-2,-1,-2,30,-2,-1,-2,-1"
NORMALISED = ["-define", "convolve:scale=!"]

# (benchmark name, ImageMagick operation or None when timed alone)
PAIRS = [
    ("Blur", NORMALISED + ["-morphology", "Convolve", cone_kernel(3)]),
    ("Sharpen", NORMALISED + ["-morphology", "Convolve", SHARPEN]),
    ("Silhouette", ["-morphology", "Convolve", "3x3: -1,-1,-1,-1,8,-1,-1,-1,-1"]),
    ("StoneEngraved", ["-bias", "50%", "-morphology", "Convolve", "3x3: -1,0,0,0,0,0,0,0,1"]),
    ("OilPainting", ["-statistic", "Median", "3x3", "-statistic", "Median", "3x3"]
     + NORMALISED + ["-morphology", "Convolve", SHARPEN]),
    ("OldFilm", ["-define", "modulate:colorspace=HSL", "-modulate", "100,60,90"]),
    ("Ghost", ["-define", "modulate:colorspace=HSL", "-modulate", "60,100,100"]),
    ("NormalizeLightness", ["-define", "modulate:colorspace=HSL", "-modulate", "80,100,100"]),
    ("Noise", ["-spread", "6"]),
    ("FrostedGlass", ["-spread", "10", "-blur", "1x1"]),
    ("Dithered", ["-dither", "FloydSteinberg", "-monochrome"]),
    ("Mozaik", ["-scale", "25%", "-scale", "400%"]),
    ("Twister", ["-swirl", "20"]),
    ("FishEye", ["-implode", "-0.5"]),
    ("Cylinder", ["-distort", "Polar", "0"]),
    ("Wavy", ["-wave", "90x400"]),
    ("AffineTransform", ["-distort", "SRT", "20"]),
    ("TrapezoidHorizontal", ["-distort", "Perspective", "0,0 0,0 3999,0 3999,0 0,2999 1000,2999 3999,2999 3000,2999"]),
    ("TrapezoidVertical", ["-distort", "Perspective", "0,0 0,0 3999,0 3999,750 0,2999 0,2999 3999,2999 3999,2250"]),
    ("Skew", ["-shear", "7x5"]),
    ("TransformBlur", ["-rotational-blur", "5"]),
    ("Crystalize", None),
    ("RainDrops", None),
    ("Ripple", None),
    ("DipInWater", None),
]


def imagemagick():
    for name in ("magick", "convert"):
        if shutil.which(name):
            return [name]
    print("ImageMagick is missing: scripts/install-deps.sh --bench installs it", file=sys.stderr)
    sys.exit(2)


def best_benchmark_times(binary, folder, names):
    """{(name, threads): best seconds} over RUNS repetitions."""
    environment = dict(os.environ, TARVENY_BENCH_EFFECTS_DIR=folder)
    result = subprocess.run([binary, "--benchmark_format=json", f"--benchmark_repetitions={RUNS}",
                             f"--benchmark_filter=^({names})/"],
                            check=True, capture_output=True, text=True, env=environment)
    best = {}
    for entry in json.loads(result.stdout)["benchmarks"]:
        if entry.get("run_type") != "iteration":
            continue
        name, threads = entry["run_name"].split("/")[:2]
        seconds = entry["real_time"] * SECONDS_PER_UNIT[entry["time_unit"]]
        key = (name, int(threads))
        best[key] = min(seconds, best.get(key, seconds))
    return best


def best_time(arguments):
    best = math.inf
    for _ in range(RUNS):
        start = time.perf_counter()
        subprocess.run(arguments, check=True, capture_output=True)
        best = min(best, time.perf_counter() - start)
    return best


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    binary = sys.argv[1]
    names = sys.argv[2] if len(sys.argv) == 3 else ".*"
    require_release_build(binary)
    program = imagemagick()
    shm = "/dev/shm" if os.path.isdir("/dev/shm") else None
    with tempfile.TemporaryDirectory(dir=shm) as folder:
        ours = best_benchmark_times(binary, folder, names)
        mpc = os.path.join(folder, "photo.mpc")
        subprocess.run(program + [os.path.join(folder, "photo.ppm"), mpc], check=True)
        print(subprocess.run(program + ["-list", "resource"], capture_output=True, text=True).stdout)
        print(f"cores: {os.cpu_count()}")
        missed = []
        print(f"{'effect':22} {'threads':>7} {'ours s':>8} {'IM s':>8} {'ratio':>6}")
        for name, operation in PAIRS:
            if not re.fullmatch(names, name):
                continue
            for threads, limit in ((1, ["-limit", "thread", "1"]), (0, [])):
                own = ours.get((name, threads))
                if own is None:
                    continue
                if operation is None:
                    print(f"{name:22} {threads or 'all':>7} {own:8.3f} {'-':>8} {'-':>6}")
                    continue
                base = best_time(program + limit + [mpc, "null:"])
                theirs = best_time(program + limit + [mpc] + operation + ["null:"]) - base
                ratio = own / theirs if theirs > 0 else math.inf
                print(f"{name:22} {threads or 'all':>7} {own:8.3f} {theirs:8.3f} {ratio:6.2f}")
                if ratio > 1.0:
                    missed.append((name, threads, ratio))
        for name, threads, ratio in missed:
            print(f"missed: {name} at {threads or 'all'} threads, ratio {ratio:.2f}")
        return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
