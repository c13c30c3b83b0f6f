#include "output/print/document_picture_source.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/picture/picture.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"
#include "tests/editing/editing_page_fixture.h"
#include "tests/show/document/document_fixtures.h"

namespace tarveny {
namespace {

class DocumentPictureSourceTest : public test::EditingPageTest {
protected:
    DocumentPictureSourceTest() {
        cache_ = (environment_.CacheFolder() / "print-cache").string();
        std::filesystem::create_directories(cache_);
    }
    std::string cache_;
};

TEST_F(DocumentPictureSourceTest, WithDecorationsAPhotoPrintsAsItsStillKeptForTheVisit) {
    ASSERT_TRUE(document_->AddPhoto(WritePhoto("wide.jpg"), false, 0));
    DocumentPictureSource pictures(*document_, cache_);
    EXPECT_EQ(pictures.SizeOf(0).width, 732);
    EXPECT_EQ(pictures.SizeOf(0).height, 549);
    Picture picture;
    EXPECT_EQ(pictures.Take(0, picture), PrintPictureResult::Blank);
    ASSERT_TRUE(pictures.Prepare(0));
    EXPECT_TRUE(std::filesystem::exists(cache_ + "/print0.bmp"));
    ASSERT_EQ(pictures.Take(0, picture), PrintPictureResult::Ready);
    EXPECT_EQ(picture.GetWidth(), 732);
    EXPECT_EQ(picture.GetHeight(), 549);
    EXPECT_FALSE(pictures.Prepare(4));
}

TEST_F(DocumentPictureSourceTest, WithoutDecorationsTheSizeIsTheSlotRenderings) {
    ASSERT_TRUE(document_->AddPhoto(WritePhoto("wide.jpg"), false, 0));
    PhotoSlot* slot = document_->GetPhotoSlot(0);
    DocumentPictureSource pictures(*document_, cache_);
    pictures.SetDecorations(false);
    Picture rendering;
    ASSERT_TRUE(rendering.LoadJpegFromMemory(slot->RenderToNewJpeg(RenderArea::Crop, -1)));
    EXPECT_EQ(pictures.SizeOf(0).width, rendering.GetWidth());
    EXPECT_EQ(pictures.SizeOf(0).height, rendering.GetHeight());
    Picture picture;
    ASSERT_EQ(pictures.Take(0, picture), PrintPictureResult::Ready);
    EXPECT_EQ(picture.GetWidth(), rendering.GetWidth());
    EXPECT_TRUE(pictures.Prepare(0));
    EXPECT_FALSE(std::filesystem::exists(cache_ + "/print0.bmp"));
}

}  // namespace
}  // namespace tarveny
