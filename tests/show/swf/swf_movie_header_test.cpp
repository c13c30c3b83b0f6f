/*
 * Checks how the frame rate is located in a movie header and how a rate becomes its integer byte.
 * The rate follows the stage RECT, whose length depends on the stage size, so its offset has to be
 * computed for each movie.
 */
#include "show/swf/swf_movie_header.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/show/swf/swf_test_movies.h"

namespace tarveny {
namespace {

using test::MovieOf;

TEST(FindFrameRateOffsetTest, FollowsTheRectOfTheStage) {
    // The RECT starts at byte 8 with 5 bits for the field width, then four signed fields in twips.
    // 3000 pixels are 60000 twips and need 17 bits: 5 + 4 * 17 = 73 bits, 10 bytes, so the rate is
    // at 18.
    const struct {
        int width;
        int height;
        std::size_t offset;
    } stages[] = {
        {732, 549, 17},                  // 15-bit fields: a 9-byte RECT
        {600, 400, 17}, {400, 300, 16},  // 14-bit fields: an 8-byte RECT
        {1, 1, 12},     {3000, 2000, 18},
    };
    for (const auto& stage : stages) {
        const auto movie = MovieOf(
            {},
            {.widthPixels = stage.width, .heightPixels = stage.height, .framesPerSecond = 12.5});
        const auto offset = FindFrameRateOffset(movie);
        ASSERT_TRUE(offset) << stage.width << "x" << stage.height;
        EXPECT_EQ(*offset, stage.offset) << stage.width << "x" << stage.height;
        // The rate is 8.8 fixed point with the low byte first: 12.5 is stored as 0x80, 0x0C.
        EXPECT_EQ(movie[*offset], 0x80);  // the .5
        EXPECT_EQ(movie[*offset + 1], 12);
    }
}

TEST(FindFrameRateOffsetTest, NothingForOtherSignaturesOrACutHeader) {
    const auto movie = MovieOf({});
    EXPECT_FALSE(FindFrameRateOffset(std::span(movie).first(18)));
    EXPECT_TRUE(FindFrameRateOffset(std::span(movie).first(19)));
    EXPECT_FALSE(FindFrameRateOffset(std::span(movie).first(12)));
    EXPECT_FALSE(FindFrameRateOffset({}));
    auto compressed = movie;
    compressed[0] = 'C';
    EXPECT_FALSE(FindFrameRateOffset(compressed));
}

// 300.5 becomes 300, whose low byte is 300 - 256 = 44; -1.5 becomes -1, whose low byte is 255. NaN
// and infinity have no integer value and give nothing.
TEST(FrameRateIntegerByteTest, TruncatesTowardZeroAndKeepsTheLowEightBits) {
    const struct {
        float rate;
        uint8_t integer;
    } cases[] = {{12.0f, 12}, {15.7f, 15},  {0.9f, 0},    {255.99f, 255},
                 {256.0f, 0}, {300.5f, 44}, {-1.5f, 255}, {-256.0f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(FrameRateIntegerByte(c.rate), c.integer) << c.rate;
    }
    EXPECT_FALSE(FrameRateIntegerByte(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(FrameRateIntegerByte(std::numeric_limits<float>::infinity()));
}

}  // namespace
}  // namespace tarveny
