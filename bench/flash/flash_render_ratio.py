#!/usr/bin/env python3
"""Runs bench_flash_render on one processor and compares the player, which loads the
show-like movie and renders every frame, with the same pictures drawn directly with
QPainter. Prints both median times, their ratio and the player's rate as a multiple of
real time (the movie plays at 15 frames a second); exits with 1 when the player takes more
than `limit` times as long (1.5 unless given), with 2 on a build that is not Release.

Usage: bench/flash/flash_render_ratio.py <bench_flash_render binary> [limit]
"""
import os
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from bench_results import median_times, require_release_build  # noqa: E402

FRAMES = 50 * 30
FRAMES_PER_SECOND = 15
REPETITIONS = 9


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    binary = sys.argv[1]
    limit = float(sys.argv[2]) if len(sys.argv) == 3 else 1.5
    require_release_build(binary)
    # Both sides on the same processor, taking turns, whatever else the machine is doing.
    os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})
    times = median_times(binary, REPETITIONS, interleaved=True)
    player, unit = times["PlayerRendersEveryFrame/real_time"]
    painter, painter_unit = times["PainterDrawsEveryFrame/real_time"]
    if unit != "ms" or painter_unit != "ms":
        print(f"unexpected time units: {unit} and {painter_unit}", file=sys.stderr)
        return 2
    ratio = player / painter
    real_time = FRAMES / (player / 1000) / FRAMES_PER_SECOND
    print(f"player {player:.0f} ms, QPainter {painter:.0f} ms for {FRAMES} frames: "
          f"ratio {ratio:.2f} (limit {limit:g}); the player renders {real_time:.1f} times "
          f"real time")
    return 0 if ratio <= limit else 1


if __name__ == "__main__":
    sys.exit(main())
