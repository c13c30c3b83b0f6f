/*
 * Exercises SwfReplacer on movies built in memory, on files in a temporary folder and on a movie
 * from the resource bundle. A replacer gets its movie in one of two ways: LoadFile reads a file
 * and inflates a compressed one, while AttachMovie works on a buffer that the caller keeps.
 * Scanning, reading as a sprite, renumbering, replacing text and saving then act on that movie. An
 * attached buffer has to outlive its use by the replacer, and ReplaceStringInPlace writes straight
 * into it.
 */
#include "show/swf/swf_replacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_placeholders.h"
#include "authoring/swf/swf_sound_tags.h"
#include "core/files/bundle_resource_file.h"
#include "core/swf/swf_compression.h"
#include "tests/show/swf/swf_test_movies.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

using test::Bytes;
using test::FindText;
using test::MovieOf;

// EXPECT_TRUE records a failure without leaving the function, so a failed scan still returns
// whatever records there are. Check the size of the result before indexing it.
std::vector<SwfTagRecord> ScanAll(SwfReplacer& replacer) {
    std::vector<SwfTagRecord> records;
    EXPECT_TRUE(replacer.ScanTags(records, test::kScanEverything));
    return records;
}

// One tag for each kind of content a full scan reports: a text, a picture, a sound and a sprite
// that carries a name marker. A scan of this movie therefore gives four records.
std::vector<uint8_t> MovieWithEverything() {
    return MovieOf({test::EditTextWith(1, KvTextPlaceholder("title", 30)),
                    DefineBitsJpeg2(2, test::MakeTestJpeg(24, 16)), DefineSound(3, test::TestMp3()),
                    test::SpriteOf(4, {SpriteMarkerTag(SpriteNameMarker("bground"))})});
}

TEST(SwfReplacerTest, ReadMovieAsSpriteRefusesACutHeader) {
    std::vector<uint8_t> cut = MovieOf({});
    cut.resize(20);
    SwfReplacer replacer;
    // Attaching accepts the shortened buffer, so the refusal has to come from ReadMovieAsSprite.
    // It shows only in the return value: no record is added and the error text stays empty.
    ASSERT_TRUE(replacer.AttachMovie(cut));
    std::vector<SwfTagRecord> records;
    EXPECT_FALSE(replacer.ReadMovieAsSprite(records));
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(replacer.GetErrorText(), "");
}

class SwfReplacerFilesTest : public test::TempFolderTest {};

// The program's empty movie, which blanks a player: a white background, a tag of code 25,
// ShowFrame, End, and one more zero byte.
TEST_F(SwfReplacerFilesTest, TheEmptyMovieScansAndReadsAsASpriteWithNothingToRenumber) {
    ASSERT_TRUE(ExtractBundleResource(250, temp_.File("blank.swf")));
    SwfReplacer replacer;
    ASSERT_TRUE(replacer.LoadFile(temp_.File("blank.swf")));
    const std::vector<uint8_t> movie(replacer.GetMovieData().begin(),
                                     replacer.GetMovieData().end());
    ASSERT_EQ(movie.size(), 33u);
    EXPECT_TRUE(ScanAll(replacer).empty());

    std::vector<SwfTagRecord> records;
    ASSERT_TRUE(replacer.ReadMovieAsSprite(records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, SwfRecordType::Sprite);
    EXPECT_EQ(records[0].spritePosition, 0);
    EXPECT_EQ(records[0].spriteId, 0);
    EXPECT_EQ(records[0].spriteName, "");
    // The sprite body is the file's tail from byte 19 on, 33 - 19 = 14 bytes, and includes the
    // extra zero byte after End.
    EXPECT_EQ(records[0].spriteBody, std::vector<uint8_t>(movie.begin() + 19, movie.end()));

    // The body is attached without a file header in front, and RenumberIds accepts it like that.
    // It is a copy, so the record still holds the bytes to compare with afterwards.
    std::vector<uint8_t> body = records[0].spriteBody;
    ASSERT_TRUE(replacer.AttachMovie(body));
    int32_t maxId = 0;
    EXPECT_TRUE(replacer.RenumberIds(25000, maxId));
    // With no ids to change, the highest id comes back as the 25000 passed in, not as the 0 that
    // maxId held before.
    EXPECT_EQ(maxId, 25000);
    EXPECT_EQ(body, records[0].spriteBody);
    replacer.DetachMovie();
}

TEST_F(SwfReplacerFilesTest, ACompressedFileLoadsAndScansLikeThePlainOne) {
    const std::vector<uint8_t> plain = MovieWithEverything();
    std::vector<uint8_t> compressed = plain;
    ASSERT_TRUE(CompressSWF(compressed));
    test::WriteTestFile(temp_.File("plain.swf"), plain);
    test::WriteTestFile(temp_.File("compressed.swf"), compressed);

    SwfReplacer fromPlain;
    ASSERT_TRUE(fromPlain.LoadFile(temp_.File("plain.swf")));
    SwfReplacer fromCompressed;
    ASSERT_TRUE(fromCompressed.LoadFile(temp_.File("compressed.swf")));
    // The comparison covers the whole movie, header included, so loading also has to turn the
    // compressed file's signature back into the plain one.
    EXPECT_TRUE(std::ranges::equal(fromCompressed.GetMovieData(), plain));

    const auto expected = ScanAll(fromPlain);
    const auto records = ScanAll(fromCompressed);
    ASSERT_EQ(records.size(), 4u);
    // Both sizes are asserted before the loop because it indexes the two lists in step.
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].type, expected[i].type);
        EXPECT_EQ(records[i].textPosition, expected[i].textPosition);
        EXPECT_EQ(records[i].tagPosition, expected[i].tagPosition);
        EXPECT_EQ(records[i].spriteName, expected[i].spriteName);
        EXPECT_EQ(records[i].pictureBytes, expected[i].pictureBytes);
    }
}

TEST_F(SwfReplacerFilesTest, ACompressedFileLoadsWhateverItsLengthFieldSays) {
    const std::vector<uint8_t> plain = test::MovieWithPayload(1'500'000);
    const auto body = std::span(plain).subspan(kSwfFileHeaderSize);
    // The length field is tried with the true size and with 8, which would mean a movie of nothing
    // but its header. Both have to give the full movie, so the field can't be used to limit the
    // inflated size.
    for (const uint32_t lengthField : {static_cast<uint32_t>(plain.size()), 8u}) {
        test::WriteTestFile(temp_.File("large.swf"), test::CompressedMovie(lengthField, body));
        SwfReplacer replacer;
        ASSERT_TRUE(replacer.LoadFile(temp_.File("large.swf"))) << lengthField;
        EXPECT_EQ(replacer.GetMovieData().size(), plain.size());
        // The first 8 bytes are left out because CompressedMovie writes its own version and length
        // field there, which may differ from those of the plain movie.
        EXPECT_TRUE(
            std::equal(plain.begin() + 8, plain.end(), replacer.GetMovieData().begin() + 8));
    }
}

TEST_F(SwfReplacerFilesTest, AFailedLoadLeavesNoMovie) {
    std::vector<uint8_t> damaged = MovieWithEverything();
    ASSERT_TRUE(CompressSWF(damaged));
    // Half of the compressed file keeps a valid header but cuts the zlib stream short, so the load
    // fails while inflating.
    damaged.resize(damaged.size() / 2);
    test::WriteTestFile(temp_.File("damaged.swf"), damaged);
    test::WriteTestFile(temp_.File("movie.swf"), MovieWithEverything());
    {
        // The inner block closes the stream, and so flushes the three signature bytes, before
        // resize_file stretches the file to one byte over the limit.
        std::ofstream huge(temp_.File("huge.swf"), std::ios::binary);
        huge << "FWS";
    }
    std::filesystem::resize_file(temp_.File("huge.swf"), kMaxSwfMovieBytes + 1);
    // One byte too many once inflated: the 8 header bytes and kMaxSwfMovieBytes - 8 + 1 zeros make
    // kMaxSwfMovieBytes + 1. The file itself is small and its length field says 100, so only the
    // inflated size gives it away.
    const std::vector<uint8_t> zeros(kMaxSwfMovieBytes - kSwfFileHeaderSize + 1, 0);
    test::WriteTestFile(temp_.File("inflates-too-far.swf"), test::CompressedMovie(100, zeros));

    for (const char* name : {"missing.swf", "damaged.swf", "huge.swf", "inflates-too-far.swf"}) {
        SwfReplacer replacer;
        // A good movie is loaded first, so the empty data checked below proves that the failed
        // load dropped it, not merely that nothing was ever loaded.
        ASSERT_TRUE(replacer.LoadFile(temp_.File("movie.swf")));
        EXPECT_FALSE(replacer.LoadFile(temp_.File(name))) << name;
        EXPECT_TRUE(replacer.GetMovieData().empty()) << name;
    }
}

// LoadFile doesn't judge the content: bytes without a movie signature are kept unchanged and the
// load succeeds. The refusal comes from ScanTags, again without an error text.
TEST_F(SwfReplacerFilesTest, AnyOtherContentLoadsAsItIsAndIsRefusedByTheScan) {
    test::WriteTestFile(temp_.File("picture.gif"), std::string("GIF89a, not a movie"));
    SwfReplacer replacer;
    ASSERT_TRUE(replacer.LoadFile(temp_.File("picture.gif")));
    EXPECT_TRUE(std::ranges::equal(replacer.GetMovieData(), Bytes("GIF89a, not a movie")));
    std::vector<SwfTagRecord> records;
    EXPECT_FALSE(replacer.ScanTags(records, test::kScanEverything));
    EXPECT_EQ(replacer.GetErrorText(), "");
}

TEST_F(SwfReplacerFilesTest, SaveMovieFileWritesTheMovieBytes) {
    std::vector<uint8_t> movie = MovieWithEverything();
    SwfReplacer replacer;
    // Saving without a movie has to fail before the file is created, or an empty file would be
    // left behind.
    EXPECT_FALSE(replacer.SaveMovieFile(temp_.File("nothing.swf")));
    EXPECT_FALSE(std::filesystem::exists(temp_.File("nothing.swf")));

    ASSERT_TRUE(replacer.AttachMovie(movie));
    ASSERT_TRUE(replacer.SaveMovieFile(temp_.File("saved.swf")));
    EXPECT_EQ(test::ReadTestFile(temp_.File("saved.swf")), movie);
    EXPECT_FALSE(replacer.SaveMovieFile(temp_.File("no/such/folder/saved.swf")));
    replacer.DetachMovie();
    EXPECT_TRUE(replacer.GetMovieData().empty());
}

struct InPlaceCase {
    const char* name;
    std::string text;
    std::string expected;  // the 20 bytes of the placeholder's room
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of a dump of the struct's bytes.
void PrintTo(const InPlaceCase& inPlace, std::ostream* out) {
    *out << inPlace.name;
}

class ReplaceStringInPlaceTest : public ::testing::TestWithParam<InPlaceCase> {};

TEST_P(ReplaceStringInPlaceTest, OverwritesTheStringInTheCallersBuffer) {
    const std::vector<uint8_t> original =
        MovieOf({test::EditTextWith(1, KvVarPlaceholder("v", 20))});
    // If the placeholder were not found, the npos result would become -1 in the cast below.
    // ReplaceStringInPlace refuses -1, so the test would stop there, before the copy uses the
    // position.
    const std::size_t position = FindText(original, "**kvvar(v)");
    std::vector<uint8_t> movie = original;
    SwfReplacer replacer;
    ASSERT_TRUE(replacer.AttachMovie(movie));
    ASSERT_TRUE(replacer.ReplaceStringInPlace(GetParam().text, static_cast<int32_t>(position)));
    replacer.DetachMovie();

    // Everything outside the 20 bytes has to stay as it was, so the movie keeps its length and the
    // string its closing zero byte.
    std::vector<uint8_t> expected = original;
    std::copy(GetParam().expected.begin(), GetParam().expected.end(), expected.begin() + position);
    EXPECT_EQ(movie, expected);
}

// Short texts are padded with blanks: "red" gets 17. In CutAtAWholeCharacter, 18 letters and a
// 3-byte character need 21 bytes, so the whole character is dropped and two blanks fill the room.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceStringInPlaceTest,
    ::testing::Values(InPlaceCase{"Shorter", "red", "red                 "},
                      InPlaceCase{"LineFeedsLeftOut", "two\nlines", "twolines            "},
                      InPlaceCase{"Longer", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
                      InPlaceCase{"CutAtAWholeCharacter", "abcdefghijklmnopqr\xE2\x82\xAC",
                                  "abcdefghijklmnopqr  "},
                      InPlaceCase{"Empty", "", std::string(20, ' ')}));

TEST(SwfReplacerTest, ReplaceStringInPlaceRefusesPlacesWithoutAString) {
    std::vector<uint8_t> movie = Bytes("FWS no zero byte after this");
    SwfReplacer replacer;
    ASSERT_TRUE(replacer.AttachMovie(movie));
    // The three positions lie before the buffer, inside it with no zero byte following, and just
    // past its last byte.
    for (const int32_t position : {-1, 4, static_cast<int32_t>(movie.size())}) {
        EXPECT_FALSE(replacer.ReplaceStringInPlace("x", position)) << position;
    }
    replacer.DetachMovie();
    EXPECT_EQ(movie, Bytes("FWS no zero byte after this"));
}

}  // namespace
}  // namespace tarveny
