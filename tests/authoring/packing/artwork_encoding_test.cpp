/*
 * Checks that EncodeArtwork turns a folder of plain bundles into scrambled copies in a second
 * folder beside it. The tests write their input with the packing fixtures, run the encoder and
 * read its results back through Unscrambled(). The recorded prompts and the batch report show
 * whether a run was silent.
 */
#include "authoring/packing/artwork_encoding.h"

#include <gtest/gtest.h>

#include "authoring/packing/batch_report.h"
#include "core/coders/file_scrambler.h"
#include "tests/authoring/packing/packing_fixtures.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

class ArtworkEncodingTest : public test::TempFolderTest {
protected:
    fs::path Source() const { return temp_.Path() / "Music-Download"; }
    fs::path Encoded() const { return temp_.Path() / "Zevudid_EZ_Eraduva"; }

    // A file that fails to unscramble becomes an empty vector, which cannot equal a test movie, so
    // the failure shows up as an ordinary mismatch.
    std::vector<uint8_t> Unscrambled(const fs::path& path) const {
        return UnscrambleBytes(test::ReadTestFile(path)).value_or(std::vector<uint8_t>{});
    }

    test::ScopedPrompts prompts_;
    BatchReport report_;
};

TEST_F(ArtworkEncodingTest, ScramblesThePlainFormsAndLeavesTheRest) {
    const std::vector<uint8_t> song = test::TestMovie(1);
    const std::vector<uint8_t> cow = test::TestMovie(2);
    test::WriteTestFile(Source() / "Pop" / "Song.AP3", song);
    // Shares its stem with Song.AP3 but is not a form that gets encoded, so it must neither appear
    // in the encoded folder nor change in the source.
    test::WriteTestFile(Source() / "Pop" / "Song.mp3", song);
    test::WriteTestFile(Source() / "Animals" / "Cow.qvc", cow);
    test::WriteTestFile(Source() / "Birthday" / "Balloons.aft", cow);

    ASSERT_EQ(EncodeArtwork(Source().string(), {}, report_), BatchOutcome::Done);

    EXPECT_EQ(Unscrambled(Encoded() / "Pop" / "Song.ac3"), song);
    EXPECT_EQ(Unscrambled(Encoded() / "Animals" / "Cow.kvc"), cow);
    EXPECT_EQ(Unscrambled(Encoded() / "Birthday" / "Balloons.afc"), cow);
    EXPECT_FALSE(fs::exists(Encoded() / "Pop" / "Song.mp3"));
    EXPECT_EQ(test::ReadTestFile(Source() / "Pop" / "Song.mp3"), song);
    EXPECT_TRUE(prompts_.Texts().empty());
    EXPECT_TRUE(report_.IsEmpty());
}

TEST_F(ArtworkEncodingTest, ARerunReplacesAndNeverEmpties) {
    test::WriteTestFile(Source() / "Animals" / "Cow.qvc", test::TestMovie(1));
    ASSERT_EQ(EncodeArtwork(Source().string(), {}, report_), BatchOutcome::Done);
    // No source file maps to this name, so it survives only if the rerun leaves unrelated files in
    // the encoded folder alone.
    test::WriteTestFile(Encoded() / "Other.kvc", std::string("kept"));
    // Another seed gives other movie bytes, so a Cow.kvc left over from the first run would fail
    // the comparison below.
    test::WriteTestFile(Source() / "Animals" / "Cow.qvc", test::TestMovie(5));

    ASSERT_EQ(EncodeArtwork(Source().string(), {}, report_), BatchOutcome::Done);

    EXPECT_EQ(Unscrambled(Encoded() / "Animals" / "Cow.kvc"), test::TestMovie(5));
    EXPECT_TRUE(fs::exists(Encoded() / "Other.kvc"));
}

TEST_F(ArtworkEncodingTest, RefusesTheEncodedFolderAndAMissingOne) {
    // The folder holds a file that could be encoded, so the absence of Cow.kvc shows that the
    // refusal wrote nothing.
    test::WriteTestFile(Encoded() / "Cow.qvc", test::TestMovie(1));
    EXPECT_EQ(EncodeArtwork(Encoded().string(), {}, report_), BatchOutcome::Refused);
    EXPECT_EQ(EncodeArtwork(temp_.File("Missing"), {}, report_), BatchOutcome::Refused);
    EXPECT_FALSE(fs::exists(Encoded() / "Cow.kvc"));
}

}  // namespace
}  // namespace tarveny
