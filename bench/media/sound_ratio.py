#!/usr/bin/env python3
"""Runs bench_sound and times the reference programs on the same signal files: `lame
--decode` for decoding, `lame -t` in the same mode (plain stereo, default bit rate, no
Info tag) for encoding, and `mpg123 -w` when installed (reported only). Every figure is
the best of five runs. Prints the times and the ratios and exits with 1 when a target is
missed:

  DecodeMp3ToWav                  <= 1.2  x lame --decode
  each ResamplePcm16              <= 0.2  x lame --decode
  each CompressWavFile            <= 0.5  x lame --decode
  EncodeWavToMp3                  <= 1.15 x lame -t

Usage: bench/media/sound_ratio.py <bench_sound binary>
"""
import json
import pathlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from bench_results import require_release_build  # noqa: E402

RUNS = 5

# (benchmark name prefix, reference, limit)
TARGETS = [
    # File to file, as lame --decode works. Mp3ToPcm decodes into memory and writes no
    # file: not the same work, so it is reported only.
    ("DecodeMp3ToWav", "lame --decode", 1.2),
    ("ResamplePcm16/", "lame --decode", 0.2),
    ("CompressWavFile/", "lame --decode", 0.5),
    ("EncodeWavToMp3", "lame -t", 1.15),
]

SECONDS_PER_UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def best_benchmark_times(binary, folder):
    """The best wall-clock time in seconds of each benchmark over RUNS repetitions."""
    environment = dict(os.environ, TARVENY_BENCH_SOUND_DIR=folder)
    result = subprocess.run(
        [binary, "--benchmark_format=json", f"--benchmark_repetitions={RUNS}"],
        check=True, capture_output=True, text=True, env=environment)
    best = {}
    for entry in json.loads(result.stdout)["benchmarks"]:
        if entry.get("run_type") != "iteration":
            continue
        if entry.get("error_occurred"):
            raise RuntimeError(f"{entry['run_name']}: {entry.get('error_message')}")
        seconds = entry["real_time"] * SECONDS_PER_UNIT[entry["time_unit"]]
        name = entry["run_name"].removesuffix("/real_time")
        best[name] = min(seconds, best.get(name, seconds))
    return best


def best_program_time(arguments):
    """The best wall-clock time in seconds of RUNS runs of a program (no shell)."""
    best = None
    for _ in range(RUNS):
        start = time.perf_counter()
        subprocess.run(arguments, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def reference_times(lame, folder):
    signal_wav = os.path.join(folder, "signal.wav")
    signal_mp3 = os.path.join(folder, "signal.mp3")
    references = {
        "lame --decode": best_program_time(
            [lame, "--decode", "--silent", signal_mp3, os.path.join(folder, "lame-decoded.wav")]),
        "lame -t": best_program_time(
            [lame, "-t", "-m", "s", "--silent", signal_wav,
             os.path.join(folder, "lame-encoded.mp3")]),
    }
    mpg123 = shutil.which("mpg123")
    if mpg123:
        references["mpg123 -w"] = best_program_time(
            [mpg123, "-q", "-w", os.path.join(folder, "mpg123-decoded.wav"), signal_mp3])
    return references


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    require_release_build(sys.argv[1])
    lame = shutil.which("lame")
    if not lame:
        print("lame is not installed (scripts/install-deps.sh installs it)", file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory(prefix="tarveny-sound-bench-") as folder:
        ours = best_benchmark_times(sys.argv[1], folder)
        references = reference_times(lame, folder)

    print(f"best of {RUNS} runs, wall-clock seconds")
    for name, seconds in references.items():
        print(f"  {name:38} {seconds:8.3f}")
    missed = []
    for name, seconds in ours.items():
        target = next((t for t in TARGETS if name.startswith(t[0])), None)
        if target is None:
            print(f"  {name:38} {seconds:8.3f}")
            continue
        _, reference, limit = target
        ratio = seconds / references[reference]
        verdict = "ok" if ratio <= limit else "MISSED"
        print(f"  {name:38} {seconds:8.3f}  {ratio:5.2f} x {reference} (limit {limit:g}) {verdict}")
        if ratio > limit:
            missed.append(name)
    if "mpg123 -w" in references:
        print(f"  lame --decode / mpg123 -w: "
              f"{references['lame --decode'] / references['mpg123 -w']:.2f} (reported only)")
    for prefix, _, _ in TARGETS:
        if not any(name.startswith(prefix) for name in ours):
            print(f"no benchmark result for {prefix}", file=sys.stderr)
            missed.append(prefix)
    if missed:
        print("missed: " + ", ".join(missed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
