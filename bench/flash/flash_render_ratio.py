#!/usr/bin/env python3
"""Runs bench_flash_render on one processor and compares the player, which loads the
show-like movie and renders every frame, with the same pictures drawn directly with
QPainter. Prints both median times, their ratio and the player's rate as a multiple of
real time (the movie plays at 15 frames a second); the same for the colour-transform case
(a 640 x 640 photo faded and tinted frame by frame). Exits with 1 when the player takes
more than `limit` times as long in either (1.5 unless given), with 2 on a build that is
not Release.

In the same run, each template movie of the content library is played and rendered for
600 frames; its time per frame is set beside the show-like movie's, and the script also
exits with 1 when a template takes more than 2.5 times as long per frame.

Usage: bench/flash/flash_render_ratio.py <bench_flash_render binary> [limit]
"""
import os
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from bench_results import median_times, require_release_build  # noqa: E402

FRAMES = 50 * 30
FADE_FRAMES = 3 * 100
TEMPLATE_FRAMES = 600
TEMPLATE_LIMIT = 2.5
TEMPLATE_CASE = "TemplateRendersEveryFrame/"
FRAMES_PER_SECOND = 15
REPETITIONS = 9


def templates_within_limit(times, player_per_frame):
    """Prints each template's time per frame beside the show-like movie's; false when one
    takes more than TEMPLATE_LIMIT times as long (or when no template was measured)."""
    within = True
    names = sorted(name for name in times if name.startswith(TEMPLATE_CASE))
    for name in names:
        milliseconds, unit = times[name]
        if unit != "ms":
            print(f"unexpected time unit for {name}: {unit}", file=sys.stderr)
            return False
        ratio = milliseconds / TEMPLATE_FRAMES / player_per_frame
        template = name[len(TEMPLATE_CASE):].removesuffix("/real_time")
        print(f"template {template}: {milliseconds / TEMPLATE_FRAMES:.2f} ms a frame, "
              f"ratio {ratio:.2f} to the show-like movie (limit {TEMPLATE_LIMIT:g})")
        within = within and ratio <= TEMPLATE_LIMIT
    if not names:
        print("no template was measured: build the content library first", file=sys.stderr)
    return within and bool(names)


def milliseconds_of(times, names):
    """The median times of the benchmarks named, in milliseconds; None (said why) when one
    is in another unit."""
    values = []
    for name in names:
        value, unit = times[name + "/real_time"]
        if unit != "ms":
            print(f"unexpected time unit for {name}: {unit}", file=sys.stderr)
            return None
        values.append(value)
    return values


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
    pairs = milliseconds_of(times, ["PlayerRendersEveryFrame", "PainterDrawsEveryFrame",
                                    "PlayerFadesAPhoto", "PainterFadesAPhoto"])
    if pairs is None:
        return 2
    player, painter, fade_player, fade_painter = pairs
    ratio = player / painter
    real_time = FRAMES / (player / 1000) / FRAMES_PER_SECOND
    print(f"player {player:.0f} ms, QPainter {painter:.0f} ms for {FRAMES} frames: "
          f"ratio {ratio:.2f} (limit {limit:g}); the player renders {real_time:.1f} times "
          f"real time")
    fade_ratio = fade_player / fade_painter
    print(f"colour transforms: player {fade_player:.1f} ms, QPainter {fade_painter:.1f} ms for "
          f"{FADE_FRAMES} frames: ratio {fade_ratio:.2f} (limit {limit:g})")
    templates = templates_within_limit(times, player / FRAMES)
    return 0 if ratio <= limit and fade_ratio <= limit and templates else 1

if __name__ == "__main__":
    sys.exit(main())
