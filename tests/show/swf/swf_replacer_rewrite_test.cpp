/*
 * Checks how SwfReplacer writes a new copy of an attached movie with some tags or texts replaced.
 * ReplaceJpeg takes records sorted by position, copies what lies between them and writes new tags
 * in place of the old ones, so lengths and the file-length field have to follow. Texts are
 * overwritten within their room and move nothing. Expected outputs are joined by hand from ranges
 * of the input and new bytes, so a stray change elsewhere also fails. The last tests replace tags
 * inside nested sprites and let ffmpeg read the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_mp3_encoder.h"
#include "authoring/swf/swf_placeholders.h"
#include "authoring/swf/swf_sound_tags.h"
#include "platform/process.h"
#include "show/swf/swf_movie_header.h"
#include "show/swf/swf_replacer.h"
#include "tests/show/swf/swf_test_movies.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

using test::Bytes;
using test::FindText;
using test::FirstTag;
using test::Joined;
using test::LittleEndian;
using test::LongTagHeader;
using test::MovieOf;
using test::MovieTags;
using test::SpriteOf;
using test::TagPlace;
using test::U16At;
using test::U32At;

// Records hold their positions as int32_t, while the test helpers return std::size_t. The cast
// would not survive a position past 2 GiB, far beyond these movies.
int32_t At(std::size_t position) {
    return static_cast<int32_t>(position);
}

// Rewrites a copy of the movie into a buffer.
std::vector<uint8_t> Rewritten(std::vector<uint8_t> movie,
                               const std::vector<SwfReplaceRecord>& records,
                               const SwfRewriteOptions& options = {}) {
    // The parameter is a copy because AttachMovie takes a buffer it can write to. The empty path
    // given below sends the result to the buffer instead of a file.
    SwfReplacer replacer;
    EXPECT_TRUE(replacer.AttachMovie(movie));
    std::vector<uint8_t> output;
    EXPECT_TRUE(replacer.ReplaceJpeg(records, "", &output, options));
    return output;
}

std::vector<SwfTagRecord> ScanOf(std::vector<uint8_t> movie) {
    SwfReplacer replacer;
    EXPECT_TRUE(replacer.AttachMovie(movie));
    std::vector<SwfTagRecord> records;
    EXPECT_TRUE(replacer.ScanTags(records, test::kScanEverything));
    return records;
}

// The bytes from start up to, but not including, end. Both must lie within the vector, with start
// not after end; nothing here checks it.
std::vector<uint8_t> Range(const std::vector<uint8_t>& bytes, std::size_t start, std::size_t end) {
    return std::vector<uint8_t>(bytes.begin() + start, bytes.begin() + end);
}

// The bytes with the file-length field set to their size.
std::vector<uint8_t> WithLengthField(std::vector<uint8_t> movie) {
    // The field is at bytes 4 to 7, low byte first, and counts the whole file including its
    // header.
    const auto length = LittleEndian(static_cast<uint32_t>(movie.size()), 4);
    std::copy(length.begin(), length.end(), movie.begin() + 4);
    return movie;
}

TEST(SwfReplacerRewriteTest, ATextFillsItsPlaceholderWithBlanksAndMovesNothing) {
    const std::vector<uint8_t> movie =
        MovieOf({test::EditTextWith(1, KvTextPlaceholder("title", 40)), SetBackgroundColor({})});
    // A text record points at the placeholder itself, inside the tag body, whereas picture, sound
    // and sprite records point at the start of their tag.
    const std::size_t position = FindText(movie, "**kvtext(title)");
    const std::vector<uint8_t> output =
        Rewritten(movie, {SwfReplaceRecord::Text(At(position), "Hello")}, {.withTexts = true});

    ASSERT_EQ(output.size(), movie.size());
    // The 41 bytes are the room of 40 and the terminating zero: 5 letters, then 35 blanks. Filling
    // with blanks keeps the length, so no tag header has to change.
    EXPECT_EQ(Range(output, position, position + 41),
              Bytes("Hello" + std::string(35, ' ') + std::string(1, '\0')));
    EXPECT_EQ(Range(output, 0, position), Range(movie, 0, position));
    EXPECT_EQ(Range(output, position + 41, output.size()),
              Range(movie, position + 41, movie.size()));

    // Without withTexts a text record is ignored, even though its position is valid.
    EXPECT_EQ(Rewritten(movie, {SwfReplaceRecord::Text(At(position), "Hello")}), movie);
}

TEST(SwfReplacerRewriteTest, ATooLongTextIsCutAtAWholeCharacter) {
    const std::vector<uint8_t> movie = MovieOf({test::EditTextWith(1, KvTextPlaceholder("t", 14))});
    const std::size_t position = FindText(movie, "**kvtext(t)");
    const std::vector<uint8_t> output =
        Rewritten(movie,
                  {SwfReplaceRecord::Text(At(position),
                                          "Line\none 12345\xE2\x82\xAC"
                                          "x")},
                  {.withTexts = true});
    // The line break is dropped, leaving the 13 bytes of "Lineone 12345". The euro sign needs
    // three bytes where the room of 14 has one left, so it is left out whole, together with the x
    // after it, and a blank fills the gap.
    EXPECT_EQ(Range(output, position, position + 15),
              Bytes(std::string("Lineone 12345 ") + std::string(1, '\0')));
}

class PictureRewriteTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PictureRewriteTest, ANewJpegGetsTheLongHeaderAndTheTableBlockLayout) {
    const std::vector<uint8_t> oldJpeg = test::MakeTestJpeg(32, 24);
    // The tag after the picture shows that what follows a replaced tag is copied from the right
    // place.
    const std::vector<uint8_t> movie =
        MovieOf({DefineBitsJpeg2(7, oldJpeg), SetBackgroundColor({})});
    const TagPlace tag = MovieTags(movie)[0];
    const auto [width, height] = GetParam();
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(width, height);
    const std::vector<uint8_t> output =
        Rewritten(movie, {SwfReplaceRecord::Picture(At(tag.start), jpeg)});

    const std::size_t n = jpeg.size();
    // The body is 2 bytes of id, 4 of an empty table block, the n bytes of the JPEG and a closing
    // 2-byte marker, hence n + 8.
    const std::vector<uint8_t> expectedTag =
        Joined({LongTagHeader(SwfTagCode::DefineBitsJpeg2, static_cast<uint32_t>(n + 8)),
                {7, 0},
                {0xFF, 0xD9, 0xFF, 0xD8},
                jpeg,
                {0xFF, 0xD9}});
    ASSERT_EQ(output.size(), movie.size() - (tag.end - tag.start) + expectedTag.size());
    EXPECT_EQ(Range(output, tag.start, tag.start + expectedTag.size()), expectedTag);
    EXPECT_EQ(Range(output, tag.start + expectedTag.size(), output.size()),
              Range(movie, tag.end, movie.size()));
    EXPECT_EQ(U32At(output, 4), output.size());

    // Reads the result back through the scanner, which shows that the added markers do not keep
    // the picture from being decoded at its new size.
    SwfReplacer rescan;
    std::vector<uint8_t> copy = output;
    ASSERT_TRUE(rescan.AttachMovie(copy));
    std::vector<SwfTagRecord> records;
    ASSERT_TRUE(rescan.ScanJpegAt(records, At(tag.start), SwfPictureData::Decoded));
    ASSERT_TRUE(records[0].picture);
    EXPECT_EQ(records[0].picture->GetWidth(), width);
    EXPECT_EQ(records[0].picture->GetHeight(), height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureRewriteTest,
                         ::testing::Values(std::pair{640, 480}, std::pair{1, 1}));

TEST(SwfReplacerRewriteTest, ATinyPictureStillGetsTheLongHeader) {
    const std::vector<uint8_t> movie = MovieOf({DefineBitsJpeg2(7, test::MakeTestJpeg(8, 8))});
    const TagPlace tag = MovieTags(movie)[0];
    const std::vector<uint8_t> tiny = {0xFF, 0xD8, 0xFF, 0xD9};
    const std::vector<uint8_t> output =
        Rewritten(movie, {SwfReplaceRecord::Picture(At(tag.start), tiny)});
    // A body of 2 + 4 + 4 + 2 = 12 bytes would fit the short header, whose limit is 62, yet the
    // long one is written: 6 bytes of header and 12 of body make the 18 compared here.
    EXPECT_EQ(Range(output, tag.start, tag.start + 18),
              Joined({LongTagHeader(SwfTagCode::DefineBitsJpeg2, 12),
                      {7, 0, 0xFF, 0xD9, 0xFF, 0xD8},
                      tiny,
                      {0xFF, 0xD9}}));
}

TEST(SwfReplacerRewriteTest, APictureRecordAtDefineBitsOrWithoutBytesDropsItsTag) {
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(8, 8);
    const SwfTag defineBits{SwfTagCode::DefineBits, Joined({{4, 0}, jpeg})};
    const std::vector<uint8_t> movie =
        MovieOf({defineBits, DefineBitsJpeg2(5, jpeg), SetBackgroundColor({})});
    const auto tags = MovieTags(movie);
    // The first record has a picture but points at a DefineBits tag, and the second points at the
    // right kind of tag but has no bytes. Both tags vanish, header included, and the movie goes on
    // with the third.
    const std::vector<uint8_t> output =
        Rewritten(movie, {SwfReplaceRecord::Picture(At(tags[0].start), jpeg),
                          SwfReplaceRecord::Picture(At(tags[1].start), {})});

    EXPECT_EQ(output, WithLengthField(Joined({Range(movie, 0, tags[0].start),
                                              Range(movie, tags[2].start, movie.size())})));
}

TEST(SwfReplacerRewriteTest, ASoundGetsItsFlagsSampleCountAndTheOldSeek) {
    const Mp3Audio& mp3 = test::TestMp3();
    const std::vector<uint8_t> movie = MovieOf({DefineSound(3, mp3), StartSound(3)});
    const TagPlace tag = MovieTags(movie)[0];
    const std::vector<uint8_t> data = Bytes("new mp3 frames");
    const std::vector<uint8_t> output = Rewritten(
        movie, {SwfReplaceRecord::Sound(At(tag.start),
                                        {.sampleRate = 22050, .stereo = true, .sixteenBit = true},
                                        123456, data)});

    // The nine bytes before the data are the id (2), the flags (1), the sample count (4) and the
    // seek value (2). The record brings no seek value, so the two bytes come from the old tag,
    // where they are the old sound's encoder delay.
    const std::vector<uint8_t> expectedTag =
        Joined({LongTagHeader(SwfTagCode::DefineSound, static_cast<uint32_t>(data.size() + 9)),
                {3, 0, 0x2B},
                LittleEndian(123456, 4),
                Range(movie, tag.bodyStart + 7, tag.bodyStart + 9),
                data});
    EXPECT_EQ(U16At(movie, tag.bodyStart + 7), mp3.encoderDelay);
    EXPECT_EQ(output, WithLengthField(Joined({Range(movie, 0, tag.start), expectedTag,
                                              Range(movie, tag.end, movie.size())})));
}

TEST(SwfReplacerRewriteTest, ASpriteKeepsItsIdAndTakesTheNewBody) {
    const std::vector<uint8_t> movie =
        MovieOf({SpriteOf(9, {SetBackgroundColor({})}), SetBackgroundColor({})});
    const TagPlace tag = MovieTags(movie)[0];
    const std::vector<uint8_t> body = {1, 0, 0x40, 0x00, 0x00, 0x00};  // one frame: ShowFrame, End
    // The record's body starts at the frame count. The id 9 is taken from the old tag, which keeps
    // the placements of this sprite working, and makes the length 2 + 6 = 8.
    const std::vector<uint8_t> output =
        Rewritten(movie, {SwfReplaceRecord::Sprite(At(tag.start), body)});

    EXPECT_EQ(output, WithLengthField(Joined({Range(movie, 0, tag.start),
                                              LongTagHeader(SwfTagCode::DefineSprite, 8),
                                              {9, 0},
                                              body,
                                              Range(movie, tag.end, movie.size())})));
}

TEST(SwfReplacerRewriteTest, TheFrameRateChangesOnlyItsIntegerByte) {
    for (const auto& [width, height] : {std::pair{732, 549}, std::pair{400, 300}}) {
        const std::vector<uint8_t> movie =
            MovieOf({SetBackgroundColor({})},
                    {.widthPixels = width, .heightPixels = height, .framesPerSecond = 12.25});
        // The two stage sizes have RECTs of different lengths, so the rate lies at a different
        // offset in each movie.
        const std::size_t rate = *FindFrameRateOffset(movie);

        std::vector<uint8_t> expected = movie;
        expected[rate + 1] = 30;
        // 30.9 is cut to 30 and the old fraction is kept, so the movie ends up at 30.25 frames per
        // second.
        EXPECT_EQ(Rewritten(movie, {}, {.frameRate = 30.9f}), expected) << width;
        EXPECT_EQ(expected[rate], 0x40);          // the fraction .25 stays
        EXPECT_EQ(U16At(expected, rate + 2), 1);  // the frame count
        EXPECT_EQ(Rewritten(movie, {}, {.frameRate = kKeepFrameRate}), movie) << width;
        // keepFrameRate wins over a rate given beside it.
        EXPECT_EQ(Rewritten(movie, {}, {.frameRate = 30.0f, .keepFrameRate = true}), movie)
            << width;
    }
}

TEST(SwfReplacerRewriteTest, APlaceholderInsideAReplacedSpriteIsSkipped) {
    const std::vector<uint8_t> movie =
        MovieOf({SpriteOf(5, {test::EditTextWith(6, KvTextPlaceholder("inner", 30))}),
                 test::EditTextWith(7, KvTextPlaceholder("outer", 30))});
    const TagPlace sprite = MovieTags(movie)[0];
    const std::vector<uint8_t> body = {1, 0, 0x40, 0x00, 0x00, 0x00};
    // The inner placeholder lies within the sprite that the first record has already replaced, so
    // its position has no counterpart in the output. The record after it must still be applied.
    const std::vector<uint8_t> output =
        Rewritten(movie,
                  {SwfReplaceRecord::Sprite(At(sprite.start), body),
                   SwfReplaceRecord::Text(At(FindText(movie, "**kvtext(inner)")), "lost"),
                   SwfReplaceRecord::Text(At(FindText(movie, "**kvtext(outer)")), "kept")},
                  {.withTexts = true});

    const TagPlace newSprite = MovieTags(output)[0];
    EXPECT_EQ(Range(output, newSprite.bodyStart + 2, newSprite.end), body);
    // Nothing is left to report: the inner field went with the old sprite body, and the outer one
    // no longer holds a placeholder.
    EXPECT_TRUE(ScanOf(output).empty());
    EXPECT_EQ(FindText(output, "lost"), std::string_view::npos);
    // "kept" and 26 blanks fill the room of 30.
    EXPECT_NE(FindText(output, "kept" + std::string(26, ' ')), std::string_view::npos);
    EXPECT_EQ(U32At(output, 4), output.size());
}

TEST(SwfReplacerRewriteTest, RecordsOutOfOrderOrOutsideTheMovieAreSkipped) {
    const std::vector<uint8_t> movie = MovieOf({test::EditTextWith(1, KvTextPlaceholder("a", 20)),
                                                test::EditTextWith(2, KvTextPlaceholder("b", 20))});
    const std::size_t a = FindText(movie, "**kvtext(a)");
    const std::size_t b = FindText(movie, "**kvtext(b)");
    // The output is written in one pass, so a record behind the point already reached cannot be
    // applied: after "second" at b, both "first" at a and "again" at b are too late. Callers
    // therefore have to sort their records. The other four lie outside the movie.
    const std::vector<uint8_t> output =
        Rewritten(movie,
                  {SwfReplaceRecord::Text(At(b), "second"), SwfReplaceRecord::Text(At(a), "first"),
                   SwfReplaceRecord::Text(At(b), "again"), SwfReplaceRecord::Text(-5, "x"),
                   SwfReplaceRecord::Text(At(movie.size() + 10), "x"),
                   SwfReplaceRecord::Picture(At(movie.size()), Bytes("jpeg")),
                   SwfReplaceRecord::Sound(-1, {}, 0, Bytes("mp3"))},
                  {.withTexts = true});

    std::vector<uint8_t> expected = movie;
    const std::string second = "second" + std::string(14, ' ');
    std::copy(second.begin(), second.end(), expected.begin() + b);
    EXPECT_EQ(output, expected);
}

TEST(SwfReplacerRewriteTest, ARecordWhoseTagPassesTheEndIsSkipped) {
    std::vector<uint8_t> movie = MovieOf({DefineBitsJpeg2(1, test::MakeTestJpeg(8, 8))});
    const TagPlace tag = MovieTags(movie)[0];
    // The header still gives the old length, so the tag now claims 10 bytes more than the movie
    // has from its start. It is copied as it is, and just the length field follows the new size.
    movie.resize(tag.end - 10);
    const std::vector<uint8_t> output =
        Rewritten(movie, {SwfReplaceRecord::Picture(At(tag.start), Bytes("jpeg"))});
    EXPECT_EQ(output, WithLengthField(movie));
}

TEST(SwfReplacerRewriteTest, ProgressIsReportedBeforeEachRecordAndCannotCancel) {
    const std::vector<uint8_t> movie = MovieOf({test::EditTextWith(1, KvTextPlaceholder("a", 20))});
    const std::size_t a = FindText(movie, "**kvtext(a)");
    std::vector<std::pair<double, std::string>> reports;
    const std::vector<uint8_t> output =
        Rewritten(movie,
                  {SwfReplaceRecord::Text(At(a), "x"), SwfReplaceRecord::Text(At(a), "y"),
                   SwfReplaceRecord::Text(At(a), "z"), SwfReplaceRecord::Text(At(a), "w")},
                  {.withTexts = true, .progress = [&](double fraction, const std::string& text) {
                       // The four records share a position and just the first takes effect, yet
                       // progress is reported for each. The fractions are 0, 0.25, 0.5 and 0.75,
                       // so the end is not announced with a 1. The returned false is ignored.
                       reports.emplace_back(fraction, text);
                       return false;
                   }});
    ASSERT_EQ(reports.size(), 4u);
    for (std::size_t k = 0; k < reports.size(); ++k) {
        EXPECT_DOUBLE_EQ(reports[k].first, k / 4.0);
        EXPECT_EQ(reports[k].second, "Saving show...");
    }
    EXPECT_EQ(output[a], 'x');
}

TEST(SwfReplacerRewriteTest, RefusesMoviesItCannotRewrite) {
    const std::vector<uint8_t> plain = MovieOf({SetBackgroundColor({})});
    const std::vector<std::vector<uint8_t>> refused = {
        MovieOf({SetBackgroundColor({})}, {}, SwfCompression::Zlib),
        Bytes("GIF89a and more bytes here"),
        Range(plain, 0, 20),
        {},
    };
    for (std::vector<uint8_t> movie : refused) {
        SwfReplacer replacer;
        // The result is not checked, because it does not matter here whether a movie is turned
        // down on attaching or on rewriting.
        replacer.AttachMovie(movie);
        // Bytes put in beforehand show that a refused rewrite leaves the caller's buffer alone
        // instead of emptying it.
        std::vector<uint8_t> output = {1, 2, 3};
        EXPECT_FALSE(replacer.ReplaceJpeg({}, "", &output, {}));
        EXPECT_EQ(output, (std::vector<uint8_t>{1, 2, 3}));
    }
}

class SwfReplacerFileTest : public test::TempFolderTest {};

TEST_F(SwfReplacerFileTest, WritesTheSameBytesToAFileAndFailsOnAnUncreatablePath) {
    std::vector<uint8_t> movie = MovieOf({test::EditTextWith(1, KvTextPlaceholder("a", 20))});
    const std::vector<SwfReplaceRecord> records = {
        SwfReplaceRecord::Text(At(FindText(movie, "**kvtext(a)")), "file")};
    SwfReplacer replacer;
    ASSERT_TRUE(replacer.AttachMovie(movie));

    ASSERT_TRUE(replacer.ReplaceJpeg(records, temp_.File("out.swf"), nullptr, {.withTexts = true}));
    // The file and the buffer must receive the same bytes, which lets the other tests check just
    // the buffer.
    EXPECT_EQ(test::ReadTestFile(temp_.File("out.swf")),
              Rewritten(movie, records, {.withTexts = true}));
    // A missing parent folder makes the call fail; it is not created on the way.
    EXPECT_FALSE(replacer.ReplaceJpeg(records, temp_.File("missing/out.swf"), nullptr, {}));
    EXPECT_FALSE(std::filesystem::exists(temp_.File("missing")));
}

TEST(SwfReplacerRewriteTest, TheOutputMayBeTheAttachedMovieItself) {
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(40, 30);
    const std::vector<uint8_t> original = MovieOf({DefineBitsJpeg2(1, test::MakeTestJpeg(8, 8))});
    const TagPlace tag = MovieTags(original)[0];
    const std::vector<SwfReplaceRecord> records = {SwfReplaceRecord::Picture(At(tag.start), jpeg)};

    std::vector<uint8_t> movie = original;
    SwfReplacer replacer;
    ASSERT_TRUE(replacer.AttachMovie(movie));
    // The input is also the destination, so the whole result has to be finished before the first
    // byte of the old movie is overwritten.
    ASSERT_TRUE(replacer.ReplaceJpeg(records, "", &movie, {}));
    EXPECT_EQ(movie, Rewritten(original, records));
    // Assigning a longer result may move the vector's storage. The replacer must look at the new
    // storage and size afterwards, or it would go on reading freed memory.
    EXPECT_EQ(replacer.GetMovieData().data(), movie.data());
    EXPECT_EQ(replacer.GetMovieData().size(), movie.size());
    replacer.DetachMovie();
}

TEST(SwfReplacerRewriteTest, TheOutputBufferCanBeWrittenAndPatched) {
    SwfReplacer replacer;
    replacer.BeginOutput(0);
    // Eight bytes that stand for the file header; the four dots hold the place of the length
    // field. With "body" the output is 12 bytes long.
    replacer.Write(Bytes("FWS\x06...."));
    replacer.Write(Bytes("body"));
    EXPECT_TRUE(replacer.CopyBytesAtOffset(Bytes("BO"), 8));
    EXPECT_TRUE(replacer.CopyBytesAtOffset(Bytes("dy"), 10));
    // Three bytes at offset 10 would end at 13, one past the output. A patch may not make the
    // output longer, and a refused one changes nothing.
    EXPECT_FALSE(replacer.CopyBytesAtOffset(Bytes("xyz"), 10));
    EXPECT_FALSE(replacer.CopyBytesAtOffset(Bytes("x"), 13));
    std::vector<uint8_t> output;
    ASSERT_TRUE(replacer.FinishOutput("", &output));
    // FinishOutput has put the length 12 over the dots.
    EXPECT_EQ(output, Joined({Bytes("FWS\x06"), {12, 0, 0, 0}, Bytes("BOdy")}));
}

// An independent reader of the format takes the rewritten movie without a complaint.
class SwfReplacerFfmpegTest : public test::TempFolderTest {
  protected:
    void ExpectFfmpegReadsWithoutErrors(const std::vector<uint8_t>& movie) {
        test::WriteTestFile(temp_.File("rewritten.swf"), movie);
        ProcessRequest ffmpegRequest;
        ffmpegRequest.program = "ffmpeg";
        // With -v error ffmpeg prints nothing but errors, so its error output must be empty, and
        // -xerror makes an error end the run with a failing exit code. The null output decodes the
        // streams without writing a file.
        ffmpegRequest.arguments = {"-v",   "error", "-xerror", "-i",   temp_.File("rewritten.swf"),
                                   "-map", "0",     "-f",      "null", "-"};
        ffmpegRequest.output = ProcessOutput::CaptureWithErrors;
        const ProcessResult result = RunProcess(ffmpegRequest);
        ASSERT_TRUE(result.started) << "ffmpeg is installed by scripts/install-deps.sh";
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.standardError, "");
    }
};

TEST_F(SwfReplacerFfmpegTest, FfmpegReadsARewrittenMovieWithoutErrors) {
    const std::vector<uint8_t> movie = MovieOf({DefineBitsJpeg2(1, test::MakeTestJpeg(64, 48)),
                                                DefineSound(2, test::TestMp3()), StartSound(2)});
    const auto tags = MovieTags(movie);
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(96, 64);
    const Mp3Audio& mp3 = test::TestMp3();
    ExpectFfmpegReadsWithoutErrors(Rewritten(
        movie,
        {SwfReplaceRecord::Picture(At(tags[0].start), jpeg),
         SwfReplaceRecord::Sound(
             At(tags[1].start), {.sampleRate = mp3.sampleRate, .stereo = false, .sixteenBit = true},
             mp3.sampleCount, mp3.bytes)}));
}

// Records that the scan found inside sprites: the sprites around a replaced tag get their
// new lengths, so the output is a whole movie that scans back with every record. A sound
// after the sprites gives ffmpeg, which walks the main timeline, a stream to read: with a
// sprite's old length it would read the sound from the wrong place.
struct NestedRecordCase {
    const char* name;
    std::vector<SwfTag> tags;
};

// One second of silence, 22050 zero samples, encoded once and kept for the whole run because
// callers hold a reference to it. It gives replacement sounds a length other than that of the test
// MP3.
const Mp3Audio& LongerMp3() {
    static const Mp3Audio audio =
        SwfMp3Encoder({.sampleRate = 22050, .channels = Mp3Channels::Mono})
            .Encode(std::vector<int16_t>(22050));
    return audio;
}

SwfTag NamedSprite(uint16_t id) {
    return SpriteOf(id, {SpriteMarkerTag(SpriteNameMarker("bground"))});
}

std::vector<NestedRecordCase> NestedRecordCases() {
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(16, 16);
    // The cases go from one level of nesting to two and end with a mix. There, picture 15 follows
    // a nested sprite whose contents are replaced, so a wrong length for the inner sprite would
    // also put this later tag in the wrong place.
    return {
        {"a picture in a sprite", {SpriteOf(10, {DefineBitsJpeg2(11, jpeg)})}},
        {"a sound in a sprite", {SpriteOf(10, {DefineSound(11, test::TestMp3())})}},
        {"a sprite in a sprite", {SpriteOf(10, {NamedSprite(11)})}},
        {"a picture in a sprite in a sprite",
         {SpriteOf(10, {SpriteOf(12, {DefineBitsJpeg2(13, jpeg)})})}},
        {"all of them, beside an outer picture",
         {DefineBitsJpeg2(20, jpeg),
          SpriteOf(10, {DefineBitsJpeg2(11, jpeg),
                        SpriteOf(12, {DefineSound(13, test::TestMp3()), NamedSprite(14)}),
                        DefineBitsJpeg2(15, jpeg)})}},
    };
}

// Sprites are entered, so the records inside them are reported.
constexpr SwfScanOptions kScanInsideSprites{
    .keepPictureBytes = true, .pictures = true, .sounds = true};

std::vector<SwfTagRecord> ScanInsideSprites(std::vector<uint8_t> movie) {
    SwfReplacer replacer;
    EXPECT_TRUE(replacer.AttachMovie(movie));
    std::vector<SwfTagRecord> records;
    EXPECT_TRUE(replacer.ScanTags(records, kScanInsideSprites));
    return records;
}

// A replacement of another size for every record.
std::vector<SwfReplaceRecord> ReplacementsOf(const std::vector<SwfTagRecord>& scanned,
                                             const std::vector<uint8_t>& jpeg,
                                             const std::vector<uint8_t>& spriteBody) {
    const Mp3Audio& mp3 = LongerMp3();
    std::vector<SwfReplaceRecord> records;
    for (const SwfTagRecord& record : scanned) {
        switch (record.type) {
            case SwfRecordType::Picture:
                records.push_back(SwfReplaceRecord::Picture(record.tagPosition, jpeg));
                break;
            case SwfRecordType::Sound:
                records.push_back(SwfReplaceRecord::Sound(
                    record.tagPosition,
                    {.sampleRate = mp3.sampleRate, .stereo = false, .sixteenBit = true},
                    mp3.sampleCount, mp3.bytes));
                break;
            case SwfRecordType::Sprite:
                // Sprites are addressed by spritePosition, pictures and sounds by tagPosition.
                records.push_back(SwfReplaceRecord::Sprite(record.spritePosition, spriteBody));
                break;
            default:
                break;
        }
    }
    return records;
}

std::vector<SwfRecordType> TypesOf(const std::vector<SwfTagRecord>& records) {
    std::vector<SwfRecordType> types;
    for (const SwfTagRecord& record : records) {
        types.push_back(record.type);
    }
    return types;
}

TEST_F(SwfReplacerFfmpegTest, RecordsInsideSpritesKeepTheSpritesWhole) {
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(96, 64);
    const SwfTag longerSprite =
        SpriteOf(1, {SpriteMarkerTag(SpriteNameMarker("bground")), SetBackgroundColor({})});
    // Drops the two-byte id, since the replacement keeps the id of the sprite it goes into.
    const std::vector<uint8_t> spriteBody(longerSprite.body.begin() + 2, longerSprite.body.end());
    for (NestedRecordCase& c : NestedRecordCases()) {
        SCOPED_TRACE(c.name);
        c.tags.insert(c.tags.end(),
                      {DefineSound(90, test::TestMp3()), StartSound(90), SetBackgroundColor({})});
        const std::vector<uint8_t> movie = MovieOf(c.tags);
        const std::vector<SwfTagRecord> scanned = ScanInsideSprites(movie);
        ASSERT_FALSE(scanned.empty());
        const std::vector<uint8_t> output =
            Rewritten(movie, ReplacementsOf(scanned, jpeg, spriteBody));

        // An output equal to the input would pass the structural checks below without anything
        // having been replaced.
        EXPECT_NE(output, movie);
        test::ExpectTagsNestWhole(output);
        const std::vector<SwfTagRecord> rescanned = ScanInsideSprites(output);
        // The same kinds of records in the same order show that no tag was lost or read from a
        // wrong place after the lengths changed.
        EXPECT_EQ(TypesOf(rescanned), TypesOf(scanned));
        for (const SwfTagRecord& record : rescanned) {
            // Pictures of the main timeline come as bytes (with the EOI that the rewrite
            // adds), those inside sprites decoded.
            if (record.type == SwfRecordType::Picture && record.picture) {
                EXPECT_EQ(record.picture->GetWidth(), 96);
            } else if (record.type == SwfRecordType::Picture) {
                EXPECT_EQ(record.pictureBytes, Joined({jpeg, {0xFF, 0xD9}}));
            }
        }
        ExpectFfmpegReadsWithoutErrors(output);
    }
}

// The file header holds no tag and no text to replace: ReadMovieAsSprite's record sits at
// position 0, and a text record there would overwrite the signature.
TEST(SwfReplacerRewriteTest, RecordsInTheFileHeaderAreSkipped) {
    const std::vector<uint8_t> movie =
        MovieOf({test::EditTextWith(1, KvTextPlaceholder("title", 20)), SetBackgroundColor({})});
    SwfReplacer reader;
    std::vector<uint8_t> copy = movie;
    ASSERT_TRUE(reader.AttachMovie(copy));
    std::vector<SwfTagRecord> asSprite;
    ASSERT_TRUE(reader.ReadMovieAsSprite(asSprite));
    ASSERT_EQ(asSprite.front().spritePosition, 0);

    // Positions 0 and 1 lie in the 8-byte file header. Position 8 is just behind it, but there the
    // stage RECT begins and not a tag, so the records there are skipped as well.
    const std::vector<uint8_t> output = Rewritten(
        movie,
        {SwfReplaceRecord::Sprite(0, Bytes("body")), SwfReplaceRecord::Sprite(8, Bytes("body")),
         SwfReplaceRecord::Text(1, "XYZ"), SwfReplaceRecord::Picture(8, Bytes("jpeg"))},
        {.withTexts = true});
    EXPECT_EQ(output, WithLengthField(movie));
}

}  // namespace
}  // namespace tarveny
