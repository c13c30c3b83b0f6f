"""What the ratio scripts ask of the build whose benchmarks they run."""
import pathlib
import sys


def build_type_of(binary):
    """CMAKE_BUILD_TYPE of the build folder that holds the binary (the nearest folder above
    it with a CMakeCache.txt); None when there is no such folder."""
    for folder in pathlib.Path(binary).resolve().parents:
        cache = folder / "CMakeCache.txt"
        if cache.is_file():
            for line in cache.read_text(errors="replace").splitlines():
                if line.startswith("CMAKE_BUILD_TYPE:"):
                    return line.partition("=")[2].strip()
            return ""
    return None


def require_release_build(binary):
    """Ends the script (exit status 2) unless the binary comes from a Release build: the
    figures of an unoptimised or debug build say nothing about the targets."""
    build_type = build_type_of(binary)
    if build_type == "Release":
        return
    found = "no build folder" if build_type is None else f"a build of type '{build_type}'"
    print(f"{binary} comes from {found}; ratios are measured on Release builds only "
          "(configure with -DCMAKE_BUILD_TYPE=Release, see bench/README.md)", file=sys.stderr)
    sys.exit(2)
