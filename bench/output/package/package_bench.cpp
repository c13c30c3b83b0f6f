// The self-running package beside the file work it cannot avoid: Build (a 32 MiB viewer and
// an 8 MiB folder) beside reading those bytes and writing them into one file safely, Extract
// beside copying the payload and writing its files safely, and the runner's unpack of a
// 64 MiB bundle beside inflating it alone. package_ratio.py checks the ratios.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/archive/archive.h"
#include "core/bytes/byte_order.h"
#include "core/coders/zlib_stream.h"
#include "core/files/file_bytes.h"
#include "core/files/safe_file_writer.h"
#include "core/package/movie_packager.h"
#include "core/package/output_settings_fields.h"
#include "core/package/package_format.h"
#include "core/package/show_output_settings.h"
#include "core/files/stdio_file.h"
#include "viewer/runner/viewer_bundle.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// The sizes multiply out to the file's totals: 4 show files of 2 MiB are the 8 MiB folder, and 16
// bundle files of 4 MiB are the 64 MiB bundle.
constexpr std::size_t kViewerBytes = 32u << 20;
constexpr int kShowFiles = 4;
constexpr std::size_t kShowFileBytes = 2u << 20;
constexpr int kBundleFiles = 16;
constexpr std::size_t kBundleFileBytes = 4u << 20;

// Bytes that deflate about as well as programs do: runs of a few values among noise.
std::vector<uint8_t> PackageFiller(std::size_t size, int seed) {
    std::vector<uint8_t> bytes(size);
    // The same seed gives the same bytes in every run, and different seeds give the files
    // different noise. The arithmetic is unsigned, so overflow simply wraps at 32 bits.
    uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1;
    for (std::size_t index = 0; index < size; ++index) {
        state = state * 214013u + 2531011u;
        // The top four bits range over 0 to 15, so about 6 bytes in 16 are noise. The others hold
        // index / 64, a value that changes every 64 bytes and repeats after 16 KiB, which gives
        // deflate its matches.
        bytes[index] = (state >> 28) < 6 ? static_cast<uint8_t>(state >> 16) : static_cast<uint8_t>(index / 64);
    }
    return bytes;
}

class PackageScratch {
public:
    PackageScratch() : root_(fs::temp_directory_path() / "tarveny-bench-package") {
        // The folder's name is the same in each run, so whatever an interrupted run left there
        // goes first. A missing folder is no error here.
        fs::remove_all(root_);
        fs::create_directories(root_ / "show");
        fs::create_directories(root_ / "work");
        WriteFileSafely((root_ / "viewer").string(), PackageFiller(kViewerBytes, 1));
        for (int index = 0; index < kShowFiles; ++index) {
            WriteFileSafely((root_ / "show" / ("file" + std::to_string(index))).string(),
                            PackageFiller(kShowFileBytes, 10 + index));
        }
        settings_.SetLogo(Picture());
    }
    ~PackageScratch() { fs::remove_all(root_); }

    std::string Path(const std::string& name) const { return (root_ / name).string(); }
    ShowOutputSettings& Settings() { return settings_; }

private:
    fs::path root_;
    ShowOutputSettings settings_;
};

// Made at the first call, so any benchmark can run alone under a filter and still find its inputs.
// The folder is removed when the static is destroyed at exit.
PackageScratch& Scratch() {
    static PackageScratch scratch;
    return scratch;
}

// Also the setup step of Extract and CopyPayloadAndFiles, which read the show.run written here.
// The output and the work folder lie beside "show", not in it, so repeated builds start from the
// same four files.
bool BuildPackage() {
    MoviePackager packager;
    return packager.Build(Scratch().Path("viewer"), Scratch().Path("show"), Scratch().Path("show.run"),
                          kProgramPackageKind, Scratch().Path("work"), "", "", Scratch().Settings());
}

void Build(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildPackage());
    }
}

void ReadAndWriteBuildBytes(benchmark::State& state) {
    for (auto _ : state) {
        // One writer takes all 40 MiB, the viewer first and then the show files, and commits once
        // at the end, so the cost of a safe write is paid once per iteration.
        SafeFileWriter output(Scratch().Path("copy.run"));
        output.Write(*ReadFileBytes(Scratch().Path("viewer")));
        for (int index = 0; index < kShowFiles; ++index) {
            output.Write(*ReadFileBytes(Scratch().Path("show/file" + std::to_string(index))));
        }
        benchmark::DoNotOptimize(output.Commit());
    }
}

void Extract(benchmark::State& state) {
    // Built before the loop, so it is not timed and the benchmark doesn't depend on Build having
    // run.
    BuildPackage();
    fs::create_directories(Scratch().Path("extracted"));
    for (auto _ : state) {
        MoviePackager packager;
        int32_t kind = 0;
        std::string first;
        std::string second;
        ShowOutputSettings read;
        benchmark::DoNotOptimize(packager.Extract(Scratch().Path("show.run"), Scratch().Path("extracted"),
                                                  kind, first, second, read));
    }
}

void CopyPayloadAndFiles(benchmark::State& state) {
    BuildPackage();
    fs::create_directories(Scratch().Path("copied"));
    const uint64_t size = fs::file_size(Scratch().Path("show.run"));
    for (auto _ : state) {
        const std::vector<uint8_t> package = *ReadFileBytes(Scratch().Path("show.run"));
        // The viewer's 32 MiB come first in the package, so everything after them counts as
        // payload, whatever follows the show's own bytes included.
        const std::span<const uint8_t> payload(package.data() + kViewerBytes, size - kViewerBytes);
        WriteFileSafely(Scratch().Path("copied/pts.dat"), payload);
        for (int index = 0; index < kShowFiles; ++index) {
            // The payload goes out a second time in slices cut purely by size: file 3 takes the
            // bytes from 6 MiB to 8 MiB. The payload must therefore hold at least 8 MiB, or
            // subspan is undefined.
            WriteFileSafely(Scratch().Path("copied/file" + std::to_string(index)),
                            payload.subspan(static_cast<std::size_t>(index) * kShowFileBytes, kShowFileBytes));
        }
    }
}

// A program of the runner's form without the runner: the bundle and its trailer, then a
// small payload and the package trailer.
struct BundleProgram {
    std::string path;
    // The compressed stream alone, kept in memory so that InflateBundle works on the same bytes as
    // UnpackBundle without reading the file.
    std::vector<uint8_t> deflated;
};

const BundleProgram& Bundle() {
    static const BundleProgram program = [] {
        Archive archive = Archive::ForStoring();
        PayloadHeader{1, kViewerBundleKind, "", ""}.Transfer(archive);
        OutputSettingsFields fields;
        TransferOutputSettingsFields(archive, fields);
        for (const int32_t value : {1, 0, 0}) {  // a picture record of 0 x 0
            archive.WriteInt32(value);
        }
        // The count comes before the name and content pairs, and must equal the number of pairs
        // the loop writes.
        archive.WriteInt32(kBundleFiles);
        for (int index = 0; index < kBundleFiles; ++index) {
            archive.WriteString("lib" + std::to_string(index) + ".so");
            archive.WriteByteArray(PackageFiller(kBundleFileBytes, 100 + index));
        }
        BundleProgram made{Scratch().Path("bundle.run"), *DeflateStream(archive.StoredBytes())};
        std::vector<uint8_t> file = made.deflated;
        const std::vector<uint8_t> payload(64, 7);
        // The first pass adds only the bundle's trailer, as the stream is already in the file; the
        // second adds the payload and then its trailer. With a 64-byte payload the bundle's
        // trailer ends 64 + 8 = 72 bytes before the end of the file, so both can be found from the
        // end backwards.
        for (const auto& [length, marker] : {std::pair{made.deflated.size(), kViewerBundleMarker},
                                             std::pair{payload.size(), kPackageMarker}}) {
            if (marker == kPackageMarker) {
                file.insert(file.end(), payload.begin(), payload.end());
            }
            uint8_t trailer[8];
            // Each trailer is eight bytes, the length and then the marker, both little-endian. The
            // length covers only the data before the trailer, not the trailer itself.
            PutLittleEndian32(trailer, static_cast<uint32_t>(length));
            PutLittleEndian32(trailer + 4, marker);
            file.insert(file.end(), trailer, trailer + 8);
        }
        WriteFileSafely(made.path, file);
        return made;
    }();
    return program;
}

void UnpackBundle(benchmark::State& state) {
    // Fetched before the loop, so making and deflating the bundle is never timed.
    const BundleProgram& program = Bundle();
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration must unpack into an absent folder, or later ones would meet the files of
        // the first. The removal is kept out of the measured time.
        fs::remove_all(Scratch().Path("cache"));
        state.ResumeTiming();
        StdioFile file = OpenFileForReading(program.path);
        std::string error;
        // Opening the file and finding the bundle in it are timed along with the unpacking.
        const auto bundle = ViewerBundle::Find(file.get(), *StdioFileSize(file.get()), error);
        benchmark::DoNotOptimize(bundle->UnpackInto(Scratch().Path("cache"), error));
    }
}

void InflateBundle(benchmark::State& state) {
    const BundleProgram& program = Bundle();
    for (auto _ : state) {
        // Inflates from memory to memory under the limit ViewerBundle declares, so the difference
        // from UnpackBundle is the file work and the handling of entries.
        benchmark::DoNotOptimize(InflateStream(program.deflated, ViewerBundle::kMaxUnpackedBytes));
    }
}

// Wall-clock time is used because much of the work is file access, and CPU time would leave out
// the waiting.
BENCHMARK(Build)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadAndWriteBuildBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Extract)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CopyPayloadAndFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UnpackBundle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(InflateBundle)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tarveny
