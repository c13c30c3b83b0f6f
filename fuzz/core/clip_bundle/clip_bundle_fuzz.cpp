// The clip bundle readers on any bytes: the whole bundle, the thumbnail lists' summary and
// the unversioned single clip. A bundle that reads must write again and read back equal,
// and its summary must agree with it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/archive/archive.h"
#include "core/clip_bundle/clip_bundle.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using tarveny::Archive;
using tarveny::ArchiveError;
using tarveny::ClipBundle;
using tarveny::ClipBundleSummary;
using tarveny::ClipEntry;
using tarveny::ClipKind;
using tarveny::fuzz::Require;

// Runs three readers over the same input, each on an archive of its own. CheckWholeBundle goes
// furthest: it reads a bundle, writes it, reads the result again and then compares the summary of
// the original input with the bundle. TryRead only asks that a reader either finishes or throws
// ArchiveError. The seeds are bundles written through Stored and one clip written field by field.
std::vector<uint8_t> Stored(const ClipBundle& bundle) {
    Archive archive = Archive::ForStoring();
    bundle.Write(archive);
    return archive.TakeStoredBytes();
}

tarveny::fuzz::Seeds MakeSeeds() {
    ClipBundle bubbles;
    bubbles.header.title = "Greetings";
    bubbles.header.group = "Speech Bubble";
    bubbles.header.clipKind = ClipKind::SpeechBubble;
    ClipEntry entry;
    entry.hasColor1 = true;
    entry.color1 = 0xFF;
    entry.entryKind = ClipKind::SpeechBubble;
    entry.thumbnail = {0xFF, 0xD8, 0xFF, 0xD9};
    entry.movie = {'F', 'W', 'S', 6, 21, 0, 0, 0};
    bubbles.entries.push_back(entry);
    // The list already holds its own copy of the entry, so the second one differs from the first
    // only in its input fields.
    entry.hasInput = true;
    entry.inputLabel = "Your name";
    entry.inputDefaultText = "Happy Birthday";
    bubbles.entries.push_back(entry);

    ClipBundle voice;
    voice.header.clipKind = ClipKind::RecordedVoice;
    // Starts afresh, so that no colour, picture or input text of the bubble entries gets into the
    // voice bundle.
    entry = ClipEntry{};
    entry.entryKind = ClipKind::RecordedVoice;
    voice.entries.push_back(entry);
    voice.voice = tarveny::VoiceTrailer{1, 2, 22050, 2, 2, 1, {1, 0, 2, 0}};

    // The copies keep the header texts and entries of bubbles and change only the version, so the
    // same content is stored under versions 1 and 4.
    ClipBundle oldest = bubbles;
    oldest.header.version = 1;
    ClipBundle middle = bubbles;
    middle.header.version = 4;

    Archive single = Archive::ForStoring();
    single.WriteString("Old hat");
    single.WriteString("Hair Fun");
    single.WriteUint32(0);
    single.WriteByteArray(entry.thumbnail);
    single.WriteByteArray(bubbles.entries[0].movie);
    return {Stored(bubbles), Stored(voice), Stored(oldest), Stored(middle),
            single.TakeStoredBytes()};
}

void CheckWholeBundle(std::span<const uint8_t> input) {
    ClipBundle bundle;
    try {
        Archive archive = Archive::ForLoadingView(input);
        // Only this first read may throw. An ArchiveError from the writing or reading below is not
        // caught here and ends the run as a failure.
        bundle = ClipBundle::Read(archive);
    } catch (const ArchiveError&) {
        return;
    }
    Archive storing = Archive::ForStoring();
    // Stored drops the result of Write, so the bundle is written by hand here to check it.
    Require(bundle.Write(storing), "a bundle that reads can be written");
    const std::vector<uint8_t> written = storing.TakeStoredBytes();
    Archive reloading = Archive::ForLoadingView(written);
    Require(ClipBundle::Read(reloading) == bundle, "a written bundle reads back equal");

    // Reads the original input, not the rewritten bytes: whatever the full reader accepts, the
    // summary reader must accept too.
    Archive summaryArchive = Archive::ForLoadingView(input);
    const ClipBundleSummary summary = ClipBundleSummary::Read(summaryArchive);
    Require(summary.header == bundle.header, "the summary has the bundle's header");
    Require(summary.entryCount == bundle.entries.size(), "the summary counts the entries");
    // A bundle without entries is valid input, and front() on an empty vector is undefined.
    if (!bundle.entries.empty()) {
        ClipEntry first = bundle.entries.front();
        // The summary leaves out the movie, so the copy must lose it before the two can be equal.
        first.movie.clear();
        Require(summary.firstEntry == first, "the summary holds the first entry");
    }
}

template <typename Read>
void TryRead(std::span<const uint8_t> input, Read read) {
    try {
        Archive archive = Archive::ForLoadingView(input);
        read(archive);
    } catch (const ArchiveError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> input(data, size);
    CheckWholeBundle(input);
    // CheckWholeBundle gets to the summary only when the full bundle reads, so this call covers
    // the inputs that the full reader refuses.
    TryRead(input, ClipBundleSummary::Read);
    TryRead(input, ClipBundle::ReadSingleClip);
    return 0;
}
