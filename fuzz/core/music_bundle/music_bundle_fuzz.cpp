// The music bundle reader on any bytes: a bundle that reads must write again and read back
// equal, in the same layout and with the same (decoded) music.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/archive/archive.h"
#include "core/music_bundle/music_bundle.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using tarveny::Archive;
using tarveny::ArchiveError;
using tarveny::MusicBundle;
using tarveny::MusicLayout;
using tarveny::fuzz::Require;

// Reads a music bundle from the input, writes it through Stored and reads it again, expecting an
// equal bundle. MakeSeeds uses the same Stored, so the seeds are files that the writer itself
// makes. Input that the reader refuses with ArchiveError ends the run without a failure.
std::vector<uint8_t> Stored(const MusicBundle& bundle) {
    Archive archive = Archive::ForStoring();
    bundle.Write(archive);
    return archive.TakeStoredBytes();
}

tarveny::fuzz::Seeds MakeSeeds() {
    MusicBundle coded;
    coded.title = "Sunny Day";
    coded.author = "The Band";
    coded.group = "Pop";
    coded.music = {0xFF, 0xFB, 0x90, 0x64, 1, 2, 3, 4, 5, 6, 7, 8};
    MusicBundle plain = coded;
    plain.layout = MusicLayout::Plain;
    plain.coded = 0;
    // Shares coded = 0 with plain but keeps the default layout, so the coded value and the layout
    // are varied separately.
    MusicBundle uncoded = coded;
    uncoded.coded = 0;
    return {Stored(coded), Stored(plain), Stored(uncoded)};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    MusicBundle bundle;
    try {
        Archive archive = Archive::ForLoadingView(std::span<const uint8_t>(data, size));
        // Only this read is inside the try block. An ArchiveError while writing or reading the
        // bundle again is not caught and counts as a failure.
        bundle = MusicBundle::Read(archive);
    } catch (const ArchiveError&) {
        return 0;
    }
    const std::vector<uint8_t> written = Stored(bundle);
    Archive reloading = Archive::ForLoadingView(written);
    Require(MusicBundle::Read(reloading) == bundle, "a written music bundle reads back equal");
    return 0;
}
