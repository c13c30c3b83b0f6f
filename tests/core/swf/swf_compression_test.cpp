/*
 * Checks that CompressSWF and UnCompressSWF convert a movie in place between the "FWS" and "CWS"
 * forms. The helpers build an 8-byte header of signature, version and little-endian length,
 * followed by a plain or deflated body. On success the signature and body change and the length
 * field holds the plain size. When a function returns false, the tests expect the buffer to be
 * exactly as it was.
 */
#include "core/swf/swf_compression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "core/coders/zlib_stream.h"

namespace tarveny {
namespace {

std::vector<uint8_t> TextBytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Puts the four bytes together lowest first. A plain movie with a 5000-byte body stores 5008, or
// 0x1390, as 0x90 0x13 0x00 0x00.
uint32_t LengthField(const std::vector<uint8_t>& movie) {
    uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index) {
        value |= uint32_t{movie[kSwfFileLengthOffset + index]} << (8 * index);
    }
    return value;
}

// The length field is written as given and isn't checked against the body, which lets tests build
// movies whose header is wrong.
std::vector<uint8_t> WithSwfHeader(char first, uint32_t lengthField,
                                   std::span<const uint8_t> body) {
    std::vector<uint8_t> movie = {static_cast<uint8_t>(first), 'W', 'S', 6};
    for (std::size_t index = 0; index < 4; ++index) {
        movie.push_back(static_cast<uint8_t>(lengthField >> (8 * index)));
    }
    movie.insert(movie.end(), body.begin(), body.end());
    return movie;
}

// A plain movie whose body is bytes that repeat, so that it compresses well. The
// functions under test never look inside the body.
std::vector<uint8_t> PlainMovie(std::size_t bodyBytes) {
    std::vector<uint8_t> body(bodyBytes);
    for (std::size_t index = 0; index < body.size(); ++index) {
        body[index] = static_cast<uint8_t>(index % 251);
    }
    // The length counts the header as well as the body, and both signatures use this same plain
    // total.
    return WithSwfHeader('F', static_cast<uint32_t>(kSwfFileHeaderSize + bodyBytes), body);
}

// Only the body is deflated; the eight header bytes stay readable. The length field should be the
// plain size, but a caller may pass another number.
std::vector<uint8_t> CompressedMovie(uint32_t lengthField, std::span<const uint8_t> body) {
    return WithSwfHeader('C', lengthField, *DeflateStream(body));
}

TEST(SwfCompressionTest, RoundTripKeepsVersionAndLengthField) {
    const std::vector<uint8_t> plain = PlainMovie(5000);
    std::vector<uint8_t> movie = plain;

    ASSERT_TRUE(CompressSWF(movie));
    EXPECT_TRUE(IsCompressedSwf(movie));
    EXPECT_LT(movie.size(), plain.size());
    // Bytes 3 to 7 are the version and the length field. The first three are left out because the
    // signature changes from "FWS" to "CWS".
    EXPECT_TRUE(std::equal(movie.begin() + 3, movie.begin() + 8, plain.begin() + 3));

    ASSERT_TRUE(UnCompressSWF(movie));
    EXPECT_EQ(movie, plain);
}

TEST(SwfCompressionTest, TinyBodiesCompress) {
    // The smallest movie with a body: eight header bytes and one zero, so the length field is 9.
    // Its deflated form need not be shorter, and compression must succeed all the same.
    std::vector<uint8_t> movie = {'F', 'W', 'S', 6, 9, 0, 0, 0, 0};
    ASSERT_TRUE(CompressSWF(movie));
    ASSERT_TRUE(UnCompressSWF(movie));
    EXPECT_EQ(movie, (std::vector<uint8_t>{'F', 'W', 'S', 6, 9, 0, 0, 0, 0}));
}

TEST(SwfCompressionTest, OtherSignaturesAndShortBuffersStayUnchanged) {
    // The buffers are empty, of another format, shorter than a header, or signed in lower case,
    // which doesn't count as a signature. The last one passes its length of 9 because its zeros
    // would otherwise end the text early.
    const std::vector<std::vector<uint8_t>> buffers = {
        {},
        TextBytes("GIF89a-------"),
        TextBytes("FW"),
        TextBytes("CWS\x06"),
        TextBytes("FWS\x06\x09"),
        TextBytes(std::string_view("fws\x06\x09\x00\x00\x00\x00", 9)),
    };
    for (const auto& original : buffers) {
        std::vector<uint8_t> buffer = original;
        EXPECT_FALSE(CompressSWF(buffer));
        EXPECT_EQ(buffer, original);
        EXPECT_FALSE(UnCompressSWF(buffer));
        EXPECT_EQ(buffer, original);
    }
    std::vector<uint8_t> plain = PlainMovie(10);
    const std::vector<uint8_t> plainCopy = plain;
    // A movie that is already plain is refused too, so false doesn't by itself mean damaged data.
    EXPECT_FALSE(UnCompressSWF(plain));
    EXPECT_EQ(plain, plainCopy);
}

TEST(SwfCompressionTest, DamagedOrCutStreamsLeaveTheBufferCompressed) {
    std::vector<uint8_t> cut = PlainMovie(20000);
    ASSERT_TRUE(CompressSWF(cut));
    // Half the bytes keep the whole header but lose the end of the zlib stream. Output inflated
    // before the cut shows must not reach the caller's buffer.
    cut.resize(cut.size() / 2);
    std::vector<uint8_t> garbage = TextBytes("CWS\x06\x40\x00\x00\x00 not a zlib stream at all");
    // The loop goes over pointers so that the calls work on the vectors themselves.
    for (std::vector<uint8_t>* buffer : {&cut, &garbage}) {
        const std::vector<uint8_t> original = *buffer;
        EXPECT_FALSE(UnCompressSWF(*buffer));
        EXPECT_EQ(*buffer, original);
    }
}

// Players size their inflate from the length field, so a plain or compressed movie that
// leaves here carries the true plain length whatever the field said before.
TEST(SwfCompressionTest, BothDirectionsWriteTheTruePlainLength) {
    const std::vector<uint8_t> plain = PlainMovie(1'500'000);
    const std::span<const uint8_t> body = std::span(plain).subspan(kSwfFileHeaderSize);
    // Besides the right size, the field is tried at the bare header size, far too small and at the
    // 32-bit maximum. Inflating therefore can't stop at, or reserve by, what the field says.
    for (const uint32_t lengthField : {static_cast<uint32_t>(plain.size()), 8u, 100u, UINT32_MAX}) {
        std::vector<uint8_t> movie = CompressedMovie(lengthField, body);
        ASSERT_TRUE(UnCompressSWF(movie)) << lengthField;
        // Equality with the plain movie covers the length field too, so a wrong value must have
        // been replaced.
        EXPECT_EQ(movie, plain) << lengthField;
        EXPECT_EQ(LengthField(movie), plain.size()) << lengthField;

        std::vector<uint8_t> wrongPlain = WithSwfHeader('F', lengthField, body);
        ASSERT_TRUE(CompressSWF(wrongPlain)) << lengthField;
        EXPECT_EQ(LengthField(wrongPlain), plain.size()) << lengthField;
    }
}

TEST(SwfCompressionTest, RefusesAMoviePastSixtyFourMebibytes) {
    // With the header added, the plain movie is one byte larger than kMaxSwfMovieBytes. The zeros
    // compress to very little, so the limit has to act on the inflated size and not on the input
    // size.
    const std::vector<uint8_t> body(kMaxSwfMovieBytes - kSwfFileHeaderSize + 1, 0);
    std::vector<uint8_t> tooLarge = CompressedMovie(UINT32_MAX, body);
    const std::vector<uint8_t> original = tooLarge;
    EXPECT_FALSE(UnCompressSWF(tooLarge));
    EXPECT_EQ(tooLarge, original);

    // One body byte less lands exactly on the limit, which is still allowed. The length field of 0
    // is corrected as in the other cases.
    std::vector<uint8_t> largest = CompressedMovie(0, std::span(body).first(body.size() - 1));
    ASSERT_TRUE(UnCompressSWF(largest));
    EXPECT_EQ(largest.size(), kMaxSwfMovieBytes);
    EXPECT_EQ(LengthField(largest), kMaxSwfMovieBytes);
}

}  // namespace
}  // namespace tarveny
