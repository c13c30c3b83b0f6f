#include "content/sound/sound_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace tarveny {
namespace {

constexpr int kRate = 22050;

class SoundEffectTest : public testing::TestWithParam<SoundEffect> {};

TEST_P(SoundEffectTest, IsASecondToFiveLongLoudAndEndsWithoutAClick) {
    const std::vector<int16_t> pcm = RenderSoundEffect(GetParam(), kRate);
    EXPECT_GE(pcm.size(), static_cast<std::size_t>(kRate));
    EXPECT_LE(pcm.size(), static_cast<std::size_t>(5 * kRate));
    int peak = 0;
    for (const int16_t sample : pcm) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    EXPECT_NEAR(peak, 0.8 * 32767, 2);
    EXPECT_LT(std::abs(static_cast<int>(pcm.back())), 200);
    EXPECT_EQ(RenderSoundEffect(GetParam(), kRate), pcm);
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundEffectTest,
                         testing::Values(SoundEffect::Applause, SoundEffect::DrumRoll, SoundEffect::BirdChirp,
                                         SoundEffect::Cuckoo, SoundEffect::Boing, SoundEffect::SlideWhistle,
                                         SoundEffect::Bell, SoundEffect::DoorBell, SoundEffect::Laugh,
                                         SoundEffect::WolfWhistle));

}  // namespace
}  // namespace tarveny
