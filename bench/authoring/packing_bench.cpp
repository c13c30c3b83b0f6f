// The packers beside the file work they cannot avoid: each case packs a source tree, and
// its baseline reads the same files and writes one file per output folder safely, so the
// ratio shows what the packing adds (archives, scrambling, coding, thumbnails).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "authoring/packing/batch_report.h"
#include "authoring/packing/clip_source_packing.h"
#include "authoring/packing/music_packing.h"
#include "authoring/packing/web_thumbnail.h"
#include "authoring/packing/website_builder.h"
#include "core/clip_bundle/clip_bundle.h"
#include "core/files/file_bytes.h"
#include "core/files/safe_file_writer.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Creates a source tree in a scratch folder, then times either a packer or plain reading and
// writing over that tree. MakeClipTree, MakeSongTree and MakeSite do the set-up before the timed
// loop, with repeatable bytes from Filler. Scratch owns the folder, so it must be declared first
// and outlive the paths taken from it. The two halves of a pair report the same number of items or
// bytes per iteration, which makes their rates comparable; a change to one count has to be made in
// both.
constexpr int kClips = 300;
constexpr int kClipFolders = 10;
constexpr std::size_t kClipBytes = 200 * 1024;
constexpr int kSongs = 20;
constexpr std::size_t kSongBytes = 4 * 1024 * 1024;
constexpr int kSiteBundles = 300;

// Fills the buffer from a linear congruential generator, so a seed gives the same bytes on each
// run. Multiplying by an odd constant keeps the start states of different seeds apart. The byte
// comes from bits 16 to 23, because the low bits of such a generator repeat quickly. Seed 0 starts
// at state 1, steps to 2745024 and yields 41 first.
std::vector<uint8_t> Filler(std::size_t size, int seed) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1;
    for (uint8_t& byte : bytes) {
        state = state * 214013u + 2531011u;
        byte = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

// Parent folders that already exist are accepted, so many files can go into one folder without a
// check by the caller.
void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    WriteFileSafely(path.string(), bytes);
}

// A scratch folder for one benchmark, removed at the end.
class Scratch {
public:
    // Clears what an interrupted run may have left. Each benchmark needs a name of its own, since
    // a second Scratch of the same name would delete the first one's files.
    explicit Scratch(const std::string& name) : root_(fs::temp_directory_path() / ("tarveny-bench-" + name)) {
        fs::remove_all(root_);
    }
    // Runs after the timed loop has ended, so the deletion is not measured.
    ~Scratch() { fs::remove_all(root_); }
    const fs::path& Root() const { return root_; }

private:
    fs::path root_;
};

// Reads every file below the source and writes, per folder, one file of their total size.
void ReadAndWritePerFolder(const fs::path& source, const fs::path& output) {
    // The iterator yields the folders below the source but not the source itself, so files lying
    // directly in it are not read. The output must be outside the source, or the walk could meet
    // the folders it is creating.
    for (const fs::directory_entry& folder : fs::recursive_directory_iterator(source)) {
        if (!folder.is_directory()) {
            continue;
        }
        std::vector<uint8_t> joined;
        for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
            if (file.is_regular_file()) {
                const auto bytes = ReadFileBytes(file.path().string());
                joined.insert(joined.end(), bytes->begin(), bytes->end());
            }
        }
        // The relative path keeps the layout: Group3 becomes Group3/joined.bin below the output.
        // With 300 clips in 10 groups, each joined file holds 30 movies of 204800 bytes and their
        // thumbnails.
        Write(output / fs::relative(folder.path(), source) / "joined.bin", joined);
    }
}

// Spreads the clips by remainder, so clip 37 becomes Group7/Clip37.swf with Clip37.jpg beside it.
// The clip number seeds the movie bytes, so the movies differ, while the thumbnail is made once
// and shared.
void MakeClipTree(const fs::path& source) {
    const std::vector<uint8_t> thumbnail = test::MakeTestJpeg(80, 65);
    for (int clip = 0; clip < kClips; ++clip) {
        const fs::path base = source / ("Group" + std::to_string(clip % kClipFolders)) / ("Clip" + std::to_string(clip));
        Write(base.string() + ".swf", Filler(kClipBytes, clip));
        Write(base.string() + ".jpg", thumbnail);
    }
}

void PackClips(benchmark::State& state) {
    const Scratch scratch("clips");
    const fs::path source = scratch.Root() / "Clipart_Source-Bench";
    MakeClipTree(source);
    for (auto _ : state) {
        // A fresh report for each pass, so nothing gathered in one pass carries over to the next.
        BatchReport report;
        PackClipSourceTree(source.string(), "", {}, report);
    }
    // Counts 300 per iteration, so the reported rate reads as clips per second.
    state.SetItemsProcessed(state.iterations() * kClips);
}
// Wall-clock time is used because time spent waiting for the disk does not show in CPU time.
BENCHMARK(PackClips)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadAndWriteClips(benchmark::State& state) {
    const Scratch scratch("clips-baseline");
    const fs::path source = scratch.Root() / "Clipart_Source-Bench";
    MakeClipTree(source);
    for (auto _ : state) {
        // Out lies beside the source folder, so later iterations still read the same input.
        ReadAndWritePerFolder(source, scratch.Root() / "Out");
    }
    state.SetItemsProcessed(state.iterations() * kClips);
}
BENCHMARK(ReadAndWriteClips)->Unit(benchmark::kMillisecond)->UseRealTime();

void MakeSongTree(const fs::path& source) {
    for (int song = 0; song < kSongs; ++song) {
        // Twenty songs over four styles give five in each; song 7 becomes Style3/Song_7.mp3 with a
        // text file of the same stem.
        const fs::path base = source / ("Style" + std::to_string(song % 4)) / ("Song_" + std::to_string(song));
        Write(base.string() + ".mp3", Filler(kSongBytes, song));
        Write(base.string() + ".txt", {'A', 'n', 'n', '\n'});
    }
}

void PackMusic(benchmark::State& state) {
    const Scratch scratch("music");
    const fs::path source = scratch.Root() / "Music_Source";
    MakeSongTree(source);
    for (auto _ : state) {
        BatchReport report;
        PackMusicSourceTree(source.string(), {}, report);
    }
    // One iteration stands for 20 songs of 4 MiB, so 80 MiB; the small text files are not counted.
    // The cast keeps the product signed.
    state.SetBytesProcessed(state.iterations() * kSongs * static_cast<int64_t>(kSongBytes));
}
BENCHMARK(PackMusic)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadAndWriteMusic(benchmark::State& state) {
    const Scratch scratch("music-baseline");
    const fs::path source = scratch.Root() / "Music_Source";
    MakeSongTree(source);
    for (auto _ : state) {
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(source)) {
            // The extension test passes over the style folders and the text files, so the baseline
            // moves just the song bytes that are counted.
            if (file.path().extension() == ".mp3") {
                const fs::path target = scratch.Root() / "Out" / fs::relative(file.path(), source);
                Write(target, *ReadFileBytes(file.path().string()));
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * kSongs * static_cast<int64_t>(kSongBytes));
}
BENCHMARK(ReadAndWriteMusic)->Unit(benchmark::kMillisecond)->UseRealTime();

fs::path MakeSite(const Scratch& scratch) {
    const fs::path root = scratch.Root() / "Site";
    for (const char* page : {"themetemplate.html", "customtemplate.html", "clipmusic.html"}) {
        Write(root / "Website" / page, {'<', '!', '-', 'S', 'T', 'A', 'R', 'T', '-', '-', '>', '\n'});
    }
    // One bundle is built in memory and saved 300 times under different names, so the site's
    // bundles have equal contents.
    ClipBundle bundle;
    ClipEntry entry;
    entry.thumbnail = test::MakeTestJpeg(80, 65);
    entry.movie = Filler(kClipBytes, 1);
    bundle.entries.push_back(entry);
    for (int index = 0; index < kSiteBundles; ++index) {
        const fs::path path = root / "ClipArt-DownloadMore" / ("Group" + std::to_string(index % kClipFolders)) /
                              ("Clip" + std::to_string(index) + ".qvc");
        // Save is called directly here and not through Write, so the group folder has to be made
        // first.
        fs::create_directories(path.parent_path());
        bundle.Save(path.string());
    }
    return root;
}

void BuildSite(benchmark::State& state) {
    const Scratch scratch("site");
    const fs::path root = MakeSite(scratch);
    for (auto _ : state) {
        BatchReport report;
        BuildWebsite(root.string(), DiskFileTimes(), {}, report);
    }
    state.SetItemsProcessed(state.iterations() * kSiteBundles);
}
BENCHMARK(BuildSite)->Unit(benchmark::kMillisecond)->UseRealTime();

// Per bundle what the site cannot avoid: its thumbnail made, the bundle copied.
void ThumbnailsAndCopies(benchmark::State& state) {
    const Scratch scratch("site-baseline");
    const fs::path root = MakeSite(scratch);
    const fs::path output = scratch.Root() / "Out";
    // Made once before timing, as this loop does not go through Write, which creates folders
    // elsewhere.
    fs::create_directories(output);
    for (auto _ : state) {
        // Restarts with each iteration, so the names 0 to 299 are used again and the output does
        // not grow. Directory order is unspecified, so a number need not match the clip's own.
        int index = 0;
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(root / "ClipArt-DownloadMore")) {
            if (file.is_regular_file()) {
                const std::string name = std::to_string(index++);
                MakeWebThumbnail(file.path().string(), (output / (name + ".jpg")).string(), 40, 30, true);
                CopyFileSafely(file.path().string(), (output / (name + ".qvc")).string());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kSiteBundles);
}
BENCHMARK(ThumbnailsAndCopies)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tarveny
