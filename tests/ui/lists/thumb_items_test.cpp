/*
 * Tests single thumbnail items by loading them and drawing them onto a small black picture. Items
 * that read a file or a byte buffer start unloaded; those given a Picture or texts count as loaded
 * from the start and stay so after Unload. A failed read ends in the loaded state too, with a
 * placeholder or the bare background to show for it. The helpers turn a drawn pixel into a value
 * of the same form as kBack, so the two can be compared directly.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "core/picture/picture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"
#include "ui/lists/photo_thumb_item.h"
#include "ui/lists/picture_item.h"
#include "ui/lists/text_pair_item.h"
#include "ui/lists/thumb_item.h"

namespace tarveny {
namespace {

// Red is the lowest byte: 0x56 red, 0x34 green, 0x12 blue. Three different channels make swapped
// red and blue show up.
constexpr uint32_t kBack = 0x123456;
const PixelRect kCell = PixelRect::FromSize(10, 10, 125, 105);

// A picture of one colour.
void ThumbSolidPicture(int32_t width, int32_t height, Picture& picture, uint8_t red = 200) {
    // The cast stands on the first factor so that the whole product is computed as size_t.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        // Red comes first in each triple and is the only channel that varies, so tests tell
        // pictures apart by the low byte of the drawn value.
        pixels[i] = red;
        pixels[i + 1] = 40;
        pixels[i + 2] = 40;
    }
    picture.SetPixels(std::move(pixels), width, height);
}

// The item drawn on black into a fresh picture.
QImage Drawn(CThumbItemBase& item) {
    QImage image(150, 130, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    item.Draw(painter, kCell, kBack);
    return image;
}

// The colour value of a pixel.
uint32_t ValueAt(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return static_cast<uint32_t>(qRed(pixel)) | static_cast<uint32_t>(qGreen(pixel)) << 8 |
           static_cast<uint32_t>(qBlue(pixel)) << 16;
}

// The colour at the cell's centre.
uint32_t DrawnCentre(CThumbItemBase& item) {
    return ValueAt(Drawn(item), kCell.left + 62, kCell.top + 52);
}

// The smaller of the two ratios is used, even where it enlarges. Right and bottom are the start
// plus the size less one: 125 × 50 keeps scale 1, starts at (105 - 50) / 2 = 27 and ends at 27 +
// 49 = 76. For 50 × 50 the ratios are 2.5 and 2.1, and 105 columns start at (125 - 105) / 2 = 10.
// A width of zero gives an empty rectangle.
TEST(FitPictureIntoCellTest, ScalesToTheSmallerRatioAndCentres) {
    struct Case {
        int32_t width, height;
        PixelRect expected;
    };
    const PixelRect cell{0, 0, 125, 105};
    const Case cases[] = {
        {250, 210, {0, 0, 124, 104}},     // scale 0.5
        {50, 50, {10, 0, 114, 104}},      // scale 2.1: 105 × 105, drawn on 104 × 104
        {125, 50, {0, 27, 124, 76}},      // wide: bands above and below
        {0, 50, {}},                      // nothing to scale
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitPictureIntoCell(cell, c.width, c.height), c.expected) << c.width << "x" << c.height;
    }
}

class ThumbItemsTest : public test::TempFolderTest {
protected:
    std::string WriteJpeg(const std::string& name, int width, int height) {
        const std::string path = temp_.File(name);
        test::WriteTestFile(path, test::MakeTestJpeg(width, height));
        return path;
    }
    std::string WriteText(const std::string& name) {
        const std::string path = temp_.File(name);
        test::WriteTestFile(path, std::string("not a picture"));
        return path;
    }
};

TEST_F(ThumbItemsTest, APhotoLoadsFittedIntoItsBox) {
    CPhotoThumbItem item(WriteJpeg("photo.jpg", 500, 400), 125, 105);
    // Drawn before Load, and probed near the corner, away from the text in the cell.
    EXPECT_EQ(ValueAt(Drawn(item), kCell.left + 2, kCell.top + 2), kBack) << "Reading... on the background";
    EXPECT_TRUE(item.Load());
    EXPECT_TRUE(item.IsLoaded());
    EXPECT_FALSE(item.IsFailed());
    // The ratios are 125 / 500 = 0.25 and 105 / 400 = 0.2625; the smaller one gives about 125 ×
    // 100, inside the box on both sides.
    EXPECT_LE(item.GetImage().width(), 125);
    EXPECT_LE(item.GetImage().height(), 105);
    EXPECT_EQ(item.GetCaption(), "photo.jpg");
    EXPECT_NE(DrawnCentre(item), kBack);
}

TEST_F(ThumbItemsTest, APhotoThatDoesNotDecodeIsLoadedFailedAndDrawsTheBackground) {
    CPhotoThumbItem item(WriteText("broken.jpg"), 125, 105);
    EXPECT_FALSE(item.Load());
    EXPECT_TRUE(item.IsLoaded());
    EXPECT_TRUE(item.IsFailed());
    EXPECT_EQ(DrawnCentre(item), kBack);
    // Returns true although the item stays loaded, so the result does not tell whether a picture
    // was dropped.
    EXPECT_TRUE(item.Unload());
    EXPECT_TRUE(item.IsLoaded()) << "a failed item is not read again";
}

// Without a chosen look the failed item gets a 100 × 80 placeholder and holds on to it through
// Unload. The first Load reports the failed read; a later one returns true with the placeholder
// still in place.
TEST_F(ThumbItemsTest, AnUnreadableFileShowsThePlaceholderForGood) {
    CThumbItem item(WriteText("broken.png"), 125, 105);
    EXPECT_FALSE(item.Load());
    EXPECT_TRUE(item.IsLoaded());
    EXPECT_TRUE(item.IsFailed());
    EXPECT_TRUE(item.KeepsPicture());
    EXPECT_EQ(item.GetImage().width(), 100);
    EXPECT_EQ(item.GetImage().height(), 80);
    item.Unload();
    EXPECT_TRUE(item.IsLoaded());
    EXPECT_TRUE(item.Load());
    EXPECT_EQ(item.GetImage().width(), 100);
}

// A picture that was read can be read again, so Unload really drops it. KeepsPicture tells the two
// cases apart: false here, true for the placeholder above.
TEST_F(ThumbItemsTest, AReadableItemUnloadsAndLoadsAgain) {
    CThumbItem item(WriteJpeg("a.jpg", 250, 210), 125, 105);
    ASSERT_TRUE(item.Load());
    EXPECT_FALSE(item.KeepsPicture());
    item.Unload();
    EXPECT_FALSE(item.IsLoaded());
    EXPECT_TRUE(item.GetImage().isNull());
    EXPECT_TRUE(item.Load());
    EXPECT_TRUE(item.IsLoaded());
}

// The bytes come through the reader, so the path stays empty. FailedLook::Background takes the
// place of the placeholder, which is why the junk item shows the cell colour at its centre.
TEST_F(ThumbItemsTest, BufferItemsDecodeTheirBytes) {
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(80, 60);
    CThumbItem good({}, 125, 105, ReadJpegBytes(jpeg), FailedLook::Background);
    EXPECT_TRUE(good.Load());
    // 80 × 60 already fits the box and is not enlarged.
    EXPECT_EQ(good.GetImage().width(), 80);
    const std::vector<uint8_t> junk(40, 7);
    CThumbItem bad({}, 125, 105, ReadJpegBytes(junk), FailedLook::Background);
    EXPECT_FALSE(bad.Load());
    EXPECT_TRUE(bad.IsLoaded());
    EXPECT_TRUE(bad.IsFailed());
    EXPECT_EQ(DrawnCentre(bad), kBack);
}

// A third outcome beside success and failure: ReadNothing leaves the item loaded, not failed and
// without a picture, and Load returns false. The path is not opened, so it need not exist.
TEST(GivenPictureItemsTest, EmptyItemLoadsWithoutReading) {
    CThumbItem item("/nowhere/x.jpg", 125, 105, ReadNothing);
    EXPECT_FALSE(item.IsLoaded());
    EXPECT_FALSE(item.Load());
    EXPECT_TRUE(item.IsLoaded());
    EXPECT_FALSE(item.IsFailed());
    EXPECT_TRUE(item.GetImage().isNull());
    EXPECT_EQ(DrawnCentre(item), kBack);
}

TEST(GivenPictureItemsTest, PictureItemsAreLoadedAndKeepTheirPicture) {
    Picture picture;
    ThumbSolidPicture(300, 200, picture);
    CPictureItem plain(picture);
    CPictureItem thumb(picture, 125, 105);
    CPictureItem captioned(picture, 125, 105, "Sunset");
    // Unload must leave these items as they are, since there is no file behind them to fetch the
    // picture from again.
    for (CThumbItem* item : std::initializer_list<CThumbItem*>{&plain, &thumb, &captioned}) {
        EXPECT_TRUE(item->IsLoaded());
        item->Unload();
        EXPECT_TRUE(item->IsLoaded());
        EXPECT_FALSE(item->GetImage().isNull());
        EXPECT_EQ(DrawnCentre(*item) & 0xFF, 200u);
    }
    EXPECT_EQ(plain.GetImage().width(), 300) << "own size";
    // Shrunk into the box, kept at twice its pixels for a screen of scale 2.
    EXPECT_LE(thumb.GetImage().width(), 2 * 125);
    EXPECT_LE(thumb.GetImage().height(), 2 * 105);
    EXPECT_EQ(captioned.GetCaption(), "Sunset");
    EXPECT_EQ(thumb.GetCaption(), "");
}

TEST(GivenPictureItemsTest, SetPictureDrawsTheNewPicture) {
    Picture first;
    ThumbSolidPicture(40, 40, first, 200);
    CPictureItem item(first);
    EXPECT_EQ(DrawnCentre(item) & 0xFF, 200u);
    Picture second;
    ThumbSolidPicture(40, 40, second, 90);
    // The first picture has already been drawn, so a scaled copy kept from it would show up below
    // as 200.
    item.SetPicture(second);
    EXPECT_EQ(DrawnCentre(item) & 0xFF, 90u);
}

TEST(GivenPictureItemsTest, ADisabledPictureIsTintedTowardTheDisabledBlue) {
    Picture white;
    ThumbSolidPicture(80, 60, white, 255);
    CPictureThumbItem item(white, 125, 105);
    const uint32_t enabled = DrawnCentre(item);
    item.SetEnabled(false);
    EXPECT_FALSE(item.IsEnabled());
    const uint32_t disabled = DrawnCentre(item);
    EXPECT_EQ(enabled & 0xFF, 255u);
    // 70 percent of the way from 255 to 126.
    EXPECT_NEAR(static_cast<int>(disabled & 0xFF), 165, 2);
    // Blue goes from 40 toward 226 by the same share: 12 + 158 = 170. Red is 255 - 0.7 × 129,
    // about 165. The tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(static_cast<int>((disabled >> 16) & 0xFF), 40 * 3 / 10 + 226 * 7 / 10, 2);
}

TEST(GivenPictureItemsTest, SmallPicturesAreNotEnlarged) {
    Picture picture;
    ThumbSolidPicture(50, 30, picture);
    CPictureThumbItem item(picture, 125, 105);
    // The box would allow a scale of 2.5, but the stored picture keeps its own size.
    EXPECT_EQ(item.GetImage().width(), 50);
    EXPECT_EQ(item.GetImage().height(), 30);
}

TEST(GivenPictureItemsTest, TextPairsAndNames) {
    CTextPairItem pair("Title", "12 photos");
    EXPECT_TRUE(pair.IsLoaded());
    pair.Unload();
    EXPECT_TRUE(pair.IsLoaded());
    pair.SetSecondText("13 photos");
    EXPECT_EQ(pair.GetSecondText(), "13 photos");
    EXPECT_EQ(pair.GetCaption(), "");
    EXPECT_EQ(ValueAt(Drawn(pair), kCell.left + 2, kCell.top + 2), kBack);

    // An empty reader is not the same as ReadNothing: Load leaves this item unloaded. The caption
    // is the last part of the path and needs no load, so such an item can stand for a name alone.
    CThumbItem name("/shows/Holiday.qvm", 0, 0, ThumbReader{});
    EXPECT_FALSE(name.Load());
    EXPECT_FALSE(name.IsLoaded());
    EXPECT_EQ(name.GetCaption(), "Holiday.qvm");
}

}  // namespace
}  // namespace tarveny
