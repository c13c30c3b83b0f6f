#pragma once

#include <cstdint>
#include <memory>

#include "media/effects/adjustable_photo_effect.h"

namespace tarveny {

// The 23 effects of the photo-effects page, ids 2 to 24. Each sets its id, name and
// parameters (with their defaults) in its constructor; Apply runs its picture operation with
// the parameter values, calling the callback once with (0.5, "Applying effect...") first,
// except Blur, Crystalize and Frosted Glass, which pass the callback on to their operation.
// Where a value means "no effect" (a fish eye or ripple of nothing, no crystal on a tiny
// picture) Apply leaves the picture and answers true; sizes are held at their floor.

// Declares an effect class of the catalogue.
#define TARVENY_CATALOGUE_EFFECT(Name)                                                         \
    class Name final : public AdjustablePhotoEffect {                                          \
      public:                                                                                  \
        Name();                                                                                \
        bool Apply(Picture& picture, int32_t photoValue, const ProgressCallback& callback) override; \
    }

TARVENY_CATALOGUE_EFFECT(MozaikEffect);
TARVENY_CATALOGUE_EFFECT(BlurEffect);
TARVENY_CATALOGUE_EFFECT(SharpenEffect);
TARVENY_CATALOGUE_EFFECT(OldFilmEffect);
TARVENY_CATALOGUE_EFFECT(BlackAndWhiteEffect);
TARVENY_CATALOGUE_EFFECT(NoiseEffect);
TARVENY_CATALOGUE_EFFECT(PosterizeEffect);
TARVENY_CATALOGUE_EFFECT(StoneEngravedEffect);
TARVENY_CATALOGUE_EFFECT(CrystalizeEffect);
TARVENY_CATALOGUE_EFFECT(CylinderEffect);
TARVENY_CATALOGUE_EFFECT(DipInWaterEffect);
TARVENY_CATALOGUE_EFFECT(DitheredEffect);
TARVENY_CATALOGUE_EFFECT(FishEyeEffect);
TARVENY_CATALOGUE_EFFECT(FrostedGlassEffect);
TARVENY_CATALOGUE_EFFECT(GhostEffect);
TARVENY_CATALOGUE_EFFECT(NegativeEffect);
TARVENY_CATALOGUE_EFFECT(OilPaintingEffect);
TARVENY_CATALOGUE_EFFECT(RainDropsEffect);
TARVENY_CATALOGUE_EFFECT(RippleEffect);
TARVENY_CATALOGUE_EFFECT(SilhouetteEffect);
TARVENY_CATALOGUE_EFFECT(TwisterEffect);
TARVENY_CATALOGUE_EFFECT(WavyEffect);
TARVENY_CATALOGUE_EFFECT(AddColorEffect);

#undef TARVENY_CATALOGUE_EFFECT

// A new effect of the catalogue with its default values, or null for an id outside 2..24.
std::unique_ptr<PhotoEffect> CreatePhotoEffect(int32_t id);

}  // namespace tarveny
