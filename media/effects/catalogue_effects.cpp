/*
 * Binds the photo effects with ids 2 to 24 to the picture operations that carry them out. Each
 * constructor fixes an effect's id, name and sliders, and CreatePhotoEffect picks the class by
 * that id. Apply then turns the current slider values into the arguments of one operation and
 * returns its result, or returns true early where the values would change nothing. Blur,
 * Crystalize and FrostedGlass receive the progress callback themselves; the other effects report
 * once before they start. No effect here uses Apply's integer argument.
 */
#include "media/effects/catalogue_effects.h"

#include <algorithm>
#include <cstdlib>

#include "core/picture/picture.h"
#include "media/picture/cell_effects.h"
#include "media/picture/color_effects.h"
#include "media/picture/color_operations.h"
#include "media/picture/distortions.h"
#include "media/picture/filters.h"
#include "media/picture/lens_effects.h"
#include "media/picture/noise_effects.h"

namespace tarveny {
namespace {

// The one progress report of the effects that pass no callback on.
void AnnounceApplying(const ProgressCallback& callback) {
    // An empty std::function throws when called, so a caller that wants no progress may pass one.
    if (callback) {
        callback(0.5, "Applying effect...");
    }
}

EffectParameter Slider(std::string name, int32_t maximum, int32_t value) {
    // Marks the parameter as enabled. Places an effect does not fill keep the EffectParameter
    // defaults and stay disabled.
    return {std::move(name), maximum, value, true};
}

// A product of picture sizes and slider values, held to the int32 range.
int32_t Scaled(int64_t value) {
    // Callers must multiply in int64_t before calling; clamping cannot repair a product that
    // already overflowed in 32 bits.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

MozaikEffect::MozaikEffect() : AdjustablePhotoEffect(2, "Mozaik", {Slider("Block size", 25, 3)}) {}

bool MozaikEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    // The slider starts at 0, so 1 is added to keep the block at least one pixel wide and high.
    // The default of 3 gives blocks of 4 by 4.
    return Mosaic(picture, GetParamValue(1) + 1, GetParamValue(1) + 1);
}

BlurEffect::BlurEffect() : AdjustablePhotoEffect(3, "Blur", {Slider("Blur amount", 5, 2)}) {}

bool BlurEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    // Slider values 0 to 5 become 1 to 6, so the lowest setting still passes an amount of 1.
    return Blur(picture, GetParamValue(1) + 1, callback);
}

SharpenEffect::SharpenEffect() : AdjustablePhotoEffect(4, "Sharpen", {Slider("Sharpen amount", 3, 0)}) {}

bool SharpenEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    // The default of 0 becomes 1, and the top setting of 3 becomes 4.
    return Sharpen(picture, GetParamValue(1) + 1);
}

OldFilmEffect::OldFilmEffect() : AdjustablePhotoEffect(5, "Old Film", {Slider("Effect amount", 50, 20)}) {}

bool OldFilmEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    // Doubling turns the slider's 0 to 50 into 0 to 100; the default of 20 passes 40.
    return OldFilm(picture, {145, 72, 0}, 2 * GetParamValue(1));
}

BlackAndWhiteEffect::BlackAndWhiteEffect() : AdjustablePhotoEffect(6, "Black and White") {}

bool BlackAndWhiteEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    return MakeGrayscale(picture);
}

NoiseEffect::NoiseEffect() : AdjustablePhotoEffect(7, "Noise", {Slider("Noise amount", 50, 5)}) {}

bool NoiseEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    // One slider drives both amounts: the default of 5 passes 6 twice.
    return AddNoise(picture, GetParamValue(1) + 1, GetParamValue(1) + 1, 0);
}

PosterizeEffect::PosterizeEffect() : AdjustablePhotoEffect(8, "Posterize") {}

bool PosterizeEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    return Posterize(picture, 30);
}

StoneEngravedEffect::StoneEngravedEffect() : AdjustablePhotoEffect(9, "Stone Engraved") {}

bool StoneEngravedEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    return StoneEngrave(picture);
}

CrystalizeEffect::CrystalizeEffect()
    : AdjustablePhotoEffect(10, "Crystalize", {Slider("Total crystal", 500, 100)}) {}

bool CrystalizeEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    // The offset makes the slider's 0 to 500 a request for 100 to 600, so the default of 100 asks
    // for 200.
    const int32_t amount = GetParamValue(1) + 100;
    // Only a picture with pixels may take this shortcut. One without pixels goes on to Crystalize,
    // whose result then decides what the caller sees.
    if (picture.HasPixels() && CrystalSeedCount(amount, picture.GetWidth(), picture.GetHeight()) < 1) {
        return true;  // a picture too small for one crystal stays as it is
    }
    return Crystalize(picture, amount, callback);
}

// The stored first name is never shown: the parameter is not enabled.
CylinderEffect::CylinderEffect()
    : AdjustablePhotoEffect(11, "Cylinder", {EffectParameter{"Crystal size", 1, 0, false}}) {}

bool CylinderEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    // The centre comes from integer halves, so an odd width of 401 gives 200.
    return Cylinder(picture, picture.GetWidth() / 2, picture.GetHeight() / 2, {255, 255, 255});
}

DipInWaterEffect::DipInWaterEffect()
    : AdjustablePhotoEffect(12, "Dip In Water", {Slider("Water height", 500, 100)}) {}

bool DipInWaterEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    // The slider is a share of the picture's height in five hundredths. At the default of 100 a
    // picture 300 pixels high gets 300 * 100 / 500 = 60, and the maximum of 500 gives the full
    // height. Multiplying before dividing keeps the fraction from being lost.
    return DipInWater(picture, Scaled(int64_t{picture.GetHeight()} * GetParamValue(1) / 500), 35.0f);
}

DitheredEffect::DitheredEffect() : AdjustablePhotoEffect(13, "Dithered") {}

bool DitheredEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    return Dither(picture);
}

FishEyeEffect::FishEyeEffect()
    : AdjustablePhotoEffect(14, "Fish Eye", {Slider("Radius", 500, 100), Slider("Magnification level", 200, 110)}) {}

bool FishEyeEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    const int32_t width = picture.GetWidth();
    // The radius follows the width alone: at the default, a width of 400 gives 400 * 101 / 250 =
    // 161. With the slider at 0, any width below 250 rounds down to 0, which the test below
    // catches.
    const int32_t radius = Scaled(int64_t{width} * (GetParamValue(1) + 1) / 250);
    const int32_t level = GetParamValue(2);
    if (picture.HasPixels() && (radius < 1 || level == 100)) {
        return true;  // a lens of no size or no strength changes nothing
    }
    // The level is centred on 100. Its distance from there is the strength and its side picks the
    // mode, so 110 magnifies with strength 10 and 80 shrinks with strength 20.
    return FishEye(picture, width / 2, picture.GetHeight() / 2, radius, static_cast<float>(std::abs(level - 100)),
                   level < 100 ? FishEyeMode::Shrinking : FishEyeMode::Magnifying);
}

FrostedGlassEffect::FrostedGlassEffect() : AdjustablePhotoEffect(15, "Frosted Glass") {}

bool FrostedGlassEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    return FrostedGlass(picture, 10, 10, 1, callback);
}

GhostEffect::GhostEffect() : AdjustablePhotoEffect(16, "Ghost", {Slider("Effect amount", 100, 100)}) {}

bool GhostEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    // Turns the percentage into a fraction from 0 to 1; the default of 100 passes 1.0.
    return Ghost(picture, static_cast<float>(GetParamValue(1)) * 0.01f);
}

NegativeEffect::NegativeEffect() : AdjustablePhotoEffect(17, "Negative") {}

bool NegativeEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    return Negative(picture);
}

OilPaintingEffect::OilPaintingEffect() : AdjustablePhotoEffect(18, "Oil Painting", {Slider("Amount", 2, 1)}) {}

bool OilPaintingEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    // The slider's 0, 1 and 2 become 0, 2 and 4.
    return OilPaint(picture, 2 * GetParamValue(1), 1);
}

RainDropsEffect::RainDropsEffect()
    : AdjustablePhotoEffect(19, "Rain Drops", {Slider("Rain amount", 500, 50), Slider("Drop size", 500, 10)}) {}

bool RainDropsEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    // A drop size of 0 would give drops of one pixel: the smallest drop is 2.
    return RainDrops(picture, std::max(GetParamValue(2) + 1, 2), GetParamValue(1) + 1, 50.0f);
}

RippleEffect::RippleEffect()
    : AdjustablePhotoEffect(20, "Ripple", {Slider("Ripple amount", 10, 5), Slider("Ripple radius", 100, 100)}) {}

bool RippleEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    // As in FishEye, a picture without pixels is left to the operation, so the early success is
    // given only for a real picture.
    if (picture.HasPixels() && GetParamValue(1) == 0) {
        return true;  // a ripple of amount 0 has no waves
    }
    const int32_t width = picture.GetWidth();
    // The second slider is a percentage of the width: at its default of 100 the last argument is
    // the full width, at 50 half of it.
    return Ripple(picture, width / 2, picture.GetHeight() / 2, GetParamValue(1),
                  Scaled(int64_t{width} * GetParamValue(2) / 100));
}

SilhouetteEffect::SilhouetteEffect() : AdjustablePhotoEffect(21, "Silhouette") {}

bool SilhouetteEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    return Silhouette(picture);
}

TwisterEffect::TwisterEffect() : AdjustablePhotoEffect(22, "Twister", {Slider("Twist amount", 200, 120)}) {}

bool TwisterEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    // The slider's middle stands for no twist: 0 to 200 becomes -100 to 100, so the sign gives the
    // direction and the default of 120 passes 20.
    return Twist(picture, picture.GetWidth() / 2, picture.GetHeight() / 2, GetParamValue(1) - 100);
}

WavyEffect::WavyEffect()
    : AdjustablePhotoEffect(23, "Wavy", {Slider("Horizontal amount", 30, 3), Slider("Vertical amount", 30, 3)}) {}

bool WavyEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    // Pictures narrower than 10 pixels would get a wave period of 0: 1 is the floor.
    const int32_t period = std::max(width / 10, 1);
    // Both periods come from the width, while each amount is a percentage of its own side. With
    // the defaults, a picture of 400 by 300 gets periods of 40 and amounts of 12 and 9.
    return Wave(picture, period, period, Scaled(int64_t{width} * GetParamValue(1) / 100),
                Scaled(int64_t{height} * GetParamValue(2) / 100), 0, 0, 0);
}

AddColorEffect::AddColorEffect()
    : AdjustablePhotoEffect(24, "Add Color",
                            {Slider("Red amount", 500, 250), Slider("Green amount", 500, 250),
                             Slider("Blue amount", 500, 250)}) {}

bool AddColorEffect::Apply(Picture& picture, int32_t, const ProgressCallback& callback) {
    AnnounceApplying(callback);
    // Sliders cannot go below 0, so 250 stands for no change and each channel's offset runs from
    // -250 to 250. The defaults therefore add nothing; a red slider at 300 passes 50.
    return AddColor(picture, GetParamValue(1) - 250, GetParamValue(2) - 250, GetParamValue(3) - 250);
}

// Each case number must equal the id that the class passes to its base constructor, otherwise a
// created effect would carry an id that creates a different one. The caller owns the result and
// has to expect null for an id outside 2 to 24.
std::unique_ptr<PhotoEffect> CreatePhotoEffect(int32_t id) {
    switch (id) {
        case 2: return std::make_unique<MozaikEffect>();
        case 3: return std::make_unique<BlurEffect>();
        case 4: return std::make_unique<SharpenEffect>();
        case 5: return std::make_unique<OldFilmEffect>();
        case 6: return std::make_unique<BlackAndWhiteEffect>();
        case 7: return std::make_unique<NoiseEffect>();
        case 8: return std::make_unique<PosterizeEffect>();
        case 9: return std::make_unique<StoneEngravedEffect>();
        case 10: return std::make_unique<CrystalizeEffect>();
        case 11: return std::make_unique<CylinderEffect>();
        case 12: return std::make_unique<DipInWaterEffect>();
        case 13: return std::make_unique<DitheredEffect>();
        case 14: return std::make_unique<FishEyeEffect>();
        case 15: return std::make_unique<FrostedGlassEffect>();
        case 16: return std::make_unique<GhostEffect>();
        case 17: return std::make_unique<NegativeEffect>();
        case 18: return std::make_unique<OilPaintingEffect>();
        case 19: return std::make_unique<RainDropsEffect>();
        case 20: return std::make_unique<RippleEffect>();
        case 21: return std::make_unique<SilhouetteEffect>();
        case 22: return std::make_unique<TwisterEffect>();
        case 23: return std::make_unique<WavyEffect>();
        case 24: return std::make_unique<AddColorEffect>();
        default: return nullptr;
    }
}

}  // namespace tarveny
