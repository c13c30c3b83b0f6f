/*
 * Runs each operation of a table over the same noise picture on one, two and five threads and
 * compares the complete state that is left behind. The table is built once, each entry becomes one
 * parameterised test, and the run on one thread serves as the reference for the other two. Every
 * comparison is made twice: for a run to the end and for a run that a progress hook stops partway.
 * The thread count and the pixel minimum are static settings of ParallelRows, shared by the whole
 * process, so the fixture sets them around each test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/parallel/parallel_rows.h"
#include "core/picture/picture.h"
#include "media/effects/catalogue_effects.h"
#include "media/picture/border_blends.h"
#include "media/picture/border_scatters.h"
#include "media/picture/cell_effects.h"
#include "media/picture/color_effects.h"
#include "media/picture/color_operations.h"
#include "media/picture/distortions.h"
#include "media/picture/filters.h"
#include "media/picture/lens_effects.h"
#include "media/picture/noise_effects.h"
#include "media/picture/patterns.h"
#include "media/picture/transforms.h"
#include "media/picture/warps.h"
#include "tests/media/picture/picture_fixtures.h"

// Operations that run their rows in bands give the same bytes on any number of threads,
// and a hook that stops them at a row stops them there on any number.

namespace tarveny {
namespace {

// One row of the table. The name goes into the failure message and the test's name; the function
// changes the picture in place and returns whether it succeeded.
struct BandsOperation {
    std::string name;
    std::function<bool(Picture&)> run;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// BandsOperation. It prints the name instead of the raw bytes of the struct.
void PrintTo(const BandsOperation& operation, std::ostream* out) {
    *out << operation.name;
}

// The arguments are fixed, so that runs on different thread counts differ in nothing but the
// threads. Some operations appear twice with other arguments, such as Bands from the top and from
// the right, and AddNoise with 3 and with 0 as its second amount.
std::vector<BandsOperation> Operations() {
    std::vector<BandsOperation> operations = {
        {"AddColor", [](Picture& p) { return AddColor(p, 20, -30, 40); }},
        {"Ghost", [](Picture& p) { return Ghost(p, 0.7f); }},
        {"OldFilm", [](Picture& p) { return OldFilm(p, {145, 72, 0}, 40); }},
        {"Tint", [](Picture& p) { return Tint(p, {10, 200, 30}, 40, {0, 0, 0}); }},
        {"Posterize", [](Picture& p) { return Posterize(p, 30); }},
        {"NormalizeLightness", [](Picture& p) { return NormalizeLightness(p); }},
        {"PowerCurve", [](Picture& p) { return PowerCurve(p, 50); }},
        {"Wave", [](Picture& p) { return Wave(p, 30, 30, 9, 6, 1, 0, 0); }},
        {"Mosaic", [](Picture& p) { return Mosaic(p, 7, 5); }},
        {"Crystalize", [](Picture& p) { return Crystalize(p, 300); }},
        {"FishEye", [](Picture& p) { return FishEye(p, 150, 100, 90, 30, FishEyeMode::Magnifying); }},
        {"AddNoise", [](Picture& p) { return AddNoise(p, 4, 3, 17); }},
        {"AddNoiseX", [](Picture& p) { return AddNoise(p, 4, 0, 17); }},
        {"TransformBlur", [](Picture& p) { return TransformBlur(p, 150, 100, 4, 2, 5, 5, 1.1f, 1.1f, 4, {}); }},
        {"AffineTransform", [](Picture& p) { return AffineTransform(p, 150, 100, 3, 2, 20, 35, 1.2f, 0.8f, {1, 2, 3}, 0.3f, 0); }},
        {"TrapezoidHorizontal", [](Picture& p) { return TrapezoidHorizontal(p, 301, 120, 150, 170); }},
        {"TrapezoidVertical", [](Picture& p) { return TrapezoidVertical(p, 203, 80, 101, 90); }},
        {"Skew", [](Picture& p) { return Skew(p, 37, -21); }},
        {"MaskGrid", [](Picture& p) { return MaskGrid(p, 3, 4, {9, 9, 9}); }},
        {"Bands", [](Picture& p) { return Bands(p, 5, 3, 1, 2, BandDirection::FromTop, {9, 9, 9}); }},
        {"BandsColumns", [](Picture& p) { return Bands(p, 5, 3, 1, 2, BandDirection::FromRight, {9, 9, 9}); }},
        {"Vignette", [](Picture& p) { return Vignette(p, 50, 140, {0, 0, 0}, 0.2f); }},
        {"FadeBorder", [](Picture& p) { return FadeBorder(p, {30, 20, 25, 40}, {255, 0, 0}); }},
        {"BevelBorder", [](Picture& p) { return BevelBorder(p, {30, 20, 25, 40}, 0.3f); }},
        {"BlurBorder", [](Picture& p) { return BlurBorder(p, {30, 20, 25, 40}, 3); }},
        {"ColorEdges", [](Picture& p) { return ColorEdges(p, 20, {0, 0, 255}); }},
        {"Blur", [](Picture& p) { return Blur(p, 2); }},
        {"MedianFilter", [](Picture& p) { return MedianFilter(p, 2); }},
        {"StoneEngrave", [](Picture& p) { return StoneEngrave(p); }},
        {"Negative", [](Picture& p) { return Negative(p); }},
        {"MakeGrayscale", [](Picture& p) { return MakeGrayscale(p); }},
        {"Twist", [](Picture& p) { return Twist(p, 150, 100, 40); }},
        {"Ripple", [](Picture& p) { return Ripple(p, 150, 100, 4, 120); }},
        {"Cylinder", [](Picture& p) { return Cylinder(p, 150, 100, {255, 255, 255}); }},
        {"DipInWater", [](Picture& p) { return DipInWater(p, 80, 35); }},
    };
    for (int32_t id = 2; id <= 24; ++id) {
        // The id is captured by value because the lambda outlives the loop. The effect is asked
        // for again inside each run, so the table holds no effect object between runs.
        operations.push_back({CreatePhotoEffect(id)->GetName(), [id](Picture& p) {
                                  return CreatePhotoEffect(id)->Apply(p, 0, {});
                              }});
    }
    return operations;
}

class ParallelBandsTest : public ::testing::TestWithParam<BandsOperation> {
  protected:
    void SetUp() override { ParallelRows::SetMinimumPixels(0); }
    // Without this the settings made here would carry over into whatever test runs next in the
    // same process.
    void TearDown() override {
        ParallelRows::SetThreadCount(0);
        ParallelRows::SetMinimumPixels(-1);
    }

    // The picture's state after the operation on the given number of threads, stopped at
    // the row when it is not negative.
    test::PictureState RunOn(int32_t threads, int32_t stopRow) {
        // The thread count has to be set before the operation starts; the picture is then drawn
        // afresh from one seed, so every run begins with the same bytes. The 203 rows divide
        // evenly neither by 2 nor by 5, which makes bands of unequal height unavoidable.
        ParallelRows::SetThreadCount(threads);
        Picture picture;
        test::MakeNoise(picture, 301, 203, 77);
        if (stopRow < 0) {
            EXPECT_TRUE(GetParam().run(picture)) << threads;
        } else {
            // The first 100 progress calls answer true and the 101st answers false. The result of
            // the operation is not checked here, since the state it leaves is what gets compared.
            // The hook ends with this block, before that state is read.
            const test::StopAfterRows stop(stopRow);
            GetParam().run(picture);
        }
        return test::PictureState::Of(picture);
    }
};

TEST_P(ParallelBandsTest, SameBytesOnOneTwoAndFiveThreads) {
    // A stop row of -1 means a run to the end, which must also succeed; 100 lies about halfway
    // down the 203 rows.
    for (const int32_t stopRow : {-1, 100}) {
        const test::PictureState alone = RunOn(1, stopRow);
        EXPECT_EQ(RunOn(2, stopRow), alone) << stopRow;
        EXPECT_EQ(RunOn(5, stopRow), alone) << stopRow;
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, ParallelBandsTest, ::testing::ValuesIn(Operations()),
                         [](const ::testing::TestParamInfo<BandsOperation>& info) {
                             std::string name;
                             for (const char c : info.param.name) {
                                 // Test names may hold only letters, digits and underscores, so
                                 // other characters of an effect's name are dropped. The cast is
                                 // needed because std::isalnum is undefined for negative char
                                 // values.
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 }
                             }
                             // The index keeps names unique even if two entries become equal after
                             // the filtering: the first entry gives "AddColor0".
                             return name + std::to_string(info.index);
                         });

}  // namespace
}  // namespace tarveny
