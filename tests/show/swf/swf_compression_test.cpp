/*
 * Checks the in-place compression and inflation of a whole movie held in one buffer. On success
 * the signature and the body change while the version and the length field stay; on refusal the
 * functions return false and must leave the buffer byte for byte as it was, which is why the
 * failing cases keep a copy to compare with. CompressedMovie builds inputs whose length field
 * disagrees with their body.
 */
#include "show/swf/swf_compression.h"

#include <gtest/gtest.h>

#include "authoring/swf/swf_control_tags.h"
#include "tests/show/swf/swf_test_movies.h"

namespace tarveny {
namespace {

using test::Bytes;
using test::MovieOf;

TEST(SwfCompressionTest, RoundTripKeepsVersionAndLengthField) {
    const std::vector<uint8_t> plain = test::MovieWithPayload(5000);
    std::vector<uint8_t> movie = plain;

    ASSERT_TRUE(CompressSWF(movie));
    EXPECT_TRUE(IsCompressedSwf(movie));
    EXPECT_LT(movie.size(), plain.size());
    // Bytes 3 to 7 are the version and the length field. The length stays that of the plain movie,
    // so it does not describe the smaller compressed buffer.
    EXPECT_TRUE(std::equal(movie.begin() + 3, movie.begin() + 8, plain.begin() + 3));

    ASSERT_TRUE(UnCompressSWF(movie));
    EXPECT_EQ(movie, plain);
}

TEST(SwfCompressionTest, TinyBodiesCompress) {
    // The smallest body tried: the 8-byte header and one byte after it, with the length field at 9
    // to match.
    std::vector<uint8_t> movie = {'F', 'W', 'S', 6, 9, 0, 0, 0, 0};
    ASSERT_TRUE(CompressSWF(movie));
    ASSERT_TRUE(UnCompressSWF(movie));
    EXPECT_EQ(movie, (std::vector<uint8_t>{'F', 'W', 'S', 6, 9, 0, 0, 0, 0}));
}

TEST(SwfCompressionTest, InflatesTheWritersCompressedForm) {
    std::vector<uint8_t> movie = MovieOf({SetBackgroundColor({1, 2, 3})}, {}, SwfCompression::Zlib);
    ASSERT_TRUE(UnCompressSWF(movie));
    EXPECT_EQ(movie, MovieOf({SetBackgroundColor({1, 2, 3})}));
}

TEST(SwfCompressionTest, OtherSignaturesAndShortBuffersStayUnchanged) {
    const std::vector<std::vector<uint8_t>> buffers = {
        {},
        Bytes("GIF89a-------"),
        Bytes("FW"),
        Bytes("CWS\x06"),
        Bytes("FWS\x06\x09"),
        Bytes("fws\x06\x09\x00\x00\x00\x00"),
    };
    for (const auto& original : buffers) {
        std::vector<uint8_t> buffer = original;
        EXPECT_FALSE(CompressSWF(buffer));
        EXPECT_EQ(buffer, original);
        EXPECT_FALSE(UnCompressSWF(buffer));
        EXPECT_EQ(buffer, original);
    }
    std::vector<uint8_t> plain = test::MovieWithPayload(10);
    const std::vector<uint8_t> plainCopy = plain;
    // Inflating a movie that is already plain also returns false, so false does not by itself mean
    // damage.
    EXPECT_FALSE(UnCompressSWF(plain));
    EXPECT_EQ(plain, plainCopy);
}

TEST(SwfCompressionTest, DamagedOrCutStreamsLeaveTheBufferCompressed) {
    std::vector<uint8_t> cut = test::MovieWithPayload(20000);
    ASSERT_TRUE(CompressSWF(cut));
    // The header stays whole and the stream starts well, so the damage shows up only during
    // inflation. The buffer may therefore be replaced only once the whole stream has been read.
    cut.resize(cut.size() / 2);
    std::vector<uint8_t> garbage = Bytes("CWS\x06\x40\x00\x00\x00 not a zlib stream at all");
    for (std::vector<uint8_t>* buffer : {&cut, &garbage}) {
        const std::vector<uint8_t> original = *buffer;
        EXPECT_FALSE(UnCompressSWF(*buffer));
        EXPECT_EQ(*buffer, original);
    }
}

TEST(SwfCompressionTest, InflatesPastEightHundredThousandBytesAndPastAWrongLengthField) {
    const std::vector<uint8_t> plain = test::MovieWithPayload(1'500'000);
    const std::span<const uint8_t> body = std::span(plain).subspan(kSwfFileHeaderSize);
    // A field of 8 claims an empty body and 100 far too short a one; the result's size must come
    // from the stream.
    for (const uint32_t lengthField : {static_cast<uint32_t>(plain.size()), 8u, 100u}) {
        std::vector<uint8_t> movie = test::CompressedMovie(lengthField, body);
        ASSERT_TRUE(UnCompressSWF(movie)) << lengthField;
        EXPECT_EQ(movie.size(), plain.size());
        EXPECT_TRUE(std::equal(movie.begin() + 8, movie.end(), plain.begin() + 8));
    }
}

TEST(SwfCompressionTest, RefusesAMoviePastSixtyFourMebibytes) {
    // Header and body together are one byte over the limit. The second half drops that byte and
    // must succeed, so the limit itself is allowed.
    const std::vector<uint8_t> body(kMaxSwfMovieBytes - kSwfFileHeaderSize + 1, 0);
    std::vector<uint8_t> tooLarge = test::CompressedMovie(UINT32_MAX, body);
    const std::vector<uint8_t> original = tooLarge;
    EXPECT_FALSE(UnCompressSWF(tooLarge));
    EXPECT_EQ(tooLarge, original);

    std::vector<uint8_t> largest = test::CompressedMovie(0, std::span(body).first(body.size() - 1));
    ASSERT_TRUE(UnCompressSWF(largest));
    EXPECT_EQ(largest.size(), kMaxSwfMovieBytes);
}

}  // namespace
}  // namespace tarveny
