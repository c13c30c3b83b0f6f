/*
 * Profiles filled in memory are turned into window rectangles and compared with worked examples,
 * then rectangles are stored and the written values read back. Two tables cover the geometry at
 * the start and the restore rectangle of the first tick; a last test covers closing. PixelRect
 * holds left, top, right and bottom, while the profile holds left, top, width and height, so the
 * expected numbers differ between the two forms.
 */
#include "app/window_geometry.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/profile.h"

namespace tarveny {
namespace {

constexpr int32_t kMinimumWidth = 785;
constexpr int32_t kMinimumHeight = 570;
const PixelRect kDesktop = {0, 0, 1280, 1024};

// Keys left out of the map stay unset in the profile, which is how a case asks for the default of
// a value.
std::unique_ptr<MemoryProfile> ProfileWith(const std::map<std::string, int32_t>& values) {
    auto profile = std::make_unique<MemoryProfile>();
    for (const auto& [key, value] : values) {
        profile->SetInt("GUI", key, value);
    }
    return profile;
}

// One profile and the geometry expected from it on the 1280 × 1024 desktop; name appears in the
// failure message.
struct StartCase {
    const char* name;
    std::map<std::string, int32_t> values;
    PixelRect window;
    PixelRect restore;
    bool startMaximized;
};

// The default restore rectangle is the minimum size, centred: (1280 - 785) / 2 = 247.5 gives 248
// and (1024 - 570) / 2 = 227, so it ends at 1033 and 797. The far edge decides whether a side is
// beyond the desktop: top 500 plus height 600 is 1100, past 1024, although 600 alone would fit.
// The other axis then keeps its stored values. In "both beyond", left plus width is 4000000000,
// more than 32 bits with a sign can hold, and must still count as beyond.
TEST(WindowGeometryTest, StartGeometryFromTheProfile) {
    const StartCase cases[] = {
        {"nothing stored: maximised over the desktop, restore centred",
         {},
         {0, 0, 1280, 1024},
         {248, 227, 1033, 797},
         true},
        {"Max 0 keeps the stored rectangle",
         {{"Max", 0}, {"Left", 10}, {"Top", 20}, {"Width", 900}, {"Height", 700}},
         {10, 20, 910, 720},
         {248, 227, 1033, 797},
         false},
        {"Max 2 fills the desktop but does not maximise at the first tick",
         {{"Max", 2}, {"Left", 10}, {"Top", 20}, {"Width", 900}, {"Height", 700}},
         {0, 0, 1280, 1024},
         {248, 227, 1033, 797},
         false},
        {"a width beyond the desktop gives the minimum width at x = 0",
         {{"Max", 0}, {"Left", 100}, {"Top", 20}, {"Width", 1500}, {"Height", 700}},
         {0, 20, kMinimumWidth, 720},
         {248, 227, 1033, 797},
         false},
        {"a height beyond the desktop gives the minimum height at y = 0",
         {{"Max", 0}, {"Left", 10}, {"Top", 500}, {"Width", 900}, {"Height", 600}},
         {10, 0, 910, kMinimumHeight},
         {248, 227, 1033, 797},
         false},
        {"both beyond",
         {{"Max", 0}, {"Left", 2000000000}, {"Top", 2000000000}, {"Width", 2000000000},
          {"Height", 10}},
         {0, 0, kMinimumWidth, kMinimumHeight},
         {248, 227, 1033, 797},
         false},
        {"a stored restore rectangle",
         {{"RLeft", 5}, {"RTop", 6}, {"RWidth", 800}, {"RHeight", 600}},
         {0, 0, 1280, 1024},
         {5, 6, 805, 606},
         true},
    };
    for (const StartCase& test : cases) {
        SCOPED_TRACE(test.name);
        const auto profile = ProfileWith(test.values);
        const StartGeometry geometry =
            ComputeStartGeometry(*profile, kDesktop, kMinimumWidth, kMinimumHeight);
        EXPECT_EQ(geometry.window, test.window);
        EXPECT_EQ(geometry.restore, test.restore);
        EXPECT_EQ(geometry.startMaximized, test.startMaximized);
    }
}

// Unlike StartCase this carries its own desktop, since the rule depends on the desktop's size and
// origin.
struct RestoreCase {
    const char* name;
    PixelRect desktop;
    std::map<std::string, int32_t> values;
    PixelRect restore;
};

// On 1280 × 1024 the size is 1024 × 819 (819.2 cut), and the top is (1024 - 819) / 2 = 102.5,
// rounded to 103. At a height of 600 both sides take the minimum, even when the desktop is 1600
// wide: (1600 - 785) / 2 gives 408. A desktop that starts at x = 64 shifts the result by 64, from
// 128 to 192.
TEST(WindowGeometryTest, FirstTickRestoreRectangle) {
    const RestoreCase cases[] = {
        {"8/10 of a large desktop, centred", {0, 0, 1280, 1024}, {}, {128, 103, 1152, 922}},
        {"an 800 × 600 desktop takes the minimum size", {0, 0, 800, 600}, {},
         {8, 15, 793, 585}},
        {"wider but not higher than 600", {0, 0, 1600, 600}, {}, {408, 15, 1193, 585}},
        {"a desktop beside a panel", {64, 0, 1344, 1024}, {}, {192, 103, 1216, 922}},
        {"a stored rectangle wins", {0, 0, 1280, 1024},
         {{"RLeft", 1}, {"RTop", 2}, {"RWidth", 900}, {"RHeight", 700}},
         {1, 2, 901, 702}},
    };
    for (const RestoreCase& test : cases) {
        SCOPED_TRACE(test.name);
        const auto profile = ProfileWith(test.values);
        EXPECT_EQ(ComputeFirstTickRestoreRect(*profile, test.desktop, kMinimumWidth,
                                              kMinimumHeight),
                  test.restore);
    }
}

// Right and bottom edges become sizes on the way to the profile: 1152 - 128 = 1024 and 921 - 102 =
// 819.
TEST(WindowGeometryTest, ClosingMaximisedStoresBothRectanglesAndMax) {
    MemoryProfile profile;
    StoreWindowGeometry(profile, {0, 0, 1280, 1024}, {128, 102, 1152, 921}, true);
    const std::map<std::string, int32_t> expected = {
        {"Left", 0},     {"Top", 0},     {"Width", 1280},   {"Height", 1024}, {"RLeft", 128},
        {"RTop", 102},   {"RWidth", 1024}, {"RHeight", 819}, {"Max", 1}};
    for (const auto& [key, value] : expected) {
        // The default of -1 tells a missing key from a stored 0, which Left, Top and Max can hold.
        EXPECT_EQ(profile.GetInt("GUI", key, -1), value) << key;
    }
    // Storing again over the same profile must overwrite the 1 in Max, not leave it from the last
    // maximised close.
    StoreWindowGeometry(profile, {0, 0, 1280, 1024}, {128, 102, 1152, 921}, false);
    EXPECT_EQ(profile.GetInt("GUI", "Max", -1), 0);
}

}  // namespace
}  // namespace tarveny
