/*
 * Checks the photo effects against a table of their ids, names and sliders, then applies them to
 * small noise pictures. Create makes an effect by id, SetParamValue moves its sliders, and Apply
 * changes the picture in place, reporting through an optional callback. NoisePicture can tell
 * whether its pixels are still the original ones, which is how settings without effect are proved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "core/picture/picture.h"
#include "media/effects/catalogue_effects.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

// One slider: it runs from 0 to the maximum, and value is where a new effect starts.
struct Parameter {
    std::string name;
    int32_t maximum;
    int32_t value;
};

// The parameters are stored from index 0, while an effect numbers its own from 1 to 3.
struct Entry {
    int32_t id;
    std::string name;
    std::vector<Parameter> parameters;
};

// The ids run from 2 to 24 without a gap, so 1 and 25 are the nearest ids that must give no
// effect.
const Entry kCatalogue[] = {
    {2, "Mozaik", {{"Block size", 25, 3}}},
    {3, "Blur", {{"Blur amount", 5, 2}}},
    {4, "Sharpen", {{"Sharpen amount", 3, 0}}},
    {5, "Old Film", {{"Effect amount", 50, 20}}},
    {6, "Black and White", {}},
    {7, "Noise", {{"Noise amount", 50, 5}}},
    {8, "Posterize", {}},
    {9, "Stone Engraved", {}},
    {10, "Crystalize", {{"Total crystal", 500, 100}}},
    {11, "Cylinder", {}},
    {12, "Dip In Water", {{"Water height", 500, 100}}},
    {13, "Dithered", {}},
    {14, "Fish Eye", {{"Radius", 500, 100}, {"Magnification level", 200, 110}}},
    {15, "Frosted Glass", {}},
    {16, "Ghost", {{"Effect amount", 100, 100}}},
    {17, "Negative", {}},
    {18, "Oil Painting", {{"Amount", 2, 1}}},
    {19, "Rain Drops", {{"Rain amount", 500, 50}, {"Drop size", 500, 10}}},
    {20, "Ripple", {{"Ripple amount", 10, 5}, {"Ripple radius", 100, 100}}},
    {21, "Silhouette", {}},
    {22, "Twister", {{"Twist amount", 200, 120}}},
    {23, "Wavy", {{"Horizontal amount", 30, 3}, {"Vertical amount", 30, 3}}},
    {24, "Add Color", {{"Red amount", 500, 250}, {"Green amount", 500, 250}, {"Blue amount", 500, 250}}},
};

std::unique_ptr<AdjustablePhotoEffect> Create(int32_t id) {
    // A null result stays null through dynamic_cast, so an id without an effect reaches the caller
    // as a null pointer.
    return std::unique_ptr<AdjustablePhotoEffect>(dynamic_cast<AdjustablePhotoEffect*>(CreatePhotoEffect(id).release()));
}

TEST(CatalogueEffectsTest, EveryEffectHasTheTablesIdNameAndParameters) {
    for (const Entry& entry : kCatalogue) {
        const auto effect = Create(entry.id);
        ASSERT_NE(effect, nullptr) << entry.id;
        EXPECT_EQ(effect->GetId(), entry.id);
        EXPECT_EQ(effect->GetName(), entry.name);
        for (int32_t k = 1; k <= 3; ++k) {
            const auto index = static_cast<std::size_t>(k - 1);
            // An entry with one parameter has slider 1 enabled and sliders 2 and 3 disabled.
            const bool enabled = index < entry.parameters.size();
            EXPECT_EQ(effect->IsParamEnabled(k), enabled) << entry.name << " " << k;
            if (enabled) {
                EXPECT_EQ(effect->GetParamName(k), entry.parameters[index].name);
                EXPECT_EQ(effect->GetParamMax(k), entry.parameters[index].maximum);
                EXPECT_EQ(effect->GetParamValue(k), entry.parameters[index].value);
            }
        }
    }
    EXPECT_EQ(CreatePhotoEffect(1), nullptr);
    EXPECT_EQ(CreatePhotoEffect(25), nullptr);
    // Cylinder has no enabled slider and yet names one, so a name does not tell whether a slider
    // is in use; IsParamEnabled does.
    EXPECT_EQ(Create(11)->GetParamName(1), "Crystal size");
}

TEST(CatalogueEffectsTest, SetParamValueHoldsToItsRange) {
    const auto fishEye = Create(14);
    // The setter returns the value it kept, so a caller can see that -5 became 0 or that 999
    // became 200.
    EXPECT_EQ(fishEye->SetParamValue(1, -5), 0);
    EXPECT_EQ(fishEye->GetParamValue(1), 0);
    EXPECT_EQ(fishEye->SetParamValue(2, 999), 200);
    EXPECT_EQ(fishEye->GetParamValue(2), 200);
    EXPECT_EQ(fishEye->SetParamValue(1, 321), 321);
    // There is no fourth slider: the call gives 0 and the numbering does not start at 0 either.
    EXPECT_EQ(fishEye->SetParamValue(4, 3), 0);
    EXPECT_FALSE(fishEye->IsParamEnabled(0));
}

TEST(CatalogueEffectsTest, AddColorAtItsDefaultsAndTwisterAtAHundredKeepThePicture) {
    const auto addColor = Create(24);
    const auto twister = Create(22);
    // Twister starts at 120, which does twist; 100 is the middle of its 0 to 200 range. Add Color
    // already starts at its middle, 250 of 500.
    twister->SetParamValue(1, 100);
    for (AdjustablePhotoEffect* effect : {addColor.get(), twister.get()}) {
        test::NoisePicture noise(30, 20, 7);
        ASSERT_TRUE(effect->Apply(noise.picture, 0, {}));
        EXPECT_TRUE(noise.IsUnchanged()) << effect->GetName();
    }
}

// Every effect at every slider's ends, on the preview's size and on pictures too small for
// a crystal or a wave period: true, and "no effect" values leave the picture.
TEST(CatalogueEffectsTest, SlidersAtTheirEndsWorkOnSmallPictures) {
    // The sides give 22500, 81 and 64 pixels.
    for (const int32_t side : {150, 9, 8}) {
        for (const Entry& entry : kCatalogue) {
            for (const bool atMaximum : {false, true}) {
                const auto effect = Create(entry.id);
                for (int32_t k = 1; k <= 3; ++k) {
                    // 1000 lies above the largest maximum in the table, 500, so each slider is
                    // held to its own end. Sliders an effect does not have are set too and must do
                    // no harm.
                    effect->SetParamValue(k, atMaximum ? 1000 : 0);
                }
                test::NoisePicture noise(side, side, 11);
                EXPECT_TRUE(effect->Apply(noise.picture, 0, {})) << entry.name << " " << side << " " << atMaximum;
                EXPECT_EQ(noise.picture.GetWidth(), side);
            }
        }
    }
}

TEST(CatalogueEffectsTest, NoEffectValuesLeaveThePicture) {
    struct Case {
        int32_t id;
        std::vector<int32_t> values;
        int32_t side;
    };
    const Case cases[] = {
        {14, {100, 100}, 150},  // magnification 100: strength 0
        {14, {0, 150}, 8},      // radius 8·1 / 250: 0
        {20, {0, 100}, 150},    // ripple amount 0
        {10, {0}, 9},           // 81 pixels: no crystal
    };
    for (const Case& c : cases) {
        const auto effect = Create(c.id);
        for (std::size_t k = 0; k < c.values.size(); ++k) {
            // values[0] goes to slider 1; a slider left out keeps its starting value.
            effect->SetParamValue(static_cast<int32_t>(k + 1), c.values[k]);
        }
        test::NoisePicture noise(c.side, c.side, 12);
        EXPECT_TRUE(effect->Apply(noise.picture, 0, {})) << effect->GetName();
        EXPECT_TRUE(noise.IsUnchanged()) << effect->GetName();
    }
}

TEST(CatalogueEffectsTest, AnnouncesApplyingOnceExceptWhereTheOperationReports) {
    for (const Entry& entry : kCatalogue) {
        const auto effect = Create(entry.id);
        // 40 wide and 30 high, so a count of 30 calls can only mean rows, not columns.
        test::NoisePicture noise(40, 30, 13);
        std::vector<std::pair<double, std::string>> calls;
        ASSERT_TRUE(effect->Apply(noise.picture, 0, [&](double fraction, const std::string& text) {
            calls.emplace_back(fraction, text);
            // Returning true lets the effect go on.
            return true;
        }));
        // Blur, Crystalize and Frosted Glass (noise, then blur) report each row instead.
        const bool passesItOn = entry.id == 3 || entry.id == 10 || entry.id == 15;
        if (passesItOn) {
            // Frosted Glass runs two passes over 30 rows, hence 60.
            EXPECT_EQ(calls.size(), entry.id == 15 ? 60u : 30u) << entry.name;
        } else {
            ASSERT_EQ(calls.size(), 1u) << entry.name;
            // The parentheses around the pair keep the comma between its template arguments from
            // splitting the macro's arguments.
            EXPECT_EQ(calls[0], (std::pair<double, std::string>{0.5, "Applying effect..."})) << entry.name;
        }
    }
}

}  // namespace
}  // namespace tarveny
