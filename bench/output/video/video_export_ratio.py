#!/usr/bin/env python3
"""Runs bench_video_export and checks its targets: the show's export to a Video CD stream
runs at least `real_time_minimum` times real time (30 unless given; the show lasts 50
seconds) and takes at most 1.2 times the longer of its two halves (drawing its frames;
encoding those frames and its sound), since they overlap on two threads; and the encoder
alone takes at most `encoder_limit` times (1.0 unless given) the ffmpeg program encoding
the same raw frames and sound to the same format, box and settings. Prints the median
times, the ratios and the export's rate; exits with 1 past a limit, with 2 on a build that
is not Release. The benchmarks reported only (the five exports' memory, the Super Video CD
and Cinepak) are left out of the run.

Usage: bench/output/video/video_export_ratio.py <bench_video_export binary>
       [real_time_minimum [encoder_limit]]
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
from bench_results import median_times, milliseconds_of, require_release_build  # noqa: E402

SHOW_SECONDS = 50
REPETITIONS = 5
EXPORT_LIMIT = 1.2


def main():
    if len(sys.argv) not in (2, 3, 4):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    binary = sys.argv[1]
    real_time_minimum = float(sys.argv[2]) if len(sys.argv) >= 3 else 30
    encoder_limit = float(sys.argv[3]) if len(sys.argv) == 4 else 1.0
    require_release_build(binary)
    # The others are reported only and would lengthen the run (Cinepak by minutes).
    times = median_times(binary, REPETITIONS, interleaved=True,
                         benchmark_filter="-FiveExportsOfOneShow|SuperVideoCd|Cinepak")
    names = ["ExportsTheShow", "RendersTheFrames", "EncodesTheFrames", "FfmpegEncodes"]
    found = milliseconds_of(times, names)
    if found is None:
        return 2
    export, render, encode, ffmpeg = found
    export_ratio = export / max(render, encode)
    real_time = SHOW_SECONDS / (export / 1000)
    encoder_ratio = encode / ffmpeg
    print(f"export {export:.0f} ms, drawing {render:.0f} ms, encoding {encode:.0f} ms: "
          f"ratio {export_ratio:.2f} (limit {EXPORT_LIMIT:g}); the export runs "
          f"{real_time:.1f} times real time (at least {real_time_minimum:g})")
    print(f"encoder {encode:.0f} ms, ffmpeg {ffmpeg:.0f} ms: ratio {encoder_ratio:.2f} "
          f"(limit {encoder_limit:g})")
    met = (export_ratio <= EXPORT_LIMIT and real_time >= real_time_minimum
           and encoder_ratio <= encoder_limit)
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
