/*
 * Checks the scrambled file format, which is a four-byte marker followed by the plain bytes with a
 * repeating key added modulo 256. ScrambleFile and UnscrambleFile are run on files in a temporary
 * folder, ScrambleBytes and UnscrambleBytes on buffers, and both pairs must agree. The key comes
 * from the file key table, which the profile can replace. Input without the whole marker is
 * refused, and a refusal must leave the folder as it was.
 */
#include "core/coders/file_scrambler.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/coders/coder_keys.h"
#include "tests/core/coders/coder_test_data.h"
#include "tests/support/scoped_memory_profile.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

using test::ReadTestFile;
using test::WriteTestFile;

const std::vector<uint8_t> kMarker = {0x8F, 0x26, 0x00, 0x00};

class FileScramblerTest : public test::TempFolderTest {
protected:
    test::ScopedMemoryProfile profile_;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one of the fixture.
class FileScramblerRoundTripTest : public FileScramblerTest,
                                   public ::testing::WithParamInterface<std::size_t> {};

TEST_P(FileScramblerRoundTripTest, UnscramblingGivesBackThePlainFile) {
    const auto plain = test::SampleBytes(GetParam());
    const std::string plainPath = temp_.File("template.aft");
    const std::string scrambledPath = temp_.File("template.afc");
    const std::string restoredPath = temp_.File("restored.aft");
    WriteTestFile(plainPath, plain);

    ASSERT_TRUE(ScrambleFile(plainPath, scrambledPath));
    const auto scrambled = ReadTestFile(scrambledPath);
    // Has to stop the test on failure, because the next line takes the first four bytes.
    ASSERT_EQ(scrambled.size(), plain.size() + 4);
    EXPECT_EQ(std::vector<uint8_t>(scrambled.begin(), scrambled.begin() + 4), kMarker);

    ASSERT_TRUE(UnscrambleFile(scrambledPath, restoredPath));
    EXPECT_EQ(ReadTestFile(restoredPath), plain);
    EXPECT_EQ(UnscrambleBytes(ScrambleBytes(plain)), plain);
}

INSTANTIATE_TEST_SUITE_P(Lengths, FileScramblerRoundTripTest,
                         ::testing::ValuesIn(test::kRoundTripLengths));

TEST_F(FileScramblerTest, AnEmptyFileBecomesTheMarkerAlone) {
    WriteTestFile(temp_.File("empty"), std::string());
    ASSERT_TRUE(ScrambleFile(temp_.File("empty"), temp_.File("empty.kvc")));
    EXPECT_EQ(ReadTestFile(temp_.File("empty.kvc")), kMarker);
    ASSERT_TRUE(UnscrambleFile(temp_.File("empty.kvc"), temp_.File("empty.qvc")));
    // Checked apart from the content, so that a missing target cannot pass for an empty one.
    EXPECT_TRUE(std::filesystem::exists(temp_.File("empty.qvc")));
    EXPECT_TRUE(ReadTestFile(temp_.File("empty.qvc")).empty());
}

TEST_F(FileScramblerTest, AHundredByteFileUsesThe36ByteKey) {
    // Zero bytes make the body the key itself.
    const auto scrambled = ScrambleBytes(std::vector<uint8_t>(100, 0));
    ASSERT_EQ(scrambled.size(), 104u);
    const auto& table = BuiltInFileKeyTable();
    for (std::size_t i = 0; i < 100; ++i) {
        // The key restarts after 36 of the 64 table bytes: body byte 35 uses table[35], byte 36
        // uses table[0] and byte 99 uses table[27].
        EXPECT_EQ(scrambled[4 + i], table[i % 36]) << "body byte " << i;
    }
    EXPECT_EQ(scrambled[4 + 0], scrambled[4 + 36]);
}

TEST_F(FileScramblerTest, RefusesFilesWithoutTheMarkerAndWritesNothing) {
    const std::string target = temp_.File("plain.qvc");
    const std::string kept = temp_.File("kept.qvc");
    WriteTestFile(kept, "earlier content");
    auto wrongMarker = ScrambleBytes(test::SampleBytes(40));
    wrongMarker[0] = 0x90;
    // In order: a wrong first byte before a full body, a wrong last marker byte, a marker cut to
    // three bytes, and an empty file.
    const std::vector<std::vector<uint8_t>> cases = {
        wrongMarker, {0x8F, 0x26, 0x00, 0x01}, {0x8F, 0x26, 0x00}, {}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string source = temp_.File("bad" + std::to_string(i) + ".kvc");
        WriteTestFile(source, cases[i]);
        // Each source is tried against a target that does not exist and one that does, since a
        // refusal must neither create nor truncate.
        EXPECT_FALSE(UnscrambleFile(source, target));
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_FALSE(UnscrambleFile(source, kept));
        const auto keptBytes = ReadTestFile(kept);
        EXPECT_EQ(std::string(keptBytes.begin(), keptBytes.end()), "earlier content");
        EXPECT_EQ(UnscrambleBytes(cases[i]), std::nullopt);
    }
    // Four sources and the kept file make five entries, so any leftover temporary file would be
    // noticed as well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp_.Path()),
                            std::filesystem::directory_iterator()),
              static_cast<std::ptrdiff_t>(cases.size() + 1));
}

TEST_F(FileScramblerTest, MissingSourcesAndUnwritableTargetsFail) {
    WriteTestFile(temp_.File("plain"), std::string("abc"));
    EXPECT_FALSE(ScrambleFile(temp_.File("missing"), temp_.File("out")));
    EXPECT_FALSE(UnscrambleFile(temp_.File("missing"), temp_.File("out")));
    // The folder named no was never created, so the target cannot be opened.
    EXPECT_FALSE(ScrambleFile(temp_.File("plain"), temp_.File("no/folder/out")));
    // The source is a folder, which cannot be read as a file.
    EXPECT_FALSE(ScrambleFile(temp_.Path().string(), temp_.File("out")));
    EXPECT_FALSE(std::filesystem::exists(temp_.File("out")));
}

TEST_F(FileScramblerTest, SourceAndTargetMayBeTheSameFile) {
    const auto plain = test::SampleBytes(77);
    const std::string path = temp_.File("bundle");
    WriteTestFile(path, plain);
    ASSERT_TRUE(ScrambleFile(path, path));
    // The target must not be truncated before the source is read, or only the marker would be
    // left.
    EXPECT_EQ(ReadTestFile(path), ScrambleBytes(plain));
    ASSERT_TRUE(UnscrambleFile(path, path));
    EXPECT_EQ(ReadTestFile(path), plain);
}

TEST_F(FileScramblerTest, UsesTheFileKeyTableOfTheProfile) {
    const auto plain = test::SampleBytes(50);
    const auto withBuiltInTable = ScrambleBytes(plain);
    ASSERT_TRUE(profile_.Get().SetString("Coders", "FileKeyTable", std::string(128, '7')));
    const auto withOtherTable = ScrambleBytes(plain);
    EXPECT_NE(withOtherTable, withBuiltInTable);
    // 128 digits of 7 make 64 equal table bytes, so the key byte is 0x77 whatever the key length.
    // Index 4 is the first byte after the marker.
    EXPECT_EQ(withOtherTable[4], static_cast<uint8_t>(plain[0] + 0x77));
    EXPECT_EQ(UnscrambleBytes(withOtherTable), plain);
}

}  // namespace
}  // namespace tarveny
