/*
 * Renders the listed sound effects at one sample rate and holds them to the same limits of length,
 * loudness and ending. A single parameterized test does the checking, so an effect is covered once
 * it has an entry in the list at the end.
 */
#include "content/sound/sound_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace tarveny {
namespace {

constexpr int kRate = 22050;

struct EffectCase {
    const char* name;
    SoundEffect effect;
};

// GoogleTest finds this overload by the argument's type and prints the name in failure messages
// instead of the raw bytes.
void PrintTo(const EffectCase& effectCase, std::ostream* out) { *out << effectCase.name; }

class SoundEffectTest : public testing::TestWithParam<EffectCase> {};

TEST_P(SoundEffectTest, IsASecondToFiveLongLoudAndEndsWithoutAClick) {
    const std::vector<int16_t> pcm = RenderSoundEffect(GetParam().effect, kRate);
    EXPECT_GE(pcm.size(), static_cast<std::size_t>(kRate));
    // At 22050 samples a second the length may run from 22050 to 110250 samples.
    EXPECT_LE(pcm.size(), static_cast<std::size_t>(5 * kRate));
    int peak = 0;
    for (const int16_t sample : pcm) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    // The target is 26213.6, so peaks from 26212 to 26215 pass.
    EXPECT_NEAR(peak, 0.8 * 32767, 2);
    // A last sample far from zero would be heard as a click when the sound stops.
    EXPECT_LT(std::abs(static_cast<int>(pcm.back())), 200);
    // A second rendering has to match sample for sample, so noise in an effect must be repeatable.
    EXPECT_EQ(RenderSoundEffect(GetParam().effect, kRate), pcm);
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundEffectTest,
                         testing::Values(EffectCase{"Applause", SoundEffect::Applause},
                                         EffectCase{"DrumRoll", SoundEffect::DrumRoll},
                                         EffectCase{"BirdChirp", SoundEffect::BirdChirp},
                                         EffectCase{"Cuckoo", SoundEffect::Cuckoo},
                                         EffectCase{"Boing", SoundEffect::Boing},
                                         EffectCase{"SlideWhistle", SoundEffect::SlideWhistle},
                                         EffectCase{"Bell", SoundEffect::Bell},
                                         EffectCase{"DoorBell", SoundEffect::DoorBell},
                                         EffectCase{"Laugh", SoundEffect::Laugh},
                                         EffectCase{"WolfWhistle", SoundEffect::WolfWhistle}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarveny
