/*
 * Checks the container around the tags: signature, version, length, stage, frame rate, frame count
 * and tag headers. Tests add tags and frames to a SwfMovie, call Finish for the bytes and compare
 * them with a known movie or read them back. The first eight bytes are never compressed, so
 * readers start at byte 8 for the stage rectangle. Finish supplies the End tag, and callers may
 * not add it.
 */
#include "authoring/swf/swf_movie.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "authoring/swf/swf_control_tags.h"
#include "core/swf/swf_bit_reader.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;

// The size is an upper limit. A longer result makes uncompress fail, and a shorter one is cut to
// its real length so that a comparison notices it.
Bytes Inflate(std::span<const uint8_t> compressed, std::size_t size) {
    Bytes bytes(size);
    uLongf length = static_cast<uLongf>(size);
    EXPECT_EQ(uncompress(bytes.data(), &length, compressed.data(),
                         static_cast<uLong>(compressed.size())),
              Z_OK);
    bytes.resize(length);
    return bytes;
}

TEST(SwfMovieTest, ReproducesTheEmptyMovieResource) {
    // The 33-byte empty movie: the writer makes the same movie without its trailing zero
    // byte, so only the length field differs.
    const Bytes resource{0x46, 0x57, 0x53, 0x04, 0x21, 0x00, 0x00, 0x00, 0x78, 0x00, 0x05,
                         0xDC, 0x00, 0x00, 0x0F, 0xA0, 0x00, 0x00, 0x0C, 0x01, 0x00, 0x43,
                         0x02, 0xFF, 0xFF, 0xFF, 0x40, 0x06, 0x40, 0x00, 0x00, 0x00, 0x00};
    SwfMovie movie({.version = 4, .widthPixels = 600, .heightPixels = 400, .framesPerSecond = 12});
    movie.Add(SetBackgroundColor({255, 255, 255}));
    // The cast passes a bare number as the tag code. With an empty body the header is 25 << 6 =
    // 0x0640, the bytes 40 06 in the resource.
    movie.Add(SwfTag{static_cast<SwfTagCode>(25), {}});
    movie.ShowFrame();
    const Bytes bytes = movie.Finish();
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 4, resource.begin()));
    // Bytes 4 to 7 hold the length and are skipped, as 32 and 33 differ. The range ends with the
    // writer's bytes, so the resource's last zero is not compared.
    EXPECT_TRUE(std::equal(bytes.begin() + 8, bytes.end(), resource.begin() + 8));
    EXPECT_EQ(SwfBitReader(bytes, 4).ReadU32(), 32u);
}

TEST(SwfMovieTest, CompressedFormKeepsTheUncompressedLength) {
    SwfMovie movie({.version = 6, .widthPixels = 320, .heightPixels = 240, .framesPerSecond = 12.5});
    movie.Add(FrameLabel("start"));
    movie.ShowFrame();
    movie.ShowFrame();
    const Bytes plain = movie.Finish(SwfCompression::None);
    const Bytes compressed = movie.Finish(SwfCompression::Zlib);
    ASSERT_GT(compressed.size(), 8u);
    EXPECT_EQ(Bytes(compressed.begin(), compressed.begin() + 4), (Bytes{'C', 'W', 'S', 6}));
    // The length field counts the whole uncompressed file including the eight header bytes, which
    // lets a reader size its buffer before inflating.
    EXPECT_EQ(SwfBitReader(compressed, 4).ReadU32(), plain.size());
    EXPECT_EQ(Inflate(std::span(compressed).subspan(8), plain.size()),
              Bytes(plain.begin() + 8, plain.end()));
}

TEST(SwfMovieTest, WritesFrameRateAndFrameCountAfterTheStage) {
    SwfMovie movie({.version = 6, .widthPixels = 400, .heightPixels = 300, .framesPerSecond = 12.5});
    for (int frame = 0; frame < 3; ++frame) {
        movie.ShowFrame();
    }
    const Bytes bytes = movie.Finish();
    SwfBitReader reader(bytes, 8);
    // The stage is stored in twips: 400 * 20 = 8000 and 300 * 20 = 6000.
    EXPECT_EQ(ReadRect(reader), (SwfRect{Twips{0}, Twips{8000}, Twips{0}, Twips{6000}}));
    // The rate is 8.8 fixed point: 12.5 * 256 = 3200 = 0x0C80.
    EXPECT_EQ(reader.ReadU16(), 0x0C80);
    EXPECT_EQ(reader.ReadU16(), 3);
}

TEST(SwfMovieTest, TakesTheLongHeaderWhenAskedOrNeeded) {
    SwfMovie movie;
    // The short header has six bits for the length, and the value 63 marks the long form. So 62 is
    // the longest short body, 63 already needs the long header, and the one-byte body takes it
    // only because it was asked for.
    movie.Add(SwfTag{SwfTagCode::DoAction, Bytes{0}, SwfTagHeaderForm::Long});
    movie.Add(SwfTag{SwfTagCode::DoAction, Bytes(63, 0)});
    movie.Add(SwfTag{SwfTagCode::DoAction, Bytes(62, 0)});
    const Bytes bytes = movie.Finish();
    SwfBitReader reader(bytes, 8);
    ReadRect(reader);
    // Passes the frame rate and the frame count, two bytes each.
    reader.Skip(4);
    const std::vector<SwfTagHeader> expected{
        {SwfTagCode::DoAction, 1, SwfTagHeaderForm::Long},
        {SwfTagCode::DoAction, 63, SwfTagHeaderForm::Long},
        {SwfTagCode::DoAction, 62, SwfTagHeaderForm::Short},
        {SwfTagCode::End, 0, SwfTagHeaderForm::Short},
    };
    for (const SwfTagHeader& header : expected) {
        EXPECT_EQ(ReadTagHeader(reader), header);
        reader.Skip(header.length);
    }
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.PastEnd());
}

TEST(SwfMovieTest, RefusesMisuse) {
    SwfMovie version5({.version = 5});
    // Zlib compression starts with SWF version 6. The version itself is accepted, so only this
    // call to Finish throws.
    EXPECT_THROW(version5.Finish(SwfCompression::Zlib), std::invalid_argument);
    EXPECT_THROW(SwfMovie({.framesPerSecond = 0}), std::invalid_argument);
    // The whole part of the 8.8 rate has eight bits, so 256 no longer fits.
    EXPECT_THROW(SwfMovie({.framesPerSecond = 256}), std::invalid_argument);
    EXPECT_THROW(SwfMovie({.widthPixels = -1}), std::invalid_argument);
    SwfMovie movie;
    EXPECT_THROW(movie.Add(SwfTag{SwfTagCode::End, {}}), std::invalid_argument);
    // A tag code has ten bits, at most 1023. Both calls are inside the macro, so the test holds
    // whether Add or Finish refuses the code.
    EXPECT_THROW(movie.Add(SwfTag{static_cast<SwfTagCode>(1024), {}}); movie.Finish(),
                 std::invalid_argument);
}

}  // namespace
}  // namespace tarveny
