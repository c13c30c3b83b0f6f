/*
 * Checks that a file's type is recognised from its first bytes alone, and that unknown, shortened
 * or empty starts give no type.
 */
#include "core/codecs/image_file_type.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

TEST(ImageFileTypeTest, SignaturesAreRecognised) {
    struct Case {
        std::vector<uint8_t> start;
        std::optional<ImageFileType> type;
    };
    // TIFF appears in both byte orders. Two bytes of JPEG or four of PNG are too few, so a partial
    // signature never counts as a match.
    const std::vector<Case> cases{
        {{0xFF, 0xD8, 0xFF, 0xE0}, ImageFileType::Jpeg},
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, ImageFileType::Png},
        {{'G', 'I', 'F', '8', '9', 'a'}, ImageFileType::Gif},
        {{'I', 'I', 42, 0}, ImageFileType::Tiff},
        {{'M', 'M', 0, 42}, ImageFileType::Tiff},
        {{'B', 'M', 0, 0}, ImageFileType::Bmp},
        {{0x0A, 5, 1, 8}, std::nullopt},
        {{0xFF, 0xD8}, std::nullopt},
        {{0x89, 'P', 'N', 'G'}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecogniseImageFileType(c.start), c.type) << c.start.size() << " bytes";
    }
}

}  // namespace
}  // namespace tarveny
