/*
 * Checks a picture choice that carries a name, a value and a thumbnail: its starting state, how a
 * picture file is fitted onto a white canvas, and how its archive record is laid out. Thumbnails
 * are judged by measuring the pixels that are not white. Records are first read field by field,
 * which pins their order, and then loaded into a second choice. The temporary folder of the
 * fixture supplies the paths for the photos.
 */
#include "show/template/captioned_picture.h"

#include <gtest/gtest.h>

#include "core/archive/archive.h"
#include "tests/show/template/template_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

using namespace test;

constexpr ColorRef kCaptionWhite = 0xFFFFFF;

// The smallest rectangle (left, top, right, bottom exclusive) of pixels that are not
// white.
struct NotWhiteBounds {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The bounds start inside out, so the first coloured pixel sets all four sides. A picture that is
// white throughout returns them unchanged, and right minus left is then the negative width, -102
// for a thumbnail.
NotWhiteBounds BoundsOfPhoto(const Picture& picture) {
    NotWhiteBounds bounds{picture.GetWidth(), picture.GetHeight(), 0, 0};
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            if (picture.GetPixelColor(x, y) != kCaptionWhite) {
                bounds = {std::min(bounds.left, x), std::min(bounds.top, y),
                          std::max(bounds.right, x + 1), std::max(bounds.bottom, y + 1)};
            }
        }
    }
    return bounds;
}

class CaptionedPictureTest : public TempFolderTest {};

TEST_F(CaptionedPictureTest, StartsEmptyWithTheValueZero) {
    const CaptionedPicture choice;
    EXPECT_EQ(choice.GetValue(), "0");
    EXPECT_EQ(choice.GetName(), "");
    EXPECT_FALSE(choice.GetPicture().HasPixels());
}

TEST_F(CaptionedPictureTest, PictureFilesBecomeThumbnailsOnWhite) {
    struct ThumbnailCase {
        int width;
        int height;
        int photoWidth;
        int photoHeight;
    };
    // The canvas is 102 x 85. A photo of 1020 x 425 shrinks by 102 / 1020 to 102 x 42.5, expected
    // as 43 rows, while 50 x 40 already fits and is not enlarged.
    const ThumbnailCase cases[] = {{1020, 425, 102, 43}, {50, 40, 50, 40}};
    for (const ThumbnailCase& entry : cases) {
        SCOPED_TRACE(std::to_string(entry.width) + " x " + std::to_string(entry.height));
        const std::string path = temp_.File("photo.jpg");
        WriteTestFile(path, MakeTestJpeg(entry.width, entry.height));
        CaptionedPicture choice;
        ASSERT_TRUE(choice.LoadPictureFile(path));
        const Picture& picture = choice.GetPicture();
        ASSERT_EQ(picture.GetWidth(), 102);
        ASSERT_EQ(picture.GetHeight(), 85);
        const NotWhiteBounds photo = BoundsOfPhoto(picture);
        EXPECT_EQ(photo.right - photo.left, entry.photoWidth);
        EXPECT_EQ(photo.bottom - photo.top, entry.photoHeight);
        // The 45 spare rows around a 40-row photo cannot be halved evenly, so a margin may be one
        // pixel off.
        EXPECT_NEAR(photo.left, (102 - entry.photoWidth) / 2, 1);
        EXPECT_NEAR(photo.top, (85 - entry.photoHeight) / 2, 1);
    }
}

TEST_F(CaptionedPictureTest, AFileThatDoesNotLoadKeepsThePicture) {
    CaptionedPicture choice;
    choice.GetPicture().CopyFrom(*SolidPicture(4, 4, 0x00FF00), FrameCopy::CurrentOnly);
    EXPECT_FALSE(choice.LoadPictureFile(temp_.File("missing.jpg")));
    EXPECT_EQ(choice.GetPicture().GetWidth(), 4);
}

TEST_F(CaptionedPictureTest, RecordKeepsThePictureAsAJpegOfQuality100) {
    CaptionedPicture choice;
    choice.SetName("Blue eyes");
    choice.SetValue("blue");
    choice.GetPicture().CopyFrom(*SolidPicture(30, 20, 0xFF0000), FrameCopy::CurrentOnly);
    Archive storing = Archive::ForStoring();
    choice.Serialize(storing);

    Archive loading = Archive::ForLoading(storing.TakeStoredBytes());
    EXPECT_EQ(loading.ReadInt32(), 1);
    EXPECT_EQ(loading.ReadString(), "Blue eyes");
    EXPECT_EQ(loading.ReadString(), "blue");
    // The quality is read from the JPEG's quantizer, which tells it directly where pixel values
    // would not.
    EXPECT_EQ(JpegDcQuantizer(loading.ReadByteArray()), StandardDcQuantizer(100));

    // The reads above used up the first record, so the choice is stored again for the round trip.
    Archive again = Archive::ForStoring();
    choice.Serialize(again);
    Archive reading = Archive::ForLoading(again.TakeStoredBytes());
    CaptionedPicture read;
    read.Serialize(reading);
    EXPECT_EQ(read.GetName(), "Blue eyes");
    EXPECT_EQ(read.GetValue(), "blue");
    EXPECT_EQ(read.GetPicture().GetWidth(), 30);
    EXPECT_EQ(read.GetPicture().GetHeight(), 20);
}

}  // namespace
}  // namespace tarveny
