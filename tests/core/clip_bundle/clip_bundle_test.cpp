/*
 * Checks the clip bundle record format in versions 1 to 7, in both directions, against bytes put
 * together by hand. RecordBytes builds the input, ReadBundle and WriteBundle run it through an
 * Archive, and the outcome is compared field by field or byte by byte. Other tests cover the
 * optional voice trailer, the summary that stops early, the unversioned single-clip form, and
 * input that must raise ArchiveError or be refused by the writer.
 */
#include "core/clip_bundle/clip_bundle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/archive/archive.h"
#include "tests/support/record_bytes.h"

namespace tarveny {
namespace {

using test::RecordBytes;

std::vector<uint8_t> BytesOf(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The archive is a view over the caller's bytes, so they have to live until this call returns; a
// temporary passed as the argument does.
ClipBundle ReadBundle(std::span<const uint8_t> bytes) {
    Archive archive = Archive::ForLoadingView(bytes);
    return ClipBundle::Read(archive);
}

std::vector<uint8_t> WriteBundle(const ClipBundle& bundle) {
    Archive archive = Archive::ForStoring();
    // A non-fatal check, since the fatal ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(bundle.Write(archive));
    return archive.TakeStoredBytes();
}

// A version-7 bundle of two speech bubbles; the second brings its own input texts.
RecordBytes GoldenVersion7() {
    RecordBytes bytes;
    // Version, title, group, clip kind 1 (speech bubble), component kind 0 (none) and the entry
    // count.
    bytes.U32(7).String("Greetings").String("Speech Bubble").U32(1).U32(0).U32(2);
    // Entry 1: a red first colour, no second colour, flip not allowed.
    bytes.U32(1).U32(0x0000FF).U32(0).U32(0).U32(1).U32(1).U32(1).U32(1).U32(0).U32(0);
    bytes.Array("JPG1").Array("FWS\x07movie1");
    // Entry 2: the page shows no alignment and no "More settings"; two input texts.
    bytes.U32(0).U32(0xFFFFFF).U32(1).U32(0x00FF00).U32(0).U32(1).U32(0).U32(1).U32(1);
    bytes.U32(1).String("Your name").String("Happy Birthday");
    bytes.Array("").Array("CWS\x07zz");
    return bytes;
}

// The object form of GoldenVersion7; the two must be changed together. Fields not set here rely on
// the ClipEntry defaults matching the bytes, such as the second entry's color1, stored as
// 0xFFFFFF.
ClipBundle GoldenVersion7Bundle() {
    ClipBundle bundle;
    bundle.header = {7, "Greetings", "Speech Bubble", ClipKind::SpeechBubble, ComponentKind::None};
    ClipEntry first;
    first.hasColor1 = true;
    first.color1 = 0x0000FF;
    first.color2 = 0;
    first.entryKind = ClipKind::SpeechBubble;
    first.canFlip = false;
    first.thumbnail = BytesOf("JPG1");
    first.movie = BytesOf("FWS\x07movie1");
    ClipEntry second;
    second.hasColor2 = true;
    second.color2 = 0x00FF00;
    second.alignmentAllowed = false;
    second.moreSettings = false;
    second.entryKind = ClipKind::SpeechBubble;
    second.hasInput = true;
    second.inputLabel = "Your name";
    second.inputDefaultText = "Happy Birthday";
    second.movie = BytesOf("CWS\x07zz");
    bundle.entries = {first, second};
    return bundle;
}

TEST(ClipBundleTest, GoldenVersion7BundleReadsAndWrites) {
    const RecordBytes golden = GoldenVersion7();
    EXPECT_EQ(ReadBundle(golden), GoldenVersion7Bundle());
    EXPECT_EQ(WriteBundle(GoldenVersion7Bundle()), golden.Bytes());
}

// One entry per version: the settings bytes before the thumbnail, built by hand, and the
// entry they read as. The header: title "Hats", group "Fun", clip kind 2 (sound clip),
// from version 2 component kind 5 (photo frame).
struct VersionCase {
    uint32_t version;
    RecordBytes settings;
    ClipEntry expected;
};

// Starts from what an entry holds when its version stores no settings, then applies the
// differences. The kind is SoundClip because versions 1 to 3 store no kind per entry and take the
// header's, which is 2 in OneEntryBundle.
ClipEntry Expected(std::function<void(ClipEntry&)> change) {
    ClipEntry entry;
    entry.entryKind = ClipKind::SoundClip;
    entry.thumbnail = BytesOf("thumb");
    entry.movie = BytesOf("FWSmovie");
    change(entry);
    return entry;
}

// Settings grow with the version. Version 2 stores a flag and value for the first colour, and 3
// adds the same for the second. Version 4 adds alignment, text editing, "More settings" and the
// entry's own kind, 5 adds the flip flag, and 6 the input flag. The two input strings are present
// just when that flag is 1, so the version 7 case, with flag 0, ends without them. A colour value
// is kept even when its flag is 0: version 3 reads 0x123456 with hasColor1 false.
std::vector<VersionCase> VersionCases() {
    return {
        {1, RecordBytes(), Expected([](ClipEntry&) {})},
        {2, RecordBytes().U32(1).U32(0x123456), Expected([](ClipEntry& e) {
             e.hasColor1 = true;
             e.color1 = 0x123456;
         })},
        {3, RecordBytes().U32(0).U32(0x123456).U32(1).U32(0xABCDEF), Expected([](ClipEntry& e) {
             e.color1 = 0x123456;
             e.hasColor2 = true;
             e.color2 = 0xABCDEF;
         })},
        {4, RecordBytes().U32(1).U32(1).U32(0).U32(2).U32(0).U32(1).U32(0).U32(3),
         Expected([](ClipEntry& e) {
             e.hasColor1 = true;
             e.color1 = 1;
             e.color2 = 2;
             e.alignmentAllowed = false;
             e.moreSettings = false;
             e.entryKind = ClipKind::RecordedVoice;
         })},
        {5, RecordBytes().U32(0).U32(0xFFFFFF).U32(0).U32(0).U32(1).U32(0).U32(1).U32(0).U32(0),
         Expected([](ClipEntry& e) {
             e.textEditable = false;
             e.entryKind = ClipKind::ClipArt;
             e.canFlip = false;
         })},
        {6,
         RecordBytes().U32(0).U32(0xFFFFFF).U32(0).U32(0).U32(1).U32(1).U32(1).U32(2).U32(1).U32(1)
             .String("Caption").String("Hello"),
         Expected([](ClipEntry& e) {
             e.hasInput = true;
             e.inputLabel = "Caption";
             e.inputDefaultText = "Hello";
         })},
        {7, RecordBytes().U32(0).U32(0xFFFFFF).U32(0).U32(0).U32(1).U32(1).U32(1).U32(1).U32(1).U32(0),
         Expected([](ClipEntry& e) { e.entryKind = ClipKind::SpeechBubble; })},
    };
}

RecordBytes OneEntryBundle(const VersionCase& c) {
    RecordBytes bytes;
    bytes.U32(c.version).String("Hats").String("Fun").U32(2);
    // Version 1 has no component kind; writing it there would shift the entry count that follows.
    if (c.version >= 2) {
        bytes.U32(5);
    }
    bytes.U32(1).Raw(c.settings).Array("thumb").Array("FWSmovie");
    return bytes;
}

TEST(ClipBundleTest, EveryVersionReadsItsFieldsAndWritesThemExactly) {
    for (const VersionCase& c : VersionCases()) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        const RecordBytes bytes = OneEntryBundle(c);
        const ClipBundle bundle = ReadBundle(bytes);
        EXPECT_EQ(bundle.header.version, c.version);
        EXPECT_EQ(bundle.header.title, "Hats");
        EXPECT_EQ(bundle.header.group, "Fun");
        EXPECT_EQ(bundle.header.clipKind, ClipKind::SoundClip);
        EXPECT_EQ(bundle.header.componentKind,
                  c.version >= 2 ? ComponentKind::PhotoFrame : ComponentKind::None);
        ASSERT_EQ(bundle.entries.size(), 1u);
        EXPECT_EQ(bundle.entries[0], c.expected);
        EXPECT_FALSE(bundle.voice.has_value());
        // Writing back must give the identical bytes, which also catches a field that is read but
        // then dropped or written in another place.
        EXPECT_EQ(WriteBundle(bundle), bytes.Bytes());
    }
}

// The header's version decides what is written, so saving as an older version loses the fields it
// lacks, and reading back gives their defaults.
TEST(ClipBundleTest, OlderVersionsDropTheNewerFields) {
    ClipBundle bundle = GoldenVersion7Bundle();
    bundle.header.version = 5;
    const ClipBundle reread = ReadBundle(WriteBundle(bundle));
    ASSERT_EQ(reread.entries.size(), 2u);
    // Version 5 has no input texts but already has the flip flag, so the first entry's false
    // survives.
    EXPECT_FALSE(reread.entries[1].hasInput);
    EXPECT_TRUE(reread.entries[1].inputLabel.empty());
    EXPECT_FALSE(reread.entries[0].canFlip);
    bundle.header.version = 1;
    const ClipBundle oldest = ReadBundle(WriteBundle(bundle));
    EXPECT_FALSE(oldest.entries[0].hasColor1);
    // Stored as false in version 7; version 1 has no place for it, so the default true comes back.
    // The movie is part of every version and must stay whole.
    EXPECT_TRUE(oldest.entries[1].alignmentAllowed);
    EXPECT_EQ(oldest.entries[1].movie, bundle.entries[1].movie);
}

// The object form of the trailer bytes in the next test: six 32-bit numbers, then an array of six
// bytes.
VoiceTrailer SampleVoice() {
    return VoiceTrailer{1, 2, 22050, 3, 3, 1, {0x01, 0x00, 0xFF, 0x7F, 0x00, 0x80}};
}

// A version 7 bundle with one entry and no trailer. The header kind and the entry kind are
// separate parameters because both must be 3 (recorded voice) for a trailer to be read.
RecordBytes VoiceBundle(uint32_t headerKind, uint32_t entryKind) {
    RecordBytes bytes;
    bytes.U32(7).String("My voice").String("Record Your Voice").U32(headerKind).U32(0).U32(1);
    bytes.U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(1).U32(entryKind).U32(0).U32(0);
    bytes.Array("jpg").Array("FWSvoice");
    return bytes;
}

// With both kinds 3 and bytes left after the entry, those bytes are read as the trailer and
// written back unchanged.
TEST(ClipBundleTest, VoiceTrailerIsReadAfterTheLastVoiceEntry) {
    RecordBytes bytes = VoiceBundle(3, 3);
    bytes.I32(1).I32(2).I32(22050).I32(3).I32(3).I32(1);
    bytes.Array(std::vector<uint8_t>{0x01, 0x00, 0xFF, 0x7F, 0x00, 0x80});
    const ClipBundle bundle = ReadBundle(bytes);
    ASSERT_TRUE(bundle.voice.has_value());
    EXPECT_EQ(*bundle.voice, SampleVoice());
    EXPECT_TRUE(bundle.CanCarryVoice());
    EXPECT_EQ(WriteBundle(bundle), bytes.Bytes());
}

TEST(ClipBundleTest, TrailingBytesOfOtherBundlesAreIgnored) {
    struct Case {
        uint32_t headerKind, entryKind;
    };
    // A saved component ends with an empty array; a voice bundle may have no trailer.
    for (const Case c : {Case{0, 0}, Case{3, 1}, Case{1, 3}}) {
        RecordBytes bytes = VoiceBundle(c.headerKind, c.entryKind);
        bytes.Array("");
        const ClipBundle bundle = ReadBundle(bytes);
        EXPECT_FALSE(bundle.voice.has_value());
        EXPECT_EQ(bundle.entries.size(), 1u);
    }
    // Both kinds are voice but the data ends after the entry: that is a valid bundle without a
    // voice, not a damaged one.
    EXPECT_FALSE(ReadBundle(VoiceBundle(3, 3)).voice.has_value());
}

TEST(ClipBundleTest, ShortVoiceTrailerIsMalformed) {
    RecordBytes bytes = VoiceBundle(3, 3);
    // Three of the trailer's six numbers. Once any trailer bytes exist, the whole trailer has to
    // be there.
    bytes.I32(1).I32(2).I32(22050);
    EXPECT_THROW(ReadBundle(bytes), ArchiveError);
}

TEST(ClipBundleTest, WriterRefusesWhatReadersWouldMisread) {
    ClipBundle bundle = GoldenVersion7Bundle();
    // A speech bubble bundle cannot carry a voice: the reader would skip the trailer, so the
    // writer refuses it.
    bundle.voice = SampleVoice();
    Archive archive = Archive::ForStoring();
    EXPECT_FALSE(bundle.Write(archive));
    // Removed so that the version is the sole reason for the refusals below.
    bundle.voice.reset();
    for (const uint32_t version : {0u, 8u}) {
        bundle.header.version = version;
        EXPECT_FALSE(bundle.Write(archive));
    }
    // One archive serves all three refusals and is still empty, so Write has to check before it
    // stores its first byte.
    EXPECT_TRUE(archive.StoredBytes().empty());
}

TEST(ClipBundleTest, MalformedHeadersAndCountsThrow) {
    const RecordBytes tooManyEntries = RecordBytes().U32(7).String("").String("").U32(0).U32(0)
                                           .U32(3).Array("").Array("").Array("").Array("");
    const RecordBytes unknownVersion = RecordBytes().U32(8).String("").String("").U32(0).U32(0)
                                           .U32(0);
    const RecordBytes versionZero = RecordBytes().U32(0).String("").String("").U32(0).U32(0);
    // Nothing follows the count of 0xFFFFFFFF. The reader must report ArchiveError; another
    // exception, such as a failed allocation for that many entries, would fail the check.
    const RecordBytes hugeCount = RecordBytes().U32(1).String("").String("").U32(0)
                                      .U32(0xFFFFFFFF);
    for (const RecordBytes* bytes : {&tooManyEntries, &unknownVersion, &versionZero, &hugeCount}) {
        EXPECT_THROW(ReadBundle(*bytes), ArchiveError);
        // The summary needs its own archive, positioned at the start. It must reject the same
        // input, although it reads at most one entry.
        Archive archive = Archive::ForLoadingView(*bytes);
        EXPECT_THROW(ClipBundleSummary::Read(archive), ArchiveError);
    }
}

TEST(ClipBundleTest, SummaryStopsAtTheFirstThumbnail) {
    RecordBytes bytes = GoldenVersion7();
    // Cuts three of the six bytes of the second entry's movie, far behind the point where the
    // summary stops.
    std::vector<uint8_t> cut(bytes.Bytes().begin(), bytes.Bytes().end() - 3);
    EXPECT_THROW(ReadBundle(cut), ArchiveError);

    Archive archive = Archive::ForLoadingView(cut);
    const ClipBundleSummary summary = ClipBundleSummary::Read(archive);
    EXPECT_EQ(summary.header, GoldenVersion7Bundle().header);
    // The count comes from the header, so it is 2 although just the first entry is read.
    EXPECT_EQ(summary.entryCount, 2u);
    ASSERT_TRUE(summary.firstEntry.has_value());
    ClipEntry expected = GoldenVersion7Bundle().entries[0];
    // The summary stops before the movie and leaves it empty; all the settings and the thumbnail
    // must still match.
    expected.movie.clear();
    EXPECT_EQ(*summary.firstEntry, expected);

    // No entries is a valid bundle: the summary succeeds and simply has no first entry.
    const RecordBytes empty = RecordBytes().U32(7).String("None").String("").U32(0).U32(0).U32(0);
    Archive emptyArchive = Archive::ForLoadingView(empty);
    EXPECT_FALSE(ClipBundleSummary::Read(emptyArchive).firstEntry.has_value());
}

TEST(ClipBundleTest, UnversionedSingleClipReadsAsVersion1) {
    const RecordBytes bytes =
        RecordBytes().String("Old hat").String("Hair Fun").U32(0).Array("jpeg").Array("FWSold");
    Archive archive = Archive::ForLoadingView(bytes);
    const ClipBundle bundle = ClipBundle::ReadSingleClip(archive);
    EXPECT_EQ(bundle.header, (ClipBundleHeader{1, "Old hat", "Hair Fun", ClipKind::ClipArt,
                                               ComponentKind::None}));
    ASSERT_EQ(bundle.entries.size(), 1u);
    EXPECT_EQ(bundle.entries[0].thumbnail, BytesOf("jpeg"));
    EXPECT_EQ(bundle.entries[0].movie, BytesOf("FWSold"));
    // Writing uses the versioned layout, so the result is not the input: a version of 1 and an
    // entry count of 1 are added.
    EXPECT_EQ(WriteBundle(bundle), RecordBytes().U32(1).String("Old hat").String("Hair Fun")
                                       .U32(0).U32(1).Array("jpeg").Array("FWSold").Bytes());
}

}  // namespace
}  // namespace tarveny
