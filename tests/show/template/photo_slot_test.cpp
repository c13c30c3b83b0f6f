/*
 * Covers a photo slot from loading a photo, through crop, zoom and offset, to the JPEG that goes
 * into the movie, along with its records, copies and on-screen drawing. A slot keeps an original
 * and an edited photo as JPEG bytes and holds on to its last rendering at the photo quality until
 * something marks it changed. Several tests replace the edited photo without marking the slot, to
 * see whether a rendering was reused. Colours are compared with a tolerance because nearly all of
 * them have passed through JPEG.
 */
#include "show/template/photo_slot.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <thread>

#include "core/archive/archive.h"
#include "platform/drawing/cmem_dc.h"
#include "tests/show/template/template_fixtures.h"
#include "tests/support/drawing_probe.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

using namespace test;

// Colour values keep red in the low byte, so this is red and not blue.
constexpr uint32_t kSlotRed = 0x0000FF;
constexpr uint32_t kSlotGreen = 0x00FF00;

// True when two colour values differ by at most the tolerance in every channel.
bool IsNear(uint32_t color, uint32_t expected, int tolerance = 40) {
    for (int shift = 0; shift < 24; shift += 8) {
        // The shift binds tighter than the mask, so one channel is cut out. Both sides become int
        // before subtracting, since an unsigned difference would wrap instead of going negative.
        const int difference = static_cast<int>(color >> shift & 0xFF) -
                               static_cast<int>(expected >> shift & 0xFF);
        if (std::abs(difference) > tolerance) {
            return false;
        }
    }
    return true;
}

// A failed decode is recorded and the picture is returned all the same, so callers check the size
// with ASSERT_EQ before relying on pixels.
std::unique_ptr<Picture> Decoded(const std::vector<uint8_t>& jpeg) {
    auto picture = std::make_unique<Picture>();
    EXPECT_TRUE(picture->LoadJpegFromMemory(jpeg));
    return picture;
}

// A picture whose red channel rises with the column (column x gives red x * 255 / 400), so
// the columns a rendering took can be read from its colours.
std::unique_ptr<Picture> ColumnRamp(int32_t width, int32_t height) {
    auto picture = SolidPicture(width, height, 0);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Pixels are three bytes with red first and rows follow each other without padding. At
            // the widest use, 401 columns, the last column gives 400 * 255 / 400 = 255, which
            // still fits a byte.
            picture->GetPixels()[(static_cast<std::size_t>(y) * width + x) * 3] =
                static_cast<uint8_t>(x * 255 / 400);
        }
    }
    return picture;
}

class PhotoSlotTest : public TempFolderTest {
protected:
    std::string WritePhoto(int width, int height) {
        // The size is part of the name, so photos of different sizes do not overwrite each other
        // within a test.
        const std::string path = temp_.File(std::to_string(width) + "x" + std::to_string(height) + ".jpg");
        WriteTestFile(path, MakeTestJpeg(width, height));
        return path;
    }

    // A slot of the size with a loaded photo of one colour.
    std::unique_ptr<PhotoSlot> SlotWithPhoto(int32_t slotWidth, int32_t slotHeight,
                                             const Picture& photo) {
        auto slot = std::make_unique<PhotoSlot>(&owner_);
        slot->SetSlotSize(slotWidth, slotHeight);
        // Loading a file of the same size first sets the loaded state, the zoom and the picture
        // size. The edited photo is then swapped for the given pixels, while the original stays
        // the test JPEG.
        EXPECT_TRUE(slot->LoadPhotoFileNow(WritePhoto(photo.GetWidth(), photo.GetHeight())));
        slot->SetEditedPhoto(photo);
        return slot;
    }

    FakeTemplateOwner document_;
    QuintaloeTemplate owner_{&document_};
};

// Records --------------------------------------------------------------------------------------

// A photo slot record of an older version, written field by field as that version had it.
struct OldSlotRecord {
    int32_t version;
    bool templateOnly;
    std::vector<uint8_t> original;
    std::vector<uint8_t> edited;
    int32_t brightness = 5;
    int32_t contrast = -2;
    // Left, top, right, bottom as stored.
    std::array<float, 4> crop{0.1f, 0.2f, 0.9f, 0.8f};

    RecordBytes Bytes() const {
        RecordBytes record;
        record.I32(version).I32(300).I32(200);
        // Version 9 adds the size of the rendering after the slot's own size.
        if (version >= 9) {
            record.I32(290).I32(190);
        }
        record.I32(0).String("Photo Slot 1");
        record.I32(1).I32(2).I32(3).I32(4).F32(0.5f).F32(1.5f).F32(2.5f);
        record.F32(150).F32(120).F32(7).F32(-3);
        if (version >= 2) {
            record.F32(crop[0]).F32(crop[1]).F32(crop[2]).F32(crop[3]);
        }
        record.I32(brightness).I32(contrast);
        if (version >= 3) {
            record.I32(0).I32(600).I32(450);
        }
        if (version >= 6) {
            record.String("/photos/sea.jpg");
        }
        // The 0 says that the rendering which follows is current. Records without these fields
        // leave the slot in need of rendering.
        if (version >= 7) {
            record.I32(0).Array(std::string_view("rendered"));
        }
        if (version >= 4) {
            record.U32(0x123456);
        }
        // Template records leave the photos out. In shows the edited photo was added in version 8,
        // after the original.
        if (!templateOnly) {
            record.Array(original);
            if (version >= 8) {
                record.Array(edited);
            }
        }
        // The base part of the item closes the record: its version 2 and the name.
        record.I32(2).String("Face");
        return record;
    }
};

TEST_F(PhotoSlotTest, OldRecordsReadWithTheDefaultsOfTheirVersion) {
    const std::vector<uint8_t> original = MakeTestJpeg(40, 30);
    const std::vector<uint8_t> edited = MakeTestJpeg(30, 40);
    // Both sides of most layout changes are covered. Version 6 also stands for version 4, which
    // brought the background colour.
    for (const int32_t version : {1, 2, 3, 6, 7, 8, 9}) {
        SCOPED_TRACE(version);
        const RecordBytes record = OldSlotRecord{version, false, original, edited}.Bytes();
        Archive archive = Archive::ForLoadingView(record);
        PhotoSlot slot(&owner_);
        slot.Serialize(archive, true, false, kNewestTemplateVersion);
        EXPECT_TRUE(archive.AtEnd());

        EXPECT_EQ(slot.GetSlotWidth(), 300);
        EXPECT_EQ(slot.GetSlotName(), "Photo Slot 1");
        EXPECT_EQ(slot.GetPlacementW(), 3);
        EXPECT_EQ(slot.GetPlacementF3(), 2.5f);
        EXPECT_EQ(slot.GetZoomX(), 150);
        EXPECT_EQ(slot.GetOffsetY(), -3);
        EXPECT_EQ(slot.GetBrightness(), 5);
        EXPECT_EQ(slot.GetContrast(), -2);
        EXPECT_EQ(slot.GetRenderedWidth(), version >= 9 ? 290 : 402);
        // The record stores left, top, right, bottom, but PhotoCrop lists left, right, top,
        // bottom, so 0.1, 0.2, 0.9, 0.8 comes back as 0.1, 0.9, 0.2, 0.8.
        EXPECT_EQ(slot.GetCrop(), version >= 2 ? (PhotoCrop{0.1f, 0.9f, 0.2f, 0.8f}) : PhotoCrop{});
        // Before version 3 no picture size was stored, and it is taken from the 40 x 30 photo
        // itself.
        EXPECT_EQ(slot.GetPictureWidth(), version >= 3 ? 600 : 40);
        EXPECT_EQ(slot.GetPictureHeight(), version >= 3 ? 450 : 30);
        EXPECT_EQ(slot.GetPhotoFile(), version >= 6 ? "/photos/sea.jpg" : "");
        EXPECT_EQ(slot.NeedsRender(), version < 7);
        EXPECT_EQ(slot.GetBackgroundColor(), version >= 4 ? 0x123456u : 0xFFFFFFu);
        EXPECT_EQ(slot.GetOriginalPhotoBytes(), original);
        // A record without an edited photo uses the original for both.
        EXPECT_EQ(slot.GetEditedPhotoBytes(), version >= 8 ? edited : original);
        EXPECT_TRUE(slot.IsPhotoLoaded());
        EXPECT_EQ(slot.GetName(), "Face");
    }
}

// A damaged or hostile file's adjustments are held to what the renderer takes, so that
// scaling them (8 x contrast, 4 x brightness, crop x width) cannot overflow.
TEST_F(PhotoSlotTest, OutOfRangeAdjustmentsAreClampedWhenRead) {
    constexpr float kHuge = 3.0e38f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        int32_t brightness;
        int32_t contrast;
        std::array<float, 4> crop;
        int32_t expectedBrightness;
        int32_t expectedContrast;
        PhotoCrop expectedCrop;
    };
    // Brightness is held to 25 either way and contrast to 31, and the first row shows that values
    // in range pass unchanged. Crop values end between 0 and 1, with NaN becoming 0. In the second
    // row the stored left, top, right, bottom give 1, 0, 0, 1, which PhotoCrop lists as 1, 0, 0, 1
    // too. Left may thus lie right of the right edge, as reading does not swap them.
    const Case cases[] = {
        {5, -2, {0.1f, 0.2f, 0.9f, 0.8f}, 5, -2, {0.1f, 0.9f, 0.2f, 0.8f}},
        {INT32_MAX, 1600744822, {kHuge, -kHuge, nan, infinity}, 25, 31, {1.0f, 0.0f, 0.0f, 1.0f}},
        {INT32_MIN, INT32_MIN, {-infinity, 2.0f, -0.5f, 0.5f}, -25, -31, {0.0f, 0.0f, 1.0f, 0.5f}},
        {26, -32, {0, 0, 0, 0}, 25, -31, {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    const std::vector<uint8_t> photo = MakeTestJpeg(40, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contrast);
        OldSlotRecord old{9, false, photo, photo};
        old.brightness = c.brightness;
        old.contrast = c.contrast;
        old.crop = c.crop;
        const RecordBytes record = old.Bytes();
        Archive archive = Archive::ForLoadingView(record);
        PhotoSlot slot(&owner_);
        slot.Serialize(archive, true, false, kNewestTemplateVersion);
        EXPECT_EQ(slot.GetBrightness(), c.expectedBrightness);
        EXPECT_EQ(slot.GetContrast(), c.expectedContrast);
        EXPECT_EQ(slot.GetCrop(), c.expectedCrop);
        // A small slot keeps the renderings cheap. Both areas must give a JPEG even for a crop
        // that is inside out or has no extent.
        slot.SetSlotSize(40, 30);
        for (const RenderArea area : {RenderArea::Crop, RenderArea::Zoom}) {
            EXPECT_FALSE(slot.RenderForMovie(area, RenderEnlarge::No, -1).empty());
        }
    }
}

TEST_F(PhotoSlotTest, RecordsRoundTripWithThePhotosOnlyInShows) {
    PhotoSlot slot(&owner_);
    slot.SetSlotSize(300, 200);
    slot.SetTagPosition(44);
    slot.SetSlotName("Photo Slot 2");
    slot.SetPlacement({1, 2, 3, 4, 0.5f, 1.5f, 2.5f});
    ASSERT_TRUE(slot.LoadPhotoFileNow(WritePhoto(600, 450)));
    slot.SetOffsetX(12, false);
    slot.SetCrop({0.1f, 0.9f, 0.2f, 0.8f});
    slot.SetBackgroundColor(0x00AA00);
    // Rendered before storing, so that the record has a current rendering to carry. It is kept in
    // template records as well, unlike the photos.
    slot.RenderForMovie(RenderArea::Zoom, RenderEnlarge::No, PhotoSlot::kPhotoQualityIndex);

    for (const bool templateOnly : {false, true}) {
        SCOPED_TRACE(templateOnly ? "template" : "show");
        Archive storing = Archive::ForStoring();
        slot.Serialize(storing, true, templateOnly, kNewestTemplateVersion);
        Archive loading = Archive::ForLoading(storing.TakeStoredBytes());
        // The item kind, 0 for photo slots, comes before the part that Serialize reads.
        ASSERT_EQ(loading.ReadInt32(), 0);
        PhotoSlot read(&owner_);
        read.Serialize(loading, true, templateOnly, kNewestTemplateVersion);
        EXPECT_TRUE(loading.AtEnd());
        EXPECT_EQ(read.GetTagPosition(), 44);
        EXPECT_EQ(read.GetSlotName(), "Photo Slot 2");
        EXPECT_EQ(read.GetPlacementF2(), 1.5f);
        EXPECT_EQ(read.GetZoomX(), slot.GetZoomX());
        EXPECT_EQ(read.GetOffsetX(), 12);
        EXPECT_EQ(read.GetCrop(), slot.GetCrop());
        EXPECT_EQ(read.GetBackgroundColor(), 0x00AA00u);
        EXPECT_EQ(read.GetPictureWidth(), 600);
        EXPECT_EQ(read.GetRenderedJpeg(), slot.GetRenderedJpeg());
        EXPECT_EQ(read.GetRenderedHeight(), 200);
        EXPECT_EQ(read.GetPhotoFile(), slot.GetPhotoFile());
        EXPECT_EQ(read.GetOriginalPhotoBytes().empty(), templateOnly);
        EXPECT_EQ(read.GetEditedPhotoBytes(), templateOnly ? std::vector<uint8_t>()
                                                           : slot.GetEditedPhotoBytes());
    }
}

TEST_F(PhotoSlotTest, ReadingTakesTheTemplatePictureFromTheMovie) {
    auto made = MakeTemplate({.photoSlots = {{64, 48}}});
    const PhotoSlot* built = made->GetPhotoSlot(0);
    ASSERT_NE(built, nullptr);
    const std::vector<uint8_t> moviePicture = MakeTestJpeg(64, 48);

    // The first position is that of the slot's picture in the movie. At 3 there is no picture, and
    // the one the slot had before must remain.
    for (const int32_t tagPosition : {built->GetTagPosition(), 3}) {
        SCOPED_TRACE(tagPosition);
        PhotoSlot source(made.get());
        source.SetTagPosition(tagPosition);
        Archive storing = Archive::ForStoring();
        source.Serialize(storing, true, true, kNewestTemplateVersion);
        Archive loading = Archive::ForLoading(storing.TakeStoredBytes());
        loading.ReadInt32();
        PhotoSlot read(made.get());
        // Differs from the movie's picture, so the two outcomes cannot be confused.
        read.SetTemplatePicture(*SolidPicture(2, 2, kSlotRed));
        const std::vector<uint8_t> former = read.GetTemplatePictureBytes();
        read.Serialize(loading, true, true, kNewestTemplateVersion);
        EXPECT_EQ(read.GetTemplatePictureBytes(),
                  tagPosition == built->GetTagPosition() ? moviePicture : former);
    }
}

// Loading ---------------------------------------------------------------------------------------

TEST_F(PhotoSlotTest, PhotosLoadFittedInto600By600) {
    struct LoadCase {
        int width;
        int height;
        int loadedWidth;
        int loadedHeight;
    };
    // 1200 x 900 is halved to fit 600 x 600, giving 600 x 450. 500 x 400 already fits and keeps
    // its size.
    for (const LoadCase& entry : {LoadCase{1200, 900, 600, 450}, LoadCase{500, 400, 500, 400}}) {
        SCOPED_TRACE(entry.width);
        PhotoSlot slot(&owner_);
        // Setting the file only names it. The first LoadPhotoIfNeeded reads it and returns true,
        // and the second finds nothing to do and returns false.
        slot.SetPhotoFile(WritePhoto(entry.width, entry.height));
        EXPECT_FALSE(slot.IsPhotoLoaded());
        EXPECT_TRUE(slot.LoadPhotoIfNeeded());
        EXPECT_FALSE(slot.LoadPhotoIfNeeded());
        EXPECT_FALSE(slot.IsPhotoUnreadable());
        EXPECT_EQ(slot.GetPictureWidth(), entry.loadedWidth);
        EXPECT_EQ(slot.GetPictureHeight(), entry.loadedHeight);
        EXPECT_EQ(slot.GetEditedPhotoWidth(), entry.loadedWidth);
        EXPECT_EQ(slot.GetOriginalPhotoBytes(), slot.GetEditedPhotoBytes());
    }
}

TEST_F(PhotoSlotTest, AMissingPhotoLoadsAsBlack600By600) {
    PhotoSlot slot(&owner_);
    slot.SetPhotoFile(temp_.File("gone.jpg"));
    // The result is true although the file is missing, because the black replacement counts as a
    // loaded photo. IsPhotoUnreadable is what tells the two apart.
    EXPECT_TRUE(slot.LoadPhotoIfNeeded());
    EXPECT_TRUE(slot.IsPhotoLoaded());
    EXPECT_TRUE(slot.IsPhotoUnreadable());
    const auto photo = Decoded(slot.GetEditedPhotoBytes());
    EXPECT_EQ(photo->GetWidth(), 600);
    EXPECT_EQ(photo->GetHeight(), 600);
    EXPECT_TRUE(IsNear(photo->GetPixelColor(300, 300), 0, 8));
    // Naming another file clears the mark at once, before that file has been read.
    slot.SetPhotoFile(WritePhoto(40, 30));
    EXPECT_FALSE(slot.IsPhotoUnreadable());
}

TEST_F(PhotoSlotTest, LoadingAFileAtOnceZoomsItToCoverTheSlot) {
    PhotoSlot slot(&owner_);
    slot.SetSlotSize(300, 200);
    document_.modifiedCount = 0;
    ASSERT_TRUE(slot.LoadPhotoFileNow(WritePhoto(600, 450)));
    // Zoom is the percentage of photo pixels per slot pixel. The width allows 600 / 300 = 200% and
    // the height 450 / 200 = 225%, and the smaller one covers the slot. The window is then 600 x
    // 400, and the 50 spare rows are split into 25 above and 25 below.
    EXPECT_FLOAT_EQ(slot.GetZoomX(), 200);
    EXPECT_FLOAT_EQ(slot.GetZoomY(), 200);
    EXPECT_EQ(slot.GetVisibleRect(), (PhotoRect{0, 25, 600, 425}));
    EXPECT_TRUE(slot.IsPhotoLoaded());
    EXPECT_EQ(document_.modifiedCount, 1);
    // Unlike LoadPhotoIfNeeded, this call reports a missing file as a failure.
    EXPECT_FALSE(slot.LoadPhotoFileNow(temp_.File("gone.jpg")));
}

TEST_F(PhotoSlotTest, OnlyOneOfManyThreadsLoadsThePhoto) {
    PhotoSlot slot(&owner_);
    slot.SetPhotoFile(WritePhoto(800, 600));
    // Atomic because the threads may add to it at the same time. They all share the slot and this
    // counter by reference, so they are joined before either is read or goes out of scope.
    std::atomic<int> loads = 0;
    std::vector<std::thread> threads;
    for (int index = 0; index < 8; ++index) {
        threads.emplace_back([&] {
            if (slot.LoadPhotoIfNeeded()) {
                ++loads;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(slot.GetPictureWidth(), 600);
}

TEST_F(PhotoSlotTest, TurningTheStoredPhotosSwapsTheirSize) {
    auto photo = SolidPicture(60, 40, kSlotGreen);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // The length is given explicitly because the bytes contain zeros. The red 10 x 10 mark
            // in the top left corner shows which way the photo was turned.
            std::copy_n("\xFF\x00\x00", 3, photo->GetPixels() + (y * 60 + x) * 3);
        }
    }
    auto slot = SlotWithPhoto(300, 200, *photo);
    // SlotWithPhoto replaces the edited photo alone, so the original is set here to check that
    // both are turned.
    slot->SetOriginalPhoto(*photo);
    slot->RotateLeft();
    EXPECT_EQ(slot->GetPictureWidth(), 40);
    EXPECT_EQ(slot->GetPictureHeight(), 60);
    const auto turned = Decoded(slot->GetEditedPhotoBytes());
    ASSERT_EQ(turned->GetWidth(), 40);
    // Counter-clockwise: the top-left corner goes to the bottom left.
    EXPECT_TRUE(IsNear(turned->GetPixelColor(3, 56), kSlotRed));
    EXPECT_EQ(Decoded(slot->GetOriginalPhotoBytes())->GetHeight(), 60);
    slot->RotateRight();
    // The opposite turn brings the mark back to the top left, and the rotation value ends at 0.
    EXPECT_TRUE(IsNear(Decoded(slot->GetEditedPhotoBytes())->GetPixelColor(3, 3), kSlotRed));
    EXPECT_EQ(slot->GetRotation(), 0);
}

// Adjustments ---------------------------------------------------------------------------------

TEST_F(PhotoSlotTest, CropFractionsAreHeldBetweenZeroAndOne) {
    PhotoSlot slot(&owner_);
    slot.SetCropLeft(1.5f);
    EXPECT_EQ(slot.GetCrop().left, 1.0f);
    slot.SetCropLeft(-0.2f);
    EXPECT_EQ(slot.GetCrop().left, 0.0f);
    // NaN fails ordinary comparisons and could slip through a plain range check, so it is tested
    // separately and must give 0.
    slot.SetCropBottom(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slot.GetCrop().bottom, 0.0f);
    // Setting a crop accepts edges in the wrong order. NormalizeCrop then swaps left with right
    // and top with bottom.
    slot.SetCrop({0.8f, 0.2f, 0.9f, 0.1f});
    slot.NormalizeCrop();
    EXPECT_EQ(slot.GetCrop(), (PhotoCrop{0.2f, 0.8f, 0.1f, 0.9f}));
}

TEST_F(PhotoSlotTest, ClampedZoomsAndOffsetsKeepTheWindowInsideTheSlot) {
    PhotoSlot slot(&owner_);
    slot.SetSlotSize(400, 300);
    slot.SetOffsetX(50, false);
    slot.SetZoomX(90, true);
    // The centre is 50 right of the middle, so 200 - 50 = 150 remain on that side. The window is
    // 400 * zoom / 100 wide and half of it must fit into 150, which gives 75.
    EXPECT_FLOAT_EQ(slot.GetZoomX(), 75);

    slot.SetZoomX(50, false);
    slot.SetOffsetX(180, true);  // the window is 200 wide: its centre stays within 100
    EXPECT_EQ(slot.GetOffsetX(), 100);

    // A slot without a size sets no limit, so the zoom is taken as it is.
    PhotoSlot sizeless(&owner_);
    sizeless.SetZoomX(300, true);
    EXPECT_FLOAT_EQ(sizeless.GetZoomX(), 300);
}

// Rendering -------------------------------------------------------------------------------------

TEST_F(PhotoSlotTest, RenderingsAtThePhotoQualityAreKeptAndReused) {
    auto slot = SlotWithPhoto(300, 200, *SolidPicture(400, 300, kSlotRed));
    const std::vector<uint8_t> first =
        slot->RenderForMovie(RenderArea::Zoom, RenderEnlarge::No, 4);
    // Quality index 4 stands for JPEG quality 90 here, and -1 below is served from the same kept
    // rendering.
    EXPECT_EQ(JpegDcQuantizer(first), StandardDcQuantizer(90));
    EXPECT_FALSE(slot->NeedsRender());
    // A new edited photo without MarkChanged shows whether the slot encodes again.
    slot->SetEditedPhotoBytes(SolidPicture(400, 300, kSlotGreen)->EncodeJpeg(90));
    EXPECT_EQ(slot->RenderForMovie(RenderArea::Zoom, RenderEnlarge::No, 4), first);
    EXPECT_EQ(slot->RenderForMovie(RenderArea::Zoom, RenderEnlarge::No, -1), first);
    // The kept rendering belongs to the zoom area, so a request for the crop area must not be
    // answered with it.
    EXPECT_NE(slot->RenderForMovie(RenderArea::Crop, RenderEnlarge::No, -1), first);

    slot->MarkChanged();
    const std::vector<uint8_t> again = slot->RenderForMovie(RenderArea::Zoom, RenderEnlarge::No, 4);
    EXPECT_TRUE(IsNear(Decoded(again)->GetPixelColor(150, 100), kSlotGreen));
}

TEST_F(PhotoSlotTest, OtherQualitiesRenderForTheCallerOnly) {
    for (const bool veryHigh : {false, true}) {
        SCOPED_TRACE(veryHigh);
        document_.veryHighQuality = veryHigh;
        auto slot = SlotWithPhoto(300, 200, *SolidPicture(400, 300, kSlotRed));
        const std::vector<uint8_t> kept =
            slot->RenderForMovie(RenderArea::Zoom, RenderEnlarge::No, -1);
        // The document's setting raises the photo quality from 90 to 100, and index 2 from 50 to
        // 60.
        EXPECT_EQ(JpegDcQuantizer(kept), StandardDcQuantizer(veryHigh ? 100 : 90));

        const std::vector<uint8_t> low = slot->RenderForMovie(RenderArea::Zoom, RenderEnlarge::No, 2);
        EXPECT_EQ(JpegDcQuantizer(low), StandardDcQuantizer(veryHigh ? 60 : 50));
        // A rendering at another quality goes to the caller and does not replace the kept one.
        EXPECT_EQ(slot->GetRenderedJpeg(), kept);
        EXPECT_FALSE(slot->NeedsRender());

        // Leaves a change pending. The low-quality rendering that follows must not clear it, or
        // the kept JPEG would go on showing the old brightness.
        slot->SetBrightness(3);
        slot->RenderForMovie(RenderArea::Zoom, RenderEnlarge::No, 2);
        EXPECT_TRUE(slot->NeedsRender());
        EXPECT_EQ(slot->GetRenderedJpeg(), kept);
    }
}

TEST_F(PhotoSlotTest, CropModeTakesTheCroppedColumns) {
    auto slot = SlotWithPhoto(201, 100, *ColumnRamp(401, 100));
    // The crop takes columns 100 to 300 of the ramp, which are 201 and fill the slot without
    // scaling. The red values at the ends are then 100 * 255 / 400 = 63 and 300 * 255 / 400 = 191,
    // give or take the JPEG loss.
    slot->SetCrop({0.25f, 0.75f, 0.0f, 1.0f});
    const auto rendered =
        Decoded(slot->RenderForMovie(RenderArea::Crop, RenderEnlarge::No, -1));
    ASSERT_EQ(rendered->GetWidth(), 201);
    ASSERT_EQ(rendered->GetHeight(), 100);
    EXPECT_NEAR(RedOf(rendered->GetPixelColor(0, 50)), 100 * 255 / 400, 4);
    EXPECT_NEAR(RedOf(rendered->GetPixelColor(200, 50)), 300 * 255 / 400, 4);
}

TEST_F(PhotoSlotTest, RenderingsThatDoNotFillTheSlotStandOnBars) {
    auto slot = SlotWithPhoto(300, 300, *SolidPicture(400, 300, kSlotRed));
    slot->SetBackgroundColor(kSlotGreen);
    const auto rendered =
        Decoded(slot->RenderForMovie(RenderArea::Crop, RenderEnlarge::No, -1));
    ASSERT_EQ(rendered->GetWidth(), 300);
    ASSERT_EQ(rendered->GetHeight(), 300);
    // 300 x 225 in the middle: bars of 37 or 38 rows above and below.
    EXPECT_TRUE(IsNear(rendered->GetPixelColor(150, 20), kSlotGreen));
    EXPECT_TRUE(IsNear(rendered->GetPixelColor(150, 45), kSlotRed));
    EXPECT_TRUE(IsNear(rendered->GetPixelColor(150, 255), kSlotRed));
    EXPECT_TRUE(IsNear(rendered->GetPixelColor(150, 280), kSlotGreen));

    // The bar colour passed in applies to this result alone. The kept rendering still has the
    // slot's own green bars.
    const auto ownColor = Decoded(slot->RenderToArray(RenderArea::Crop, RenderEnlarge::No,
                                                      colors::kBlue, -1));
    EXPECT_TRUE(IsNear(ownColor->GetPixelColor(150, 20), colors::kBlue));
    EXPECT_TRUE(IsNear(Decoded(slot->GetRenderedJpeg())->GetPixelColor(150, 20), kSlotGreen));

    // This call returns the area at its own size of 400 x 300, neither fitted into the slot nor
    // set on bars.
    const auto area = Decoded(slot->RenderToNewJpeg(RenderArea::Crop, -1));
    EXPECT_EQ(area->GetWidth(), 400);
    EXPECT_EQ(area->GetHeight(), 300);
}

TEST_F(PhotoSlotTest, AnUndecodablePhotoRendersAsTheSlotInTheBackgroundColour) {
    auto slot = SlotWithPhoto(120, 80, *SolidPicture(40, 40, kSlotRed));
    slot->SetBackgroundColor(kSlotGreen);
    slot->SetEditedPhotoBytes({1, 2, 3});
    // Setting the photo bytes does not mark the slot, so without this call an earlier rendering
    // could be returned.
    slot->MarkChanged();
    const auto rendered = Decoded(slot->RenderForMovie(RenderArea::Zoom, RenderEnlarge::Yes, 4));
    EXPECT_EQ(rendered->GetWidth(), 120);
    EXPECT_EQ(rendered->GetHeight(), 80);
    EXPECT_TRUE(IsNear(rendered->GetPixelColor(60, 40), kSlotGreen));
}

TEST_F(PhotoSlotTest, SlotsAndWindowsPastTheRenderLimitAreNotAllocated) {
    auto slot = SlotWithPhoto(300, 200, *SolidPicture(400, 300, kSlotRed));
    // Such a slot would need 100,000 * 100,000 pixels. The rendering is left at the photo's width
    // of 400 instead of being enlarged to fit.
    slot->SetSlotSize(100'000, 100'000);
    const auto unfitted = Decoded(slot->RenderForMovie(RenderArea::Crop, RenderEnlarge::Yes, -1));
    EXPECT_EQ(unfitted->GetWidth(), 400);
    slot->SetSlotSize(300, 200);
    // The window would be 300 * 10,000 = 3,000,000 columns wide. It is not cut out, and the photo
    // is rendered at the slot's width instead.
    slot->SetZoomX(1e6f, false);
    const auto uncut = Decoded(slot->RenderForMovie(RenderArea::Zoom, RenderEnlarge::No, -1));
    EXPECT_EQ(uncut->GetWidth(), 300);
    EXPECT_TRUE(IsNear(uncut->GetPixelColor(150, 100), kSlotRed));
}

// Copies and assignments ----------------------------------------------------------------------

TEST_F(PhotoSlotTest, DefinitionAssignmentKeepsAPendingChange) {
    struct PendingCase {
        const char* name;
        bool pending;
        int32_t otherWidth;
        bool expected;
    };
    // A pending change must survive, a current rendering stays valid while the size is equal, and
    // a new width of 320 makes it outdated.
    const PendingCase cases[] = {
        {"pending change, same size", true, 300, true},
        {"rendered, same size", false, 300, false},
        {"rendered, other size", false, 320, true},
    };
    for (const PendingCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        auto slot = SlotWithPhoto(300, 200, *SolidPicture(400, 300, kSlotRed));
        slot->RenderForMovie(RenderArea::Zoom, RenderEnlarge::No, 4);
        if (entry.pending) {
            slot->SetContrast(2);
        }
        PhotoSlot other(&owner_);
        other.SetSlotSize(entry.otherWidth, 200);
        other.SetTagPosition(999);
        // Rendered so that the other slot has nothing pending itself. A need to render found after
        // the assignment then comes from this slot or from the size.
        other.RenderForMovie(RenderArea::Zoom, RenderEnlarge::No, 4);
        slot->Assign(other, PhotoSlot::AssignMode::Definition);
        EXPECT_EQ(slot->NeedsRender(), entry.expected);
        EXPECT_EQ(slot->GetTagPosition(), 999);
        EXPECT_EQ(slot->GetContrast(), entry.pending ? 2 : 0);
    }
}

TEST_F(PhotoSlotTest, UserPhotoAssignmentMovesThePhotoAndItsAdjustments) {
    auto source = SlotWithPhoto(300, 200, *SolidPicture(400, 300, kSlotRed));
    source->SetBrightness(4);
    source->SetTagPosition(10);
    PhotoSlot target(&owner_);
    target.SetSlotSize(300, 200);
    target.SetTagPosition(20);
    // UserPhoto takes the photo, its file and its adjustments and leaves the tag position at 20,
    // the counterpart of Definition above.
    target.Assign(*source, PhotoSlot::AssignMode::UserPhoto);
    EXPECT_EQ(target.GetEditedPhotoBytes(), source->GetEditedPhotoBytes());
    EXPECT_EQ(target.GetPhotoFile(), source->GetPhotoFile());
    EXPECT_EQ(target.GetBrightness(), 4);
    EXPECT_EQ(target.GetTagPosition(), 20);
    EXPECT_TRUE(target.IsPhotoLoaded());
}

TEST_F(PhotoSlotTest, ACopyOfATemplateSlotShowsItsPicture) {
    PhotoSlot source(&owner_);
    source.SetSlotSize(64, 48);
    source.SetTagPosition(77);
    source.SetTemplatePicture(*SolidPicture(64, 48, kSlotRed));
    const PhotoSlot copy(source, &owner_);
    EXPECT_EQ(copy.GetTagPosition(), 77);
    EXPECT_EQ(copy.GetTemplatePictureBytes(), source.GetTemplatePictureBytes());
    // The source has no photo, so its template picture becomes both the original and the edited
    // photo of the copy, which then counts as loaded without any file.
    EXPECT_EQ(copy.GetOriginalPhotoBytes(), source.GetTemplatePictureBytes());
    EXPECT_EQ(copy.GetEditedPhotoBytes(), source.GetTemplatePictureBytes());
    EXPECT_TRUE(copy.IsPhotoLoaded());
    EXPECT_EQ(copy.GetPictureWidth(), 64);
}

// Drawing ----------------------------------------------------------------------------------------

TEST_F(PhotoSlotTest, DrawPhotoShowsTheLoadedPhotoShrunkIntoTheRectangle) {
    const PixelRect rect{0, 0, 100, 100};
    CMemDC dc(nullptr, rect, CopyBack::Never);
    PhotoSlot unloaded(&owner_);
    dc.FillSolidRect(rect, colors::kWhite);
    // A slot without a loaded photo draws nothing, not even the background colour, so the white
    // stays.
    unloaded.DrawPhoto(dc, rect, kSlotGreen);
    EXPECT_TRUE(IsFilledWith(dc, rect, colors::kWhite));

    auto slot = SlotWithPhoto(300, 200, *SolidPicture(400, 200, kSlotRed));
    int32_t width = 0;
    int32_t height = 0;
    slot->DrawPhoto(dc, rect, kSlotGreen, &width, &height);
    // 400 x 200 shrinks to 100 x 50 in the 100 x 100 rectangle, and the two pointers receive that
    // drawn size.
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);
    // The background does not pass through JPEG, so it is compared exactly. Row 10 lies above the
    // photo and row 50 on it.
    EXPECT_TRUE(IsNear(dc.GetPixel(50, 10), kSlotGreen, 0));
    EXPECT_TRUE(IsNear(dc.GetPixel(50, 50), kSlotRed));
}

}  // namespace
}  // namespace tarveny
