/*
 * Compares RenderEffectPreview with results put together step by step from the codec, resampling,
 * effect and colour functions. Each test loads a generated JPEG into a slot and renders the same
 * effect on it. The size and look must match a full decode, the slot's brightness and contrast
 * must show, and a failed decode must leave the caller's picture alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/codecs/jpeg_codec.h"
#include "core/picture/picture.h"
#include "editing/photo_effect_rendering.h"
#include "media/effects/catalogue_effects.h"
#include "media/effects/photo_effect.h"
#include "media/picture/color_operations.h"
#include "media/picture/resampling.h"
#include "show/template/photo_slot.h"
#include "tests/core/codecs/pixel_checks.h"
#include "tests/core/picture/picture_test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_picture_files.h"

namespace tarveny {
namespace {

constexpr int32_t kRenderingNegative = 17;

class PhotoEffectRenderingTest : public test::TempFolderTest {
  protected:
    // A slot holding a photo-like photo of that size.
    std::unique_ptr<PhotoSlot> SlotWithPhoto(int width, int height) {
        // Each call writes the same file name, so a later slot's photo replaces the file of an
        // earlier one.
        const std::string path = temp_.File("photo.jpg");
        test::WriteTestFile(
            path, JpegCodec::Encode(test::DrawPhotoLikePicture(width, height), width, height, 90));
        auto slot = std::make_unique<PhotoSlot>(nullptr);
        // ASSERT_TRUE can't be used in a function that returns a value. A failed load is recorded
        // here and the slot is still returned.
        EXPECT_TRUE(slot->LoadPhotoFileNow(path));
        return slot;
    }

    // The preview as a full decode sampled to the preview box would give it.
    static void PreviewFromFullDecode(const PhotoSlot& slot, PhotoEffect& effect,
                                      Picture& picture) {
        // The order matters for the comparison: decode at full size, sample down or up to the box,
        // and apply the effect last, to the small picture.
        EXPECT_TRUE(picture.LoadJpegFromMemory(slot.GetEditedPhotoBytes()));
        EXPECT_TRUE(ResampleNearest(picture, kEffectPreviewSize, kEffectPreviewSize,
                                    AspectRatio::Kept, Enlarging::Allowed));
        EXPECT_TRUE(effect.Apply(picture, slot.GetRotation(),
                                 [](double, const std::string&) { return true; }));
    }
};

TEST_F(PhotoEffectRenderingTest, ThePreviewKeepsTheSizeAndLookOfAFullDecodeSampled) {
    struct Case {
        int width, height;
        // A scaled decode averages the blocks whose single pixels nearest sampling picks from
        // a full one, which smooths the photo's fine grain a little. Photos no larger than
        // the preview decode whole and sample exactly alike.
        double allowedDifference;
    };
    // The first three are larger than the preview in at least one direction and differ in shape:
    // landscape, a wide strip and portrait. For the last two the limit of 0.0 demands identical
    // pixels.
    for (const Case& c : {Case{600, 450, 10.0}, Case{500, 100, 10.0}, Case{450, 600, 10.0},
                          Case{100, 40, 0.0}, Case{150, 150, 0.0}}) {
        const std::unique_ptr<PhotoSlot> slot = SlotWithPhoto(c.width, c.height);
        const std::unique_ptr<PhotoEffect> effect = CreatePhotoEffect(kRenderingNegative);
        ASSERT_TRUE(effect);
        Picture preview;
        ASSERT_TRUE(RenderEffectPreview(*slot, *effect, preview));
        Picture reference;
        PreviewFromFullDecode(*slot, *effect, reference);
        EXPECT_EQ(preview.GetWidth(), reference.GetWidth()) << c.width << " x " << c.height;
        EXPECT_EQ(preview.GetHeight(), reference.GetHeight()) << c.width << " x " << c.height;
        // The size checks above don't stop the test, and a byte by byte difference means nothing
        // for pictures of different sizes.
        if (preview.GetWidth() == reference.GetWidth() &&
            preview.GetHeight() == reference.GetHeight()) {
            EXPECT_LE(test::MeanAbsoluteDifference(test::PixelBytes(preview),
                                                   test::PixelBytes(reference)),
                      c.allowedDifference)
                << c.width << " x " << c.height;
        }
    }
}

TEST_F(PhotoEffectRenderingTest, ThePreviewShowsTheSlotsBrightnessAndContrast) {
    const std::unique_ptr<PhotoSlot> slot = SlotWithPhoto(600, 450);
    const std::unique_ptr<PhotoEffect> effect = CreatePhotoEffect(kRenderingNegative);
    ASSERT_TRUE(effect);
    Picture plain;
    ASSERT_TRUE(RenderEffectPreview(*slot, *effect, plain));
    const struct {
        int32_t brightness, contrast;
    } cases[] = {{5, 0}, {0, -3}, {-4, 6}};
    // Both values are set in each case, so nothing carries over from the case before.
    for (const auto& c : cases) {
        slot->SetBrightness(c.brightness);
        slot->SetContrast(c.contrast);
        Picture adjusted;
        ASSERT_TRUE(RenderEffectPreview(*slot, *effect, adjusted));
        Picture expected;
        // The adjustments change the picture in place, so they work on a copy; plain is needed
        // again below and in the next case.
        expected.CopyFrom(plain, FrameCopy::CurrentOnly);
        // One slot step is worth 4 in brightness and 8 in contrast, applied after the effect and
        // brightness first. The case {-4, 6} therefore means -16 and then 48.
        ASSERT_TRUE(AdjustBrightness(expected, 4 * c.brightness));
        ASSERT_TRUE(AdjustContrast(expected, 8 * c.contrast));
        EXPECT_EQ(test::PixelBytes(adjusted), test::PixelBytes(expected)) << c.brightness << " " << c.contrast;
        // Without this check, settings that had no effect in either road would pass as equal.
        EXPECT_NE(test::PixelBytes(adjusted), test::PixelBytes(plain)) << c.brightness << " " << c.contrast;
    }
}

TEST_F(PhotoEffectRenderingTest, AnUndecodablePhotoLeavesThePreviewUntouched) {
    const std::unique_ptr<PhotoSlot> slot = SlotWithPhoto(600, 450);
    std::vector<uint8_t> cutOff = slot->GetEditedPhotoBytes();
    // Half the bytes keep the start of a JPEG but lack the rest of its picture data.
    cutOff.resize(cutOff.size() / 2);
    slot->SetEditedPhotoBytes(cutOff);
    const std::unique_ptr<PhotoEffect> effect = CreatePhotoEffect(kRenderingNegative);
    ASSERT_TRUE(effect);
    Picture preview;
    // A size of 3 x 2 can't come from rendering this photo, so finding it afterwards shows that
    // the picture was not replaced.
    preview.CreateBlank(3, 2);
    EXPECT_FALSE(RenderEffectPreview(*slot, *effect, preview));
    EXPECT_EQ(preview.GetWidth(), 3);
    EXPECT_EQ(preview.GetHeight(), 2);
}

}  // namespace
}  // namespace tarveny
