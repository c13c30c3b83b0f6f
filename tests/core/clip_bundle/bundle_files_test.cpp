/*
 * Checks how clip and music bundles pass through files whose name picks the stored form: .kvc and
 * .ac3 hold scrambled bytes, .qvc and .ap3 plain ones. Hand-built records are written to a
 * temporary folder, loaded back and compared, and saved objects are also read raw to see what is
 * on disk. Damaged, misnamed and absent files must give an empty result, with an error text that
 * names the file.
 */
#include "core/clip_bundle/bundle_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clip_bundle/clip_bundle.h"
#include "core/coders/file_scrambler.h"
#include "core/music_bundle/music_bundle.h"
#include "core/music_bundle/music_descriptor.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

using test::ReadTestFile;
using test::RecordBytes;
using test::WriteTestFile;

// A version 1 record: version, title, group, clip kind, entry count, then the entry's thumbnail
// and movie. Version 1 has no component kind and no entry settings, so the thumbnail directly
// follows the count.
const RecordBytes& ClipBytes() {
    static const RecordBytes bytes =
        RecordBytes().U32(1).String("Hat").String("Hair Fun").U32(0).U32(1).Array("jpg")
            .Array("FWSmovie");
    return bytes;
}

const RecordBytes& MusicBytes() {
    static const RecordBytes bytes =
        RecordBytes().String("Blue").String("Someone").String("Jazz").Array("mp3 bytes");
    return bytes;
}

class BundleFilesTest : public test::TempFolderTest {};

TEST_F(BundleFilesTest, ScrambledNamesAreKnownInAnyCase) {
    for (const char* name : {"a.kvc", "a.KVC", "dir.qvc/a.Kvc", "song.ac3", "song.AC3"}) {
        EXPECT_TRUE(IsScrambledBundleName(name)) << name;
    }
    // The last extension decides and needs its dot: a.kvc.qvc is plain although it contains .kvc,
    // and a bare kvc has no extension.
    for (const char* name : {"a.qvc", "song.ap3", "song.tp3", "kvc", "a.kvc.qvc"}) {
        EXPECT_FALSE(IsScrambledBundleName(name)) << name;
    }
}

TEST_F(BundleFilesTest, ScrambledFilesReadAsTheirPlainForms) {
    struct Case {
        const char* plainName;
        const char* scrambledName;
        const RecordBytes* bytes;
    };
    for (const Case& c : {Case{"Hat.qvc", "Hat.kvc", &ClipBytes()},
                          Case{"Hat2.qvc", "Hat2.KVC", &ClipBytes()},
                          Case{"Blue.ap3", "Blue.ac3", &MusicBytes()}}) {
        WriteTestFile(temp_.File(c.plainName), c.bytes->Bytes());
        WriteTestFile(temp_.File(c.scrambledName), ScrambleBytes(*c.bytes));
        EXPECT_EQ(ReadBundleFile(temp_.File(c.plainName)), c.bytes->Bytes());
        EXPECT_EQ(ReadBundleFile(temp_.File(c.scrambledName)), c.bytes->Bytes());
    }
    const auto plainClip = ClipBundle::Load(temp_.File("Hat.qvc"));
    const auto scrambledClip = ClipBundle::Load(temp_.File("Hat.kvc"));
    ASSERT_TRUE(plainClip && scrambledClip);
    EXPECT_EQ(*plainClip, *scrambledClip);
    EXPECT_EQ(plainClip->header.title, "Hat");
    const auto plainMusic = MusicBundle::Load(temp_.File("Blue.ap3"));
    const auto scrambledMusic = MusicBundle::Load(temp_.File("Blue.ac3"));
    ASSERT_TRUE(plainMusic && scrambledMusic);
    EXPECT_EQ(*plainMusic, *scrambledMusic);
    EXPECT_EQ(plainMusic->author, "Someone");
}

TEST_F(BundleFilesTest, SavingScramblesByName) {
    ClipBundle bundle;
    bundle.header.title = "Saved";
    bundle.entries.resize(1);
    ASSERT_TRUE(bundle.Save(temp_.File("Saved.kvc")));
    ASSERT_TRUE(bundle.Save(temp_.File("Saved.qvc")));
    const std::vector<uint8_t> plain = ReadTestFile(temp_.File("Saved.qvc"));
    // The file is read raw and unscrambled by hand, because a Save and Load that both skipped the
    // scrambling would still agree with each other.
    EXPECT_EQ(UnscrambleBytes(ReadTestFile(temp_.File("Saved.kvc"))), plain);
    EXPECT_EQ(ClipBundle::Load(temp_.File("Saved.kvc")), bundle);

    MusicBundle music;
    music.title = "Song";
    music.music = {1, 2, 3};
    ASSERT_TRUE(music.Save(temp_.File("Song.ac3")));
    // A scrambled file starts with the lowest byte of the marker.
    EXPECT_EQ(ReadTestFile(temp_.File("Song.ac3"))[0], kScrambledFileMarker & 0xFF);
    EXPECT_EQ(MusicBundle::Load(temp_.File("Song.ac3")), music);
}

TEST_F(BundleFilesTest, SummaryAndSingleClipLoadFromFiles) {
    // The single-clip form has neither a version nor an entry count; the 2 is the clip kind, read
    // as SoundClip.
    const RecordBytes single =
        RecordBytes().String("Old").String("Misc").U32(2).Array("").Array("FWSsound");
    WriteTestFile(temp_.File("Old.kvc"), ScrambleBytes(single));
    const auto old = ClipBundle::LoadSingleClip(temp_.File("Old.kvc"));
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(old->header.clipKind, ClipKind::SoundClip);

    std::vector<uint8_t> cut = ClipBytes().Bytes();
    // Leaves six of the movie's eight bytes. The full load must fail, while the summary still
    // succeeds because it needs nothing after the first thumbnail.
    cut.resize(cut.size() - 2);
    WriteTestFile(temp_.File("Cut.qvc"), cut);
    EXPECT_FALSE(ClipBundle::Load(temp_.File("Cut.qvc")).has_value());
    const auto summary = ClipBundleSummary::Load(temp_.File("Cut.qvc"));
    ASSERT_TRUE(summary.has_value() && summary->firstEntry.has_value());
    EXPECT_EQ(summary->firstEntry->thumbnail, (std::vector<uint8_t>{'j', 'p', 'g'}));
}

TEST_F(BundleFilesTest, DamagedFilesGiveNothingWithAReason) {
    // The header promises 1000 entries, but a single empty array follows it.
    const RecordBytes badCount =
        RecordBytes().U32(7).String("Bad").String("").U32(0).U32(0).U32(1000).Array("");
    WriteTestFile(temp_.File("Bad.qvc"), badCount.Bytes());
    WriteTestFile(temp_.File("Bad.kvc"), ScrambleBytes(badCount));
    // Plain bytes under a scrambled name must be refused, not read as if they were plain.
    // Missing.qvc below is not written at all.
    WriteTestFile(temp_.File("Plain.kvc"), ClipBytes().Bytes());
    for (const char* name : {"Bad.qvc", "Bad.kvc", "Plain.kvc", "Missing.qvc"}) {
        // Declared inside the loop, so a message left from one file cannot satisfy the check for
        // the next.
        std::string error;
        EXPECT_FALSE(ClipBundle::Load(temp_.File(name), &error).has_value()) << name;
        EXPECT_FALSE(ClipBundleSummary::Load(temp_.File(name)).has_value()) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

TEST_F(BundleFilesTest, DescriptorRoundTripsThroughItsFile) {
    const MusicDescriptor descriptor{"Sunny Day", "Sunny_Day", "The Band", "Pop", 4096};
    ASSERT_TRUE(descriptor.Save(temp_.File("Sunny_Day.tp3")));
    EXPECT_EQ(MusicDescriptor::Load(temp_.File("Sunny_Day.tp3")), descriptor);
    // The round trip alone would also pass if Save and Load changed the layout together; this pins
    // the first byte on disk.
    EXPECT_EQ(ReadTestFile(temp_.File("Sunny_Day.tp3"))[0], 1);
}

}  // namespace
}  // namespace tarveny
