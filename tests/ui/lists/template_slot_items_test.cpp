/*
 * Checks the items that show a template file or a photo slot as a thumbnail, without a list around
 * them. Each test of an item builds it, gives it a picture through Load or SetThumbnail, and then
 * reads its flags, picture or caption. Loaded means only that the attempt is over: an item can be
 * loaded and failed at once, or loaded without being installed. Template items look for their
 * files in a temp folder, slot items decode what their PhotoSlot holds when Load is called.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "core/coders/file_scrambler.h"
#include "platform/drawing/cmem_dc.h"
#include "show/template/photo_slot.h"
#include "show/template/quintaloe_template.h"
#include "show/template/text_item.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"
#include "ui/lists/slot_thumb_item.h"
#include "ui/lists/template_thumb_item.h"

namespace tarveny {
namespace {

class TemplateItemTest : public test::TempFolderTest {
protected:
    // A scrambled template file of that card type with a 90 × 60 preview.
    std::string WriteTemplate(const std::string& name, int32_t cardType) {
        QuintaloeTemplate made(nullptr);
        made.SetIdSeed(7);
        // Differs from the file names the tests use, so a caption taken from the path would be
        // noticed.
        made.SetName("Spring Garden");
        made.SetCardType(cardType);
        made.GetPreviewPicture().CreateBlank(90, 60);
        const std::string plain = temp_.File(name + ".aft");
        const std::string scrambled = temp_.File(name + ".afc");
        EXPECT_TRUE(made.SaveToFile(plain));
        EXPECT_TRUE(ScrambleFile(plain, scrambled));
        return scrambled;
    }
};

TEST_F(TemplateItemTest, AnInstalledTemplateShowsItsPreviewAndName) {
    CTemplateThumbItem item(WriteTemplate("Spring", 2), 125, 105);
    EXPECT_EQ(item.GetCardType(), 0) << "before loading";
    EXPECT_TRUE(item.Load());
    EXPECT_TRUE(item.IsLoaded());
    EXPECT_TRUE(item.IsInstalled());
    EXPECT_FALSE(item.IsFailed());
    EXPECT_EQ(item.GetCaption(), "Spring Garden");
    EXPECT_EQ(item.GetCardType(), 2);
    EXPECT_EQ(item.GetImage().width(), 90);
    // The path is the item's own both times, so the card type alone decides these two answers.
    EXPECT_TRUE(item.MatchesDocument(item.GetPath(), 2));
    EXPECT_FALSE(item.MatchesDocument(item.GetPath(), 1));
}

// A .jpg of the same name beside the absent .afc is enough for a picture. Load still returns
// false, and the caption comes from the file name with its underscore turned into a space.
TEST_F(TemplateItemTest, APreviewAloneIsOfferedNotInstalledAndNotFailed) {
    test::WriteTestFile(temp_.File("Some_Name.jpg"), test::MakeTestJpeg(70, 50));
    CTemplateThumbItem item(temp_.File("Some_Name.afc"), 125, 105);
    EXPECT_FALSE(item.Load());
    EXPECT_TRUE(item.IsLoaded());
    EXPECT_FALSE(item.IsInstalled());
    EXPECT_FALSE(item.IsFailed());
    EXPECT_EQ(item.GetCaption(), "Some Name");
    EXPECT_EQ(item.GetImage().width(), 70);
}

// The loaded flag is set even though nothing was found, and a placeholder 100 pixels wide takes
// the preview's place. With no card type to compare, the item matches a document of type 5.
TEST_F(TemplateItemTest, NeitherTemplateNorPreviewIsFailedWithThePlaceholder) {
    CTemplateThumbItem item(temp_.File("Gone.afc"), 125, 105);
    EXPECT_FALSE(item.Load());
    EXPECT_TRUE(item.IsFailed());
    EXPECT_TRUE(item.IsLoaded());
    EXPECT_EQ(item.GetImage().width(), 100);
    EXPECT_TRUE(item.MatchesDocument(item.GetPath(), 5)) << "an unreadable template matches";
}

// Installed says that the file is there, whether or not it can be read, so this item is both
// installed and failed.
TEST_F(TemplateItemTest, ADamagedTemplateIsFailed) {
    test::WriteTestFile(temp_.File("Bad.afc"), std::string("not a template"));
    CTemplateThumbItem item(temp_.File("Bad.afc"), 125, 105);
    EXPECT_FALSE(item.Load());
    EXPECT_TRUE(item.IsFailed());
    EXPECT_TRUE(item.IsInstalled());
}

// Fractions are taken of the size less one, and both corners belong to the cut: 0.25 × 400 = 100
// and 0.75 × 400 = 300, which makes 201 columns. A default crop covers the whole picture, 0 to 400
// by 0 to 100. PhotoCrop lists left, right, top, bottom, while the area lists left, top, right,
// bottom.
TEST(SlotCropTest, CropFractionsBecomePixelCorners) {
    EXPECT_EQ(CropAreaOf(PhotoCrop{0.25f, 0.75f, 0, 1}, 401, 101), (SlotCropArea{100, 0, 300, 100}));
    EXPECT_EQ(CropAreaOf(PhotoCrop{}, 401, 101), (SlotCropArea{0, 0, 400, 100}));
}

class SlotItemTest : public test::TempFolderTest {
protected:
    SlotItemTest() : slot_(nullptr), caption_(nullptr) {
        const std::string photo = temp_.File("photo.jpg");
        // One pixel more than 400 × 100, so that the crop fractions fall on whole pixels.
        test::WriteTestFile(photo, test::MakeTestJpeg(401, 101));
        EXPECT_TRUE(slot_.LoadPhotoFileNow(photo));
    }
    PhotoSlot slot_;
    TextItem caption_;
};

TEST_F(SlotItemTest, ACroppedSlotShowsItsCutFittedIntoTheBox) {
    slot_.SetCrop(PhotoCrop{0.25f, 0.75f, 0, 1});
    CSlotThumbItem item(slot_, &caption_, 125, 105);
    EXPECT_TRUE(item.Load());
    EXPECT_FALSE(item.IsFailed());
    // 201 × 101 fitted into 125 × 105.
    EXPECT_EQ(item.GetImage().width(), 125);
    // The width sets the scale, 125 / 201 or about 0.622, because 105 / 101 is larger; 101 rows
    // then become 62.8, rounded to 63.
    EXPECT_EQ(item.GetImage().height(), 63);
    QImage copy;
    EXPECT_TRUE(item.CopyThumbnailIfLoaded(copy));
    EXPECT_EQ(copy.width(), 125);
}

// The edited bytes win over the photo the fixture loaded, so the load fails. The failure then
// sticks: good bytes in the slot do not bring a second try until Unload has cleared it.
TEST_F(SlotItemTest, UndecodableSlotBytesAreUnrecognizedAndTriedOnce) {
    slot_.SetEditedPhotoBytes({1, 2, 3});
    CSlotThumbItem item(slot_, nullptr, 125, 105);
    EXPECT_FALSE(item.Load());
    EXPECT_TRUE(item.IsFailed());
    EXPECT_TRUE(item.IsLoaded());
    QImage drawn(130, 110, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QPainter painter(&drawn);
    // Painted over black, so a white pixel near the corner can only come from the item's own
    // background.
    item.DrawStatus(painter, {0, 0, 125, 105}, 0xFFFFFF, true);
    painter.end();
    EXPECT_EQ(drawn.pixel(2, 2), qRgb(255, 255, 255)) << "the background under its status";
    EXPECT_TRUE(item.KeepsPicture());
    slot_.SetEditedPhotoBytes(test::MakeTestJpeg(50, 40));
    item.Load();
    EXPECT_TRUE(item.IsFailed()) << "tried once";
    item.Unload();
    EXPECT_FALSE(item.IsFailed());
    item.Load();
    EXPECT_FALSE(item.IsFailed());
}

TEST_F(SlotItemTest, SetThumbnailReplacesAndNullUnloads) {
    CSlotThumbItem item(slot_, nullptr, 125, 105);
    const QImage given(30, 20, QImage::Format_RGB32);
    // A given picture makes the item loaded without a call to Load, and it keeps its own size
    // although the box is larger.
    item.SetThumbnail(&given);
    EXPECT_TRUE(item.IsLoaded());
    EXPECT_EQ(item.GetImage().width(), 30);
    item.SetThumbnail(nullptr);
    EXPECT_FALSE(item.IsLoaded());
}

}  // namespace
}  // namespace tarveny
