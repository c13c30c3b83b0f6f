/*
 * Checks that compression settings fall back to defaults chosen by section name and survive a save
 * and load through a profile.
 */
#include "core/package/compression_settings.h"

#include <gtest/gtest.h>

#include "platform/profile.h"

namespace tarveny {
namespace {

struct CompressionSectionCase {
    const char* section;
    CompressionSettings expected;
};

TEST(CompressionSettingsTest, EachSectionHasItsOwnDefaults) {
    // "CompressShow" is also the start of the longer names but has defaults of its own, so
    // matching by prefix would mix them up.
    const CompressionSectionCase cases[] = {
        {"CompressShowMakeEXE", {4, 3, 120, false, true}},
        {"CompressShowMakeSCR", {4, 3, 120, false, true}},
        {"CompressShowMakeHTML", {2, 3, 45, true, true}},
        {"CompressShow", {2, 0, 45, true, true}},
        {"SomethingElse", {2, 3, 45, false, false}},
    };
    const MemoryProfile profile;
    for (const CompressionSectionCase& entry : cases) {
        SCOPED_TRACE(entry.section);
        EXPECT_EQ(LoadCompressionSettings(profile, entry.section), entry.expected);
    }
}

TEST(CompressionSettingsTest, SavedValuesComeBackUnderTheirKeys) {
    MemoryProfile profile;
    // All five values differ from this section's defaults, so a value that was not saved or loaded
    // would show.
    const CompressionSettings saved{1, 5, 30, true, false};
    SaveCompressionSettings(profile, "CompressShowMakeEXE", saved);
    EXPECT_EQ(profile.GetInt("CompressShowMakeEXE", "TrimSec", 0), 30);
    // The fallback is -1, so a missing key cannot pass for the saved false.
    EXPECT_EQ(profile.GetInt("CompressShowMakeEXE", "CompressMusic", -1), 0);
    EXPECT_EQ(LoadCompressionSettings(profile, "CompressShowMakeEXE"), saved);
}

}  // namespace
}  // namespace tarveny
