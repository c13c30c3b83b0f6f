"""What the ratio scripts share: the build type of a benchmark binary, the median times
of its benchmarks, and the check of measured-beside-baseline pairs against their limits."""
import json
import pathlib
import subprocess
import sys


def build_type(binary):
    """CMAKE_BUILD_TYPE of the build folder that holds the binary ("" when unknown)."""
    for folder in pathlib.Path(binary).resolve().parents:
        cache = folder / "CMakeCache.txt"
        if cache.exists():
            for line in cache.read_text().splitlines():
                if line.startswith("CMAKE_BUILD_TYPE:"):
                    return line.split("=", 1)[1]
    return ""


def require_release_build(binary):
    """Ends the script (exit status 2) unless the binary comes from a Release build: the
    figures of an unoptimised or debug build say nothing about the targets."""
    found = build_type(binary)
    if found == "Release":
        return
    print(f"{binary} comes from a build of type '{found or 'unknown'}'; ratios are measured on "
          "Release builds only (configure with -DCMAKE_BUILD_TYPE=Release, see bench/README.md)",
          file=sys.stderr)
    sys.exit(2)


def median_times(binary, repetitions, interleaved=False, benchmark_filter=None):
    """{run name: (median real time, time unit)} of every benchmark of the binary, or of
    those `benchmark_filter` selects. With `interleaved`, the repetitions of the
    benchmarks take turns in a random order, so that a change in the machine's load falls
    on all of them alike."""
    arguments = [binary, "--benchmark_format=json", f"--benchmark_repetitions={repetitions}",
                 "--benchmark_report_aggregates_only=true"]
    if interleaved:
        arguments.append("--benchmark_enable_random_interleaving=true")
    if benchmark_filter:
        arguments.append(f"--benchmark_filter={benchmark_filter}")
    result = subprocess.run(
        arguments,
        check=True, capture_output=True, text=True)
    times = {}
    for entry in json.loads(result.stdout)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            times[entry["run_name"]] = (entry["real_time"], entry["time_unit"])
    return times


def milliseconds_of(times, names):
    """The median of each named benchmark (its run name up to the first "/"), in the
    order named; None, after saying which, when one has no time in milliseconds."""
    found = []
    for name in names:
        key = next((run for run in times if run.split("/")[0] == name), None)
        if key is None or times[key][1] != "ms":
            print(f"no time in milliseconds for {name}", file=sys.stderr)
            return None
        found.append(times[key][0])
    return found


def pairs_within_limits(times, cases):
    """Prints each (name, measured, baseline, limit) case's medians and ratio. 0 when every
    ratio is within its limit, 1 when one is above it, 2 when a pair's time units differ."""
    within = True
    for name, measured, baseline, limit in cases:
        value, unit = times[measured]
        base, base_unit = times[baseline]
        if unit != base_unit:
            print(f"{name}: unexpected time units {unit} and {base_unit}", file=sys.stderr)
            return 2
        ratio = value / base
        within = within and ratio <= limit
        print(f"{name}: {value:.0f} {unit} beside {base:.0f} {unit}: ratio {ratio:.2f} (limit {limit:g})")
    return 0 if within else 1


def check_pairs(usage, cases, repetitions):
    """What a ratio script of (name, measured, baseline, limit) pairs does with the binary
    named on its command line: the usage and 2 without exactly one, 2 on a build that is
    not Release, else the interleaved medians of the repetitions checked by
    pairs_within_limits."""
    if len(sys.argv) != 2:
        print(usage.strip(), file=sys.stderr)
        return 2
    binary = sys.argv[1]
    require_release_build(binary)
    return pairs_within_limits(median_times(binary, repetitions, interleaved=True), cases)
