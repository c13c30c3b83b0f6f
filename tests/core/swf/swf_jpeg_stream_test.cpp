/*
 * Checks how JPEG data stored in a movie becomes one plain JPEG stream, and how a JPEG is split
 * into tables and image. SplitJpegTables yields two parts that don't decode alone, and
 * MakePlainJpegStream joins them again, whether they come as two arguments or one after the other
 * in the second. Damaged input still has to give a bounded stream with a start and an end marker.
 */
#include "core/swf/swf_jpeg_stream.h"

#include <gtest/gtest.h>

#include "core/codecs/jpeg_codec.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Joined(std::initializer_list<std::span<const uint8_t>> parts) {
    Bytes joined;
    for (const auto part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

// FF D8 starts a JPEG image and FF D9 ends it. The second constant is a start directly followed by
// an end, a table part with nothing in it.
const Bytes kEndOfImage = {0xFF, 0xD9};
const Bytes kEmptyTablesAsSoiEoi = {0xFF, 0xD8, 0xFF, 0xD9};

TEST(MakePlainJpegStreamTest, UnwrapsTheLayoutsOfImageDataToTheJpegItself) {
    const Bytes jpeg = test::MakeTestJpeg(40, 30);
    const struct {
        const char* layout;
        Bytes data;
    } cases[] = {
        {"plain JPEG", jpeg},
        {"rewritten show photo", Joined({kSwfEmptyJpegTables, jpeg, kEndOfImage})},
        {"empty tables as SOI EOI", Joined({kEmptyTablesAsSoiEoi, jpeg})},
    };
    for (const auto& c : cases) {
        // The result must equal the JPEG byte for byte, so the empty tables in front and the
        // doubled end marker behind have to disappear.
        EXPECT_EQ(MakePlainJpegStream({}, c.data), jpeg) << c.layout;
    }
}

TEST(MakePlainJpegStreamTest, JoinsTheTablesThatSplitJpegTablesTookOut) {
    const Bytes jpeg = test::MakeTestJpeg(48, 32);
    const auto split = SplitJpegTables(jpeg);
    ASSERT_TRUE(split);
    // Neither part decodes alone, which proves that the tables really were moved out and not just
    // copied.
    EXPECT_TRUE(JpegCodec::Decode(split->tables) == std::nullopt);
    EXPECT_TRUE(JpegCodec::Decode(split->image) == std::nullopt) << "the image lacks its tables";

    const auto expected = JpegCodec::Decode(jpeg);
    ASSERT_TRUE(expected);
    // The image part is tried alone and with empty tables in front; those must not displace the
    // tables given as the first argument.
    for (const Bytes& image : {split->image, Joined({kSwfEmptyJpegTables, split->image})}) {
        const auto decoded = JpegCodec::Decode(MakePlainJpegStream(split->tables, image));
        ASSERT_TRUE(decoded);
        // Decoded frames are compared, not bytes, so the order of the segments in the joined
        // stream is left open.
        EXPECT_EQ(decoded->frames.front(), expected->frames.front());
    }
    // Both parts in one tag body, as DefineBitsJPEG2 allows.
    const Bytes together = Joined({split->tables, split->image});
    const auto decoded = JpegCodec::Decode(MakePlainJpegStream({}, together));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->frames.front(), expected->frames.front());
}

TEST(SplitJpegTablesTest, RefusesWhatIsNotAWholeJpeg) {
    const Bytes jpeg = test::MakeTestJpeg(16, 16);
    // Empty input, a lone start marker, another format's first bytes and a cut JPEG are refused.
    // So is a whole JPEG behind empty tables: the split expects the image to start at the first
    // byte.
    const Bytes cases[] = {
        {},
        {0xFF, 0xD8},
        {0x89, 'P', 'N', 'G', 0x0D, 0x0A},
        Bytes(jpeg.begin(), jpeg.begin() + 40),  // cut inside a table segment
        Joined({kSwfEmptyJpegTables, jpeg}),
    };
    for (const Bytes& data : cases) {
        EXPECT_FALSE(SplitJpegTables(data)) << data.size();
    }
}

TEST(MakePlainJpegStreamTest, DamagedDataStaysWithinItsBytes) {
    const Bytes jpeg = test::MakeTestJpeg(16, 16);
    // Two cases carry bad segment lengths: 0xFFFF reaches far past the data, and 1 is less than
    // the two bytes the length field itself takes.
    const Bytes cases[] = {
        {},
        {0xFF},
        {0xFF, 0xD8, 0xFF},
        {0xFF, 0xD8, 0xFF, 0xC4, 0xFF, 0xFF, 0x00},
        {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x01},
        {0x12, 0x34, 0x56, 0xFF, 0xDA, 0x00, 0x02, 0xFF},
        Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2)),
    };
    for (const Bytes& data : cases) {
        const Bytes stream = MakePlainJpegStream(data, data);
        // The data goes in as tables and as image, so its bytes may appear at most twice, plus two
        // bytes for each of the outer markers. Empty input thus gives exactly FF D8 FF D9.
        EXPECT_LE(stream.size(), 2 * data.size() + 4);
        EXPECT_EQ(Bytes(stream.begin(), stream.begin() + 2), (Bytes{0xFF, 0xD8}));
        EXPECT_EQ(Bytes(stream.end() - 2, stream.end()), kEndOfImage);
    }
}

}  // namespace
}  // namespace tarveny
