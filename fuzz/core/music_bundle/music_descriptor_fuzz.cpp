// The music descriptor reader on any bytes: a descriptor that reads must write again and
// read back equal.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/archive/archive.h"
#include "core/music_bundle/music_descriptor.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using tarveny::Archive;
using tarveny::ArchiveError;
using tarveny::MusicDescriptor;
using tarveny::fuzz::Require;

// Reads a descriptor from the input, stores it in a new archive and reads that back, expecting
// equal fields. Stored serves both the seeds and the check, so both go through the same writer.
std::vector<uint8_t> Stored(const MusicDescriptor& descriptor) {
    Archive archive = Archive::ForStoring();
    descriptor.Write(archive);
    return archive.TakeStoredBytes();
}

tarveny::fuzz::Seeds MakeSeeds() {
    // The second descriptor has a title of 300 characters, more than a single length byte could
    // count, next to empty texts and a zero.
    return {Stored({"Sunny Day", "Sunny_Day", "The Band", "Pop", 123456}),
            Stored({std::string(300, 't'), "", "", "", 0})};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    MusicDescriptor descriptor;
    try {
        Archive archive = Archive::ForLoadingView(std::span<const uint8_t>(data, size));
        // A refusal is accepted here only. Once a descriptor has been read, an ArchiveError from
        // the steps below is not caught and ends the run as a failure.
        descriptor = MusicDescriptor::Read(archive);
    } catch (const ArchiveError&) {
        return 0;
    }
    const std::vector<uint8_t> written = Stored(descriptor);
    Archive reloading = Archive::ForLoadingView(written);
    Require(MusicDescriptor::Read(reloading) == descriptor,
            "a written descriptor reads back equal");
    return 0;
}
