#!/usr/bin/env python3
"""Runs bench_video_export and checks its two targets: the show's export to a Video CD
stream takes at most `export_limit` times (1.2 unless given) the longer of its two halves
(drawing its frames; encoding those frames and its sound), since they overlap on two
threads; and the encoder alone takes at most `encoder_limit` times (1.5 unless given) the
ffmpeg program encoding the same raw frames and sound to the same format, box and settings.
Prints the median times, the ratios and the export's rate as a multiple of real time (the
show lasts 50 seconds); exits with 1 past a limit, with 2 on a build that is not Release.

Usage: bench/output/video/video_export_ratio.py <bench_video_export binary> [export_limit
       [encoder_limit]]
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
from bench_results import median_times, milliseconds_of, require_release_build  # noqa: E402

SHOW_SECONDS = 50
REPETITIONS = 5


def main():
    if len(sys.argv) not in (2, 3, 4):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    binary = sys.argv[1]
    export_limit = float(sys.argv[2]) if len(sys.argv) >= 3 else 1.2
    encoder_limit = float(sys.argv[3]) if len(sys.argv) == 4 else 1.5
    require_release_build(binary)
    # The five exports measure memory, not time, and would only lengthen the run.
    times = median_times(binary, REPETITIONS, interleaved=True,
                         benchmark_filter="-FiveExportsOfOneShow")
    names = ["ExportsTheShow", "RendersTheFrames", "EncodesTheFrames", "FfmpegEncodes"]
    found = milliseconds_of(times, names)
    if found is None:
        return 2
    export, render, encode, ffmpeg = found
    export_ratio = export / max(render, encode)
    encoder_ratio = encode / ffmpeg
    print(f"export {export:.0f} ms, drawing {render:.0f} ms, encoding {encode:.0f} ms: "
          f"ratio {export_ratio:.2f} (limit {export_limit:g}); the export runs "
          f"{SHOW_SECONDS / (export / 1000):.1f} times real time")
    print(f"encoder {encode:.0f} ms, ffmpeg {ffmpeg:.0f} ms: ratio {encoder_ratio:.2f} "
          f"(limit {encoder_limit:g})")
    return 0 if export_ratio <= export_limit and encoder_ratio <= encoder_limit else 1


if __name__ == "__main__":
    sys.exit(main())
