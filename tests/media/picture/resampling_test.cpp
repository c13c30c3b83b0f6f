/*
 * Checks how pictures are brought to another size: smooth and nearest-pixel resampling, the size
 * calculation, resizing all frames of an animation, and fitting a picture or a window of it into a
 * box. Solid pictures serve where only the size matters, since interpolating one colour must give
 * that colour again; noise shows exactly which source pixel was read. The window tests compare a
 * single resize with cutting first and fitting afterwards, on a smooth picture where the two may
 * differ by a few levels. Refusals are checked together with the rule that the picture stays as it
 * was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "core/picture/picture.h"
#include "media/picture/canvas.h"
#include "media/picture/resampling.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::IsSolid;
using test::PixelAt;
using test::PixelBytes;

// The three channels differ, so swapped channels would show up even in a solid picture.
constexpr Rgb kResamplingColor{30, 140, 220};

TEST(ResampleTest, KeepsTheAspectRatioAndRefusesToEnlarge) {
    Picture picture;
    test::MakeSolid(picture, 400, 300, kResamplingColor);
    // The smaller of the two scales decides: 200 / 400 = 0.5 against 200 / 300 = 0.67, so the
    // height becomes 300 · 0.5 = 150.
    ASSERT_TRUE(Resample(picture, 200, 200, AspectRatio::Kept, Enlarging::Refused, Smoothing::Bicubic));
    EXPECT_EQ(picture.GetWidth(), 200);
    EXPECT_EQ(picture.GetHeight(), 150);
    EXPECT_EQ(PixelAt(picture, 100, 75), kResamplingColor);

    Picture small;
    test::MakeSolid(small, 400, 300, kResamplingColor);
    // The box calls for twice the size, so with enlarging refused the result is false and the
    // picture is left as it was.
    EXPECT_FALSE(Resample(small, 800, 600, AspectRatio::Kept, Enlarging::Refused, Smoothing::Bicubic));
    EXPECT_EQ(small.GetWidth(), 400);
}

TEST(ResampleTest, SamplesAtUncentredPositions) {
    test::NoisePicture noise(8, 6, 71);
    Picture& picture = noise.picture;
    const Picture& original = noise.original;
    // Halving each side puts output column x at source column 2x exactly, with no half-pixel
    // shift, so the bilinear filter has nothing to mix and returns that pixel. Sampling at pixel
    // centres would read column 0 at 0.5 and blend two neighbours.
    ASSERT_TRUE(Resample(picture, 4, 3, AspectRatio::Stretched, Enlarging::Refused, Smoothing::Bilinear));
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(PixelAt(picture, x, y), PixelAt(original, 2 * x, 2 * y));
        }
    }
}

TEST(ResampleTest, EnlargingKeepsAUniformInteriorAndReportsRows) {
    Picture picture;
    test::MakeSolid(picture, 10, 10, kResamplingColor);
    std::vector<double> fractions;
    // Stretched lets the sides scale differently, here 10 to 20 and 10 to 5. The callback is
    // called once for each of the five output rows.
    ASSERT_TRUE(Resample(picture, 20, 5, AspectRatio::Stretched, Enlarging::Allowed, Smoothing::Bicubic,
                         [&](double fraction, const std::string& text) {
                             EXPECT_EQ(text, "Opening photo");
                             fractions.push_back(fraction);
                             // Returning false does not stop the work: all five rows are still
                             // reported and the call still succeeds.
                             return false;
                         }));
    EXPECT_EQ(PixelAt(picture, 10, 2), kResamplingColor);
    // Row y of 5 reports y / 4, so the first is 0 and the last is exactly 1. These quarters are
    // exact in binary, which is why comparing doubles for equality works.
    EXPECT_EQ(fractions, (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
}

// The input of one size calculation and its result. The maximum sides limit the result beyond what
// the box does, and -1 stands for no maximum.
struct SizeCase {
    int32_t sourceWidth, sourceHeight, boxWidth, boxHeight;
    AspectRatio aspect;
    Enlarging enlarging;
    int32_t maxWidth, maxHeight;
    PictureSize expected;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.sourceWidth << "x" << c.sourceHeight << " into " << c.boxWidth << "x" << c.boxHeight
         << " max " << c.maxWidth << "x" << c.maxHeight;
}

class ComputeScaledSizeTest : public ::testing::TestWithParam<SizeCase> {};

// Works on numbers alone, without a picture, so that extreme proportions cost nothing to try.
TEST_P(ComputeScaledSizeTest, GivesTheSize) {
    const SizeCase& c = GetParam();
    EXPECT_EQ(ComputeScaledSize(c.sourceWidth, c.sourceHeight, c.boxWidth, c.boxHeight, c.aspect,
                                c.enlarging, c.maxWidth, c.maxHeight),
              c.expected);
}

constexpr auto kKept = AspectRatio::Kept;
constexpr auto kStretched = AspectRatio::Stretched;
constexpr auto kAllowed = Enlarging::Allowed;
constexpr auto kRefused = Enlarging::Refused;

// The cases fix how the rules combine. Kept with a maximum: 400 × 300 grows to 800 × 600 and is
// then brought down to 500 × 375. A maximum needs both sides, so 500 with -1 has no effect.
// Stretched takes the box as it is, ignoring both the maximum of 100 and the refusal to enlarge. A
// side never reaches 0: 1 · 10 / 1000 is raised to 1.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ComputeScaledSizeTest,
    ::testing::Values(SizeCase{400, 300, 200, 200, kKept, kAllowed, -1, -1, {200, 150}},
                      SizeCase{300, 400, 200, 200, kKept, kAllowed, -1, -1, {150, 200}},
                      SizeCase{400, 300, 200, 200, kStretched, kAllowed, 100, 100, {200, 200}},
                      SizeCase{400, 300, 800, 800, kKept, kAllowed, 500, 500, {500, 375}},
                      SizeCase{300, 400, 800, 800, kKept, kAllowed, 500, 500, {375, 500}},
                      SizeCase{400, 300, 800, 800, kKept, kAllowed, 500, -1, {800, 600}},
                      SizeCase{400, 300, 800, 800, kKept, kRefused, -1, -1, {400, 300}},
                      SizeCase{400, 300, 500, 200, kStretched, kRefused, -1, -1, {500, 200}},
                      SizeCase{1000, 1, 10, 10, kKept, kAllowed, -1, -1, {10, 1}}));

TEST(ResampleNearestTest, PicksTruncatedPositions) {
    test::NoisePicture noise(6, 4, 72);
    Picture& picture = noise.picture;
    const Picture& original = noise.original;
    // Both steps are exactly 2, so output pixel (x, y) must be the source pixel at (2x, 2y), with
    // no mixing.
    ASSERT_TRUE(ResampleNearest(picture, 3, 2, AspectRatio::Stretched, Enlarging::Refused));
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            EXPECT_EQ(PixelAt(picture, x, y), PixelAt(original, 2 * x, 2 * y));
        }
    }
}

TEST(ResampleNearestTest, EnlargingStaysInsideThePicture) {
    // Steps of 100 / 30000 added up in single precision drift past row 99 before the last
    // output row: the index is held at the last row.
    test::NoisePicture noise(1, 100, 73);
    Picture& picture = noise.picture;
    const Picture& original = noise.original;
    ASSERT_TRUE(ResampleNearest(picture, 1, 30000, AspectRatio::Stretched, Enlarging::Allowed));
    EXPECT_EQ(PixelAt(picture, 0, 0), PixelAt(original, 0, 0));
    // The exact place of the last output row is 29999 · 100 / 30000 = 99.997, which truncates to
    // 99. Reading row 100 would be past the end of the pixels.
    EXPECT_EQ(PixelAt(picture, 0, 29999), PixelAt(original, 0, 99));
}

TEST(ResampleNearestTest, EnlargesByRepeatingPixels) {
    test::NoisePicture noise(3, 3, 74);
    Picture& picture = noise.picture;
    const Picture& original = noise.original;
    // The places are cut down and not rounded: rounding 2.57 would give index 3, outside the three
    // source pixels.
    ASSERT_TRUE(ResampleNearest(picture, 7, 7, AspectRatio::Stretched, Enlarging::Allowed));
    EXPECT_EQ(PixelAt(picture, 0, 0), PixelAt(original, 0, 0));
    EXPECT_EQ(PixelAt(picture, 3, 3), PixelAt(original, 1, 1));  // 3 · 3/7 = 1.29
    EXPECT_EQ(PixelAt(picture, 6, 5), PixelAt(original, 2, 2));  // 2.57 and 2.14
}

TEST(ResampleNearestTest, AtTheSameWidthRowsAreCopiedWhole) {
    // Output row y reads source row trunc(y · 6 / height); at the same size nothing changes.
    for (const int32_t height : {3, 6, 13}) {
        test::NoisePicture noise(5, 6, 75);
        Picture& picture = noise.picture;
        const Picture& original = noise.original;
        ASSERT_TRUE(ResampleNearest(picture, 5, height, AspectRatio::Stretched, Enlarging::Allowed));
        ASSERT_EQ(picture.GetHeight(), height);
        for (int32_t y = 0; y < height; ++y) {
            // Integer division gives the exact row to compare with, free of the rounding of a
            // floating-point step. Shrinking to 3 rows reads rows 0, 2 and 4; with 13 rows, the
            // last one reads 72 / 13 = 5.
            const int32_t sourceRow = y * 6 / height;
            for (int32_t x = 0; x < 5; ++x) {
                EXPECT_EQ(PixelAt(picture, x, y), PixelAt(original, x, sourceRow)) << height << " " << x << "," << y;
            }
        }
    }
    test::NoisePicture same(7, 4, 76);
    ASSERT_TRUE(ResampleNearest(same.picture, 7, 4, AspectRatio::Stretched, Enlarging::Refused));
    EXPECT_TRUE(same.IsUnchanged());
}

TEST(ResampleNearestTest, HoldsTheSizeWithinTheMaximum) {
    Picture picture;
    test::MakeSolid(picture, 40, 30, kResamplingColor);
    // The last two arguments are the maximum sides. The box alone would give 80 × 60, which the
    // maximum of 20 brings down to 20 × 15.
    ASSERT_TRUE(ResampleNearest(picture, 80, 80, AspectRatio::Kept, Enlarging::Allowed, 20, 20));
    EXPECT_EQ(picture.GetWidth(), 20);
    EXPECT_EQ(picture.GetHeight(), 15);
    EXPECT_TRUE(IsSolid(picture, kResamplingColor));
}

TEST(ResampleAllFramesTest, ResizesEveryFrameAndKeepsTheCurrentOne) {
    Picture animation;
    test::MakeAnimation(animation, 4, 4, 3);
    // Stand-alone pictures with the same noise as the animation's frames, seeds 1 to 3. They keep
    // the old pixels available after the animation has been resized.
    Picture frames[3];
    for (int32_t i = 0; i < 3; ++i) {
        frames[i].SetPixels(test::NoisePixels(4, 4, static_cast<uint32_t>(i + 1)), 4, 4);
    }
    // Selecting the last frame makes a reset to frame 0 visible, both in the frame number and in
    // the pixels compared at the end.
    animation.SelectFrame(2);
    ASSERT_TRUE(ResampleAllFrames(animation, 2, 2, AspectRatio::Stretched, Enlarging::Refused));
    ASSERT_EQ(animation.GetWidth(), 2);
    ASSERT_EQ(animation.GetFrameCount(), 3);
    EXPECT_EQ(animation.GetCurrentFrame(), 2);
    EXPECT_EQ(animation.GetFrameInfo(1)->delay, 20);
    for (int32_t i = 0; i < 3; ++i) {
        const std::vector<uint8_t> frame = test::FrameBytes(animation, i);
        for (int32_t y = 0; y < 2; ++y) {
            for (int32_t x = 0; x < 2; ++x) {
                const Rgb expected = PixelAt(frames[i], 2 * x, 2 * y);
                // Offset into the packed bytes of one frame, now 2 pixels wide with 3 bytes each:
                // pixel (1, 1) starts at (1 · 2 + 1) · 3 = 9.
                const std::size_t at = (static_cast<std::size_t>(y) * 2 + x) * 3;
                EXPECT_EQ((Rgb{frame[at], frame[at + 1], frame[at + 2]}), expected);
            }
        }
    }
    // The current pixels and the stored frame are separate data, so both must have been resized
    // and must agree.
    EXPECT_EQ(PixelBytes(animation), test::FrameBytes(animation, 2));
}

TEST(ResampleAllFramesTest, ResizesAStillPicture) {
    Picture picture;
    test::MakeSolid(picture, 8, 8, kResamplingColor);
    // A picture without an animation goes through the same call. The scale is the smaller of 16 /
    // 8 = 2 and 12 / 8 = 1.5, which gives 12 × 12.
    ASSERT_TRUE(ResampleAllFrames(picture, 16, 12, AspectRatio::Kept, Enlarging::Allowed));
    EXPECT_EQ(picture.GetWidth(), 12);
    EXPECT_EQ(picture.GetHeight(), 12);
    EXPECT_EQ(PixelAt(picture, 5, 5), kResamplingColor);
}

// One picture size and box, with whether fitting succeeds and the size afterwards. For a refused
// case the expected size is the picture's own.
struct FitCase {
    int32_t width, height, boxWidth, boxHeight;
    Enlarging enlarging;
    bool fits;
    PictureSize expected;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " into " << c.boxWidth << "x" << c.boxHeight;
}

class FitIntoTest : public ::testing::TestWithParam<FitCase> {};

// The size and the colour are checked after a refusal as well, so a false result must come with an
// unchanged picture.
TEST_P(FitIntoTest, FitsTheBoxKeepingTheProportions) {
    const FitCase& c = GetParam();
    Picture picture;
    test::MakeSolid(picture, c.width, c.height, kResamplingColor);
    EXPECT_EQ(FitInto(picture, c.boxWidth, c.boxHeight, c.enlarging), c.fits);
    EXPECT_EQ((PictureSize{picture.GetWidth(), picture.GetHeight()}), c.expected);
    EXPECT_TRUE(IsSolid(picture, kResamplingColor));
}

// A picture smaller than the box fails when enlarging is refused and otherwise grows until one
// side touches: 100 × 50 becomes 300 × 150. A picture that already has the box's size succeeds. A
// very flat one keeps a height of at least 1, as 2 · 10 / 1000 would otherwise come to nothing.
INSTANTIATE_TEST_SUITE_P(Boxes, FitIntoTest,
                         ::testing::Values(FitCase{400, 300, 200, 200, kRefused, true, {200, 150}},
                                           FitCase{400, 300, 300, 300, kRefused, true, {300, 225}},
                                           FitCase{100, 50, 300, 300, kRefused, false, {100, 50}},
                                           FitCase{100, 50, 300, 300, kAllowed, true, {300, 150}},
                                           FitCase{200, 100, 100, 50, kRefused, true, {100, 50}},
                                           FitCase{50, 50, 50, 50, kRefused, true, {50, 50}},
                                           FitCase{1000, 2, 10, 10, kRefused, true, {10, 1}}));

TEST(FitIntoTest, MakesAnAnimationStillAndRefusesWhatItCannotResize) {
    Picture animation;
    test::MakeAnimation(animation, 8, 6, 3);
    // The 8 × 6 frames scale by 0.5 to 4 × 3, and a single frame is left afterwards.
    ASSERT_TRUE(FitInto(animation, 4, 4, Enlarging::Refused));
    EXPECT_EQ(animation.GetFrameCount(), 1);
    EXPECT_EQ(animation.GetWidth(), 4);
    EXPECT_EQ(animation.GetHeight(), 3);

    Picture packed;
    // Packed pixels are refused and stay packed; the call does not unpack them on its own.
    packed.SetPixels(test::NoisePixels(8, 6, 1), 8, 6, PixelPacking::Packed);
    EXPECT_FALSE(FitInto(packed, 4, 4, Enlarging::Refused));
    EXPECT_TRUE(packed.IsPacked());
    Picture empty;
    EXPECT_FALSE(FitInto(empty, 4, 4, Enlarging::Allowed));
    EXPECT_FALSE(FitInto(animation, -1, 4, Enlarging::Allowed));
}

// A picture of smooth gradients and waves, where sampling a window before resizing it
// differs from resizing straight from the picture by little more than a rounding.
void MakeSmoothPicture(Picture& picture, int32_t width, int32_t height) {
    std::vector<uint8_t> block;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // The ranges stay inside a byte so that no cast wraps and makes a hard step: red stays
            // below 220, green runs from 28 to 228 and blue stays below 230. A step would make the
            // two ways of resizing differ far more than a rounding.
            block.push_back(static_cast<uint8_t>(x * 200 / width + 20));
            block.push_back(static_cast<uint8_t>(128 + 100 * std::sin(x * 0.07 + y * 0.05)));
            block.push_back(static_cast<uint8_t>(y * 230 / height));
        }
    }
    picture.SetPixels(std::move(block), width, height);
}

// The window's corners are places in the picture and may lie between pixels or outside it; its
// width and height say how many samples to take across it. The box is what the result must fit
// into.
struct WindowFitCase {
    PictureWindow window;
    int32_t boxWidth, boxHeight;
};

void PrintTo(const WindowFitCase& c, std::ostream* out) {
    *out << "(" << c.window.x1 << ", " << c.window.y1 << ")-(" << c.window.x2 << ", "
         << c.window.y2 << ") as " << c.window.width << "x" << c.window.height << " into "
         << c.boxWidth << "x" << c.boxHeight;
}

class FitWindowIntoTest : public ::testing::TestWithParam<WindowFitCase> {};

// The target column or row where a picture edge (−0.5 or length − 0.5) falls.
double TargetPlaceOf(double edge, float from, float to, int32_t windowLength, int32_t targetLength) {
    // First finds which sample of the window the edge falls on, then scales that with pixel
    // centres at half a unit. For the shrunk window, from 30 to 110 with 81 samples onto 40
    // columns, the right edge 119.5 is sample 90.6 and lands at column 44.5, past the last column,
    // so that edge is not in view.
    const double sample = (edge - from) / ((static_cast<double>(to) - from) / windowLength);
    return (sample + 0.5) * targetLength / windowLength - 0.5;
}

// Beside cutting then fitting: the same size, the outside colour where the target is off
// the picture, the same pixels (within a few levels) on it. Within two pixels of the
// picture's edge the cut blends the outside colour in, where the one resize has a plain edge.
TEST_P(FitWindowIntoTest, MakesWhatCuttingThenFittingMakes) {
    const WindowFitCase& c = GetParam();
    constexpr Rgb kOutside{250, 0, 130};
    constexpr int32_t kWidth = 120;
    constexpr int32_t kHeight = 90;
    Picture twoSteps;
    MakeSmoothPicture(twoSteps, kWidth, kHeight);
    Picture oneStep;
    // The copy must be made before the cut, which overwrites the first picture.
    oneStep.CopyFrom(twoSteps, FrameCopy::CurrentOnly);
    ASSERT_TRUE(CropAndScaleFrom(twoSteps, twoSteps, c.window.x1, c.window.y1, c.window.x2,
                                 c.window.y2, ToColorRef(kOutside), c.window.width,
                                 c.window.height));
    ASSERT_TRUE(FitInto(twoSteps, c.boxWidth, c.boxHeight, Enlarging::Allowed));

    ASSERT_TRUE(
        FitWindowInto(oneStep, c.window, kOutside, c.boxWidth, c.boxHeight, Enlarging::Allowed));
    const int32_t width = oneStep.GetWidth();
    const int32_t height = oneStep.GetHeight();
    ASSERT_EQ(width, twoSteps.GetWidth());
    ASSERT_EQ(height, twoSteps.GetHeight());
    // Turns an edge of the picture into a place in the result, using the size really produced and
    // not the size of the box.
    const auto placeX = [&](double edge) {
        return TargetPlaceOf(edge, c.window.x1, c.window.x2, c.window.width, width);
    };
    const auto placeY = [&](double edge) {
        return TargetPlaceOf(edge, c.window.y1, c.window.y2, c.window.height, height);
    };
    // A pixel's centre has a whole number, so the picture reaches half a pixel further: from -0.5
    // to 119.5 across and to 89.5 down.
    const double left = placeX(-0.5), right = placeX(kWidth - 0.5);
    const double top = placeY(-0.5), bottom = placeY(kHeight - 0.5);
    // The greatest difference in any channel is gathered over the whole picture and judged once at
    // the end, so a failure reports one figure and not thousands of pixels.
    int most = 0;
    int onPicture = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const bool inside = x > left && x < right && y > top && y < bottom;
            const bool nearEdge = std::min({std::abs(x - left), std::abs(x - right),
                                            std::abs(y - top), std::abs(y - bottom)}) < 2;
            // Outside the picture the colour must match exactly, even close to the edge. Inside,
            // the two pixels nearest an edge are left out, and the rest is compared with the
            // two-step result.
            if (!inside) {
                ASSERT_EQ(PixelAt(oneStep, x, y), kOutside) << x << ", " << y;
            } else if (!nearEdge) {
                const Rgb made = PixelAt(oneStep, x, y);
                const Rgb expected = PixelAt(twoSteps, x, y);
                most = std::max({most, std::abs(made.red - expected.red),
                                 std::abs(made.green - expected.green),
                                 std::abs(made.blue - expected.blue)});
                ++onPicture;
            }
        }
    }
    // Guards the comparison itself: if nearly all pixels were skipped, the greatest difference
    // would stay 0 and the next check would prove nothing.
    EXPECT_GT(onPicture, width * height / 4);
    EXPECT_LE(most, 3);
}

// The whole picture as the zoom that covers a slot cuts it (one sample more than the
// picture each way, from a hair before the edge as the zoom's rounding may put it), the
// picture inside bars as a zoom out cuts it, an inner window enlarged, and one shrunk.
INSTANTIATE_TEST_SUITE_P(
    Windows, FitWindowIntoTest,
    ::testing::Values(WindowFitCase{{-1e-5f, -1e-5f, 120, 90, 121, 91}, 128, 96},
                      WindowFitCase{{-20, -15, 140, 105, 161, 121}, 160, 120},
                      WindowFitCase{{10.5f, 7.25f, 90.5f, 67.25f, 81, 61}, 160, 160},
                      WindowFitCase{{30, 20, 110, 80, 81, 61}, 40, 40}));

TEST(FitWindowIntoTest, AWindowOffThePictureIsTheOutsideColour) {
    constexpr Rgb kOutside{10, 20, 30};
    test::NoisePicture noise(41, 31, 5);
    // The window begins at column 50 and row 40, beyond the 41 × 31 picture, so not one sample
    // comes from the noise. Its 41 × 31 samples in a box of 20 give a width of 20.
    ASSERT_TRUE(FitWindowInto(noise.picture, {50, 40, 90, 70, 41, 31}, kOutside, 20, 20,
                              Enlarging::Refused));
    EXPECT_EQ(noise.picture.GetWidth(), 20);
    EXPECT_TRUE(IsSolid(noise.picture, kOutside));
}

TEST(FitWindowIntoTest, LeavesWhatItCannotMakeTheSameWayToTheCaller) {
    // The corners are the centres of the first and last pixels, so this window covers the picture
    // with one sample for each pixel. Cases that use it are refused for the reason they name and
    // not because of the window.
    const PictureWindow inside{0, 0, 40, 30, 41, 31};
    struct Refusal {
        const char* what;
        PictureWindow window;
        int32_t samplingMode;
        Enlarging enlarging;
    };
    // Each case breaks one condition and leaves the others in order; that is why those after the
    // first ask for bilinear sampling.
    for (const Refusal& refusal :
         {Refusal{"nearest sampling", inside, Picture::kNearestSampling, Enlarging::Allowed},
          Refusal{"enlarging refused", inside, Picture::kBilinearSampling, Enlarging::Refused},
          Refusal{"corners reversed", {40, 0, 0, 30, 41, 31}, Picture::kBilinearSampling, Enlarging::Allowed},
          Refusal{"an empty window", {0, 0, 40, 30, 0, 31}, Picture::kBilinearSampling, Enlarging::Allowed}}) {
        // Adds the name of the case to any failure below, which would otherwise not tell which
        // pass of the loop it came from.
        SCOPED_TRACE(refusal.what);
        test::NoisePicture noise(41, 31, 5);
        noise.picture.SetSamplingMode(refusal.samplingMode);
        // The box of 80 is larger than the window's 41 × 31 samples, so fitting would have to
        // enlarge; that is what makes the refused-enlarging case fail.
        EXPECT_FALSE(FitWindowInto(noise.picture, refusal.window, {0, 0, 0}, 80, 80, refusal.enlarging));
        EXPECT_EQ(noise.picture.GetWidth(), 41);
        EXPECT_TRUE(noise.IsUnchanged());
    }
}

}  // namespace
}  // namespace tarveny
