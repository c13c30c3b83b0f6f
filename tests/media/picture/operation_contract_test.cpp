/*
 * Runs tables of picture operations through shared parameterised tests, one table for each rule.
 * Each entry binds an operation to fixed arguments, and a test compares PictureState snapshots or
 * pixel bytes taken before and after the run. StopAfterRows is the progress hook: the operations
 * report to it without getting it as an argument, so it only has to be alive during the run. A new
 * operation is covered by adding it to the table whose rule it keeps.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "core/picture/picture.h"
#include "media/picture/canvas.h"
#include "media/picture/color_operations.h"
#include "media/picture/distortions.h"
#include "media/picture/filters.h"
#include "media/picture/geometry.h"
#include "media/picture/resampling.h"
#include "tests/media/picture/picture_fixtures.h"

// The contract every pixel operation keeps: a progress hook that stops it, a refused
// argument or an animation it cannot resize leaves the picture exactly as it was (in-place
// operations keep the rows they changed before the stop).

namespace tarveny {
namespace {

using test::PictureState;
using test::StopAfterRows;

// Nine weights fit a 3 × 3 kernel; the refused table also passes them as 3 × 4, which would need
// twelve.
constexpr std::array<float, 9> kBoxKernel{1, 1, 1, 1, 1, 1, 1, 1, 1};

// The lambda in run fixes the arguments, so operations with different signatures can share one
// test. They are chosen for the picture size of the test that uses the table.
struct ContractOperation {
    const char* name;
    std::function<bool(Picture&)> run;
};

// Without this overload GoogleTest would print the raw bytes of the parameter instead of the
// operation's name.
void PrintTo(const ContractOperation& operation, std::ostream* out) {
    *out << operation.name;
}

// Operations that build new pixels, on a 6 × 5 picture: each reports a row at least twice.
const ContractOperation kBuildingOperations[] = {
    {"Convolve", [](Picture& p) { return Convolve(p, kBoxKernel, 3, 3, 0); }},
    {"MedianFilter", [](Picture& p) { return MedianFilter(p, 2); }},
    {"Blur", [](Picture& p) { return Blur(p, 1); }},
    {"Sharpen", [](Picture& p) { return Sharpen(p, 2); }},
    {"Silhouette", [](Picture& p) { return Silhouette(p); }},
    {"EnhanceEdges", [](Picture& p) { return EnhanceEdges(p, 50); }},
    {"OilPaint", [](Picture& p) { return OilPaint(p, 1, 1); }},
    {"StoneEngrave", [](Picture& p) { return StoneEngrave(p); }},
    {"Twist", [](Picture& p) { return Twist(p, 3, 2, 40); }},
    {"Ripple", [](Picture& p) { return Ripple(p, 3, 2, 2, 10); }},
    {"Cylinder", [](Picture& p) { return Cylinder(p, 3, 2, {1, 2, 3}); }},
    {"DipInWater", [](Picture& p) { return DipInWater(p, 5, 30); }},
    {"Shift", [](Picture& p) { return Shift(p, 1, 1, {1, 2, 3}); }},
    {"RotateRight", [](Picture& p) { return RotateRight(p); }},
    {"Rotate180", [](Picture& p) { return Rotate180(p); }},
    {"RotateLeft", [](Picture& p) { return RotateLeft(p); }},
    {"MirrorVertical", [](Picture& p) { return MirrorVertical(p); }},
    {"MirrorHorizontal", [](Picture& p) { return MirrorHorizontal(p); }},
    {"RotateByAngle", [](Picture& p) { return RotateByAngle(p, 30, 0, RotatedSize::Grown); }},
    {"RotateByAngleKept", [](Picture& p) { return RotateByAngle(p, 90, 0, RotatedSize::Kept); }},
    {"Resample", [](Picture& p) {
         // 3 × 3 is smaller than 6 × 5 on both sides, so refusing to enlarge does not get in the
         // way.
         return Resample(p, 3, 3, AspectRatio::Stretched, Enlarging::Refused, Smoothing::Bicubic);
     }},
    {"ResizeCanvas", [](Picture& p) { return ResizeCanvas(p, 8, 8, -1, -1, {9, 9, 9}); }},
    {"CenterOnCanvas", [](Picture& p) { return CenterOnCanvas(p, 4, 4, {9, 9, 9}); }},
    {"AddMargins", [](Picture& p) { return AddMargins(p, 1, 2, 3, 4, {9, 9, 9}); }},
};

class BuildingOperationTest : public ::testing::TestWithParam<ContractOperation> {
  protected:
    // Each test gets its own picture, since GoogleTest builds a new fixture object for each test
    // and parameter.
    BuildingOperationTest() { test::MakeNoise(picture_, 6, 5, 11); }

    Picture picture_;
};

TEST_P(BuildingOperationTest, HookStoppingAtRowOneLeavesThePictureUnchanged) {
    const PictureState before = PictureState::Of(picture_);
    StopAfterRows stop(1);
    EXPECT_FALSE(GetParam().run(picture_));
    // The report for row 0 is let through and the one for row 1 stops, which makes two calls. A
    // third would mean that the operation went on after the stop.
    EXPECT_EQ(stop.Calls(), 2);
    EXPECT_EQ(PictureState::Of(picture_), before);
}

TEST_P(BuildingOperationTest, RunsToTheEndWithoutAHook) {
    const PictureState before = PictureState::Of(picture_);
    EXPECT_TRUE(GetParam().run(picture_));
    // This keeps the table honest: an operation whose arguments change nothing would pass the stop
    // test without proving anything. New entries need arguments that visibly change the noise.
    EXPECT_NE(PictureState::Of(picture_), before);
}

TEST_P(BuildingOperationTest, RefusesAPictureWithoutPixels) {
    Picture empty;
    // No hook is set here, so false must come from the missing pixels.
    EXPECT_FALSE(GetParam().run(empty));
    EXPECT_FALSE(empty.HasPixels());
}

INSTANTIATE_TEST_SUITE_P(Operations, BuildingOperationTest,
                         ::testing::ValuesIn(kBuildingOperations));

TEST(OperationContractTest, QuarterTurnKeepingTheSizeIsUndoneWhenTheCanvasStepStops) {
    Picture picture;
    test::MakeNoise(picture, 6, 5, 3);
    const PictureState before = PictureState::Of(picture);
    // The sixth report is the first one of the canvas step. By then the turn to 5 × 6 is complete,
    // so RotateByAngle must bring back the old pixels and size itself; the canvas step alone could
    // only leave the turned picture.
    StopAfterRows stop(5);  // the five rows of the turn, then the canvas stops
    EXPECT_FALSE(RotateByAngle(picture, 90, 0, RotatedSize::Kept));
    EXPECT_EQ(PictureState::Of(picture), before);
}

// In-place operations keep the rows changed before the stop.
const ContractOperation kInPlaceOperations[] = {
    {"Negative", [](Picture& p) { return Negative(p); }},
    {"SwapRedAndBlue", [](Picture& p) { return SwapRedAndBlue(p); }},
    {"MakeGrayscale", [](Picture& p) { return MakeGrayscale(p); }},
    {"Dither", [](Picture& p) { return Dither(p); }},
    {"AdjustBrightness", [](Picture& p) { return AdjustBrightness(p, 40); }},
    {"AdjustContrast", [](Picture& p) { return AdjustContrast(p, 90); }},
};

// No picture is held here because the test needs two equal ones, one run to the end and one
// stopped.
class InPlaceOperationTest : public ::testing::TestWithParam<ContractOperation> {};

TEST_P(InPlaceOperationTest, HookStoppingAtRowOneKeepsOnlyTheFirstRowChanged) {
    Picture whole;
    test::MakeNoise(whole, 6, 5, 12);
    const std::vector<uint8_t> original = test::PixelBytes(whole);
    // The full run supplies the expected bytes of the first row, so the test needs no knowledge of
    // what the operation computes.
    ASSERT_TRUE(GetParam().run(whole));
    const std::vector<uint8_t> changed = test::PixelBytes(whole);

    Picture stopped;
    test::MakeNoise(stopped, 6, 5, 12);
    StopAfterRows stop(1);
    EXPECT_FALSE(GetParam().run(stopped));
    // One row is 6 pixels × 3 bytes = 18 bytes. Row 0 is changed after its report; row 1 is
    // reported before it is touched, so the stop leaves it and the rows below as they were.
    std::vector<uint8_t> expected(changed.begin(), changed.begin() + 18);
    expected.insert(expected.end(), original.begin() + 18, original.end());
    EXPECT_EQ(test::PixelBytes(stopped), expected);
}

INSTANTIATE_TEST_SUITE_P(Operations, InPlaceOperationTest, ::testing::ValuesIn(kInPlaceOperations));

// Refused arguments: false, and every byte as it was.
const ContractOperation kRefusedArguments[] = {
    {"Convolve width 0", [](Picture& p) { return Convolve(p, kBoxKernel, 0, 3, 0); }},
    {"Convolve short kernel", [](Picture& p) { return Convolve(p, kBoxKernel, 3, 4, 0); }},
    {"MedianFilter radius 0", [](Picture& p) { return MedianFilter(p, 0); }},
    {"Blur radius -1", [](Picture& p) { return Blur(p, -1); }},
    {"Blur radius 1001", [](Picture& p) { return Blur(p, 1001); }},
    {"Sharpen -1 passes", [](Picture& p) { return Sharpen(p, -1); }},
    {"OilPaint -1 passes", [](Picture& p) { return OilPaint(p, -1, 1); }},
    {"Ripple amount 0", [](Picture& p) { return Ripple(p, 3, 2, 0, 10); }},
    {"DipInWater height -1", [](Picture& p) { return DipInWater(p, -1, 0); }},
    {"DipInWater height H + 1", [](Picture& p) { return DipInWater(p, 6, 0); }},
    {"RotateByAngle NaN",
     [](Picture& p) { return RotateByAngle(p, std::nanf(""), 0, RotatedSize::Grown); }},
    {"Resample to 0", [](Picture& p) {
         // Enlarging is allowed here, so the width of 0 is the only reason to refuse.
         return Resample(p, 0, 3, AspectRatio::Stretched, Enlarging::Allowed, Smoothing::Bilinear);
     }},
    {"Resample enlarging", [](Picture& p) {
         // 12 × 10 is exactly twice 6 × 5, so keeping the aspect ratio cannot shrink the result
         // back to an allowed size.
         return Resample(p, 12, 10, AspectRatio::Kept, Enlarging::Refused, Smoothing::Bicubic);
     }},
    {"ResampleNearest enlarging", [](Picture& p) {
         // Growing one side by a single pixel is already enlarging, even though the height stays
         // at 5.
         return ResampleNearest(p, 7, 5, AspectRatio::Stretched, Enlarging::Refused);
     }},
    {"ResampleAllFrames enlarging", [](Picture& p) {
         return ResampleAllFrames(p, 7, 5, AspectRatio::Stretched, Enlarging::Refused);
     }},
    {"FitInto box 0", [](Picture& p) { return FitInto(p, 0, 10, Enlarging::Allowed); }},
    {"FitInto enlarging", [](Picture& p) { return FitInto(p, 60, 50, Enlarging::Refused); }},
    {"ResizeCanvas width 0", [](Picture& p) { return ResizeCanvas(p, 0, 5, 0, 0, {}); }},
    {"ResizeCanvas too big", [](Picture& p) { return ResizeCanvas(p, 1 << 30, 1 << 30, 0, 0, {}); }},
    {"AdjustBrightness 101", [](Picture& p) { return AdjustBrightness(p, 101); }},
    {"AdjustContrast -256", [](Picture& p) { return AdjustContrast(p, -256); }},
    {"CropFrom one column", [](Picture& p) { return CropFrom(p, p, 2, 0, 2, 4); }},
    {"CropAndScaleFrom width 0",
     [](Picture& p) { return CropAndScaleFrom(p, p, 0, 0, 5, 4, 0, 0, 3); }},
};

// The limits in the table belong to the 6 × 5 picture made below: a height of 6 for DipInWater is
// one row too many, and 60 × 50 for FitInto is an enlargement. Changing that size means checking
// the table again.
class RefusedArgumentTest : public ::testing::TestWithParam<ContractOperation> {};

TEST_P(RefusedArgumentTest, LeavesEveryByte) {
    Picture picture;
    test::MakeNoise(picture, 6, 5, 13);
    const PictureState before = PictureState::Of(picture);
    // This hook would stop at the very first report, which also makes an operation return false.
    // The count of 0 calls at the end tells the two apart: the argument must be refused before any
    // row is begun.
    StopAfterRows neverCalled(0);
    EXPECT_FALSE(GetParam().run(picture));
    EXPECT_EQ(PictureState::Of(picture), before);
    EXPECT_EQ(neverCalled.Calls(), 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, RefusedArgumentTest, ::testing::ValuesIn(kRefusedArguments));

// An animation keeps one size for all its frames: operations that would give only the
// current frame another size are refused.
const ContractOperation kSizeChanges[] = {
    {"RotateRight", [](Picture& p) { return RotateRight(p); }},
    {"RotateLeft", [](Picture& p) { return RotateLeft(p); }},
    {"RotateByAngle", [](Picture& p) { return RotateByAngle(p, 30, 0, RotatedSize::Grown); }},
    {"RotateByAngle 270", [](Picture& p) { return RotateByAngle(p, 270, 0, RotatedSize::Grown); }},
    {"Resample", [](Picture& p) {
         // Both sides fit within the 3 × 2 frames, so no enlarging is involved and the refusal
         // comes from the animation.
         return Resample(p, 2, 2, AspectRatio::Stretched, Enlarging::Refused, Smoothing::Bilinear);
     }},
    {"ResampleNearest", [](Picture& p) {
         return ResampleNearest(p, 2, 2, AspectRatio::Stretched, Enlarging::Refused);
     }},
    {"ResizeCanvas", [](Picture& p) { return ResizeCanvas(p, 4, 4, 0, 0, {}); }},
    {"CenterOnCanvas", [](Picture& p) { return CenterOnCanvas(p, 1, 1, {}); }},
    {"AddMargins", [](Picture& p) { return AddMargins(p, 1, 0, 0, 0, {}); }},
};

// The table holds both a free angle and 270 degrees, because RotateByAngle handles right angles by
// a path of its own and both must refuse.
class AnimationSizeChangeTest : public ::testing::TestWithParam<ContractOperation> {};

TEST_P(AnimationSizeChangeTest, IsRefused) {
    Picture animation;
    test::MakeAnimation(animation, 3, 2, 3);
    // Selecting a middle frame lets the snapshot also catch an operation that falls back to frame
    // 0.
    animation.SelectFrame(1);
    const PictureState before = PictureState::Of(animation);
    EXPECT_FALSE(GetParam().run(animation));
    EXPECT_EQ(PictureState::Of(animation), before);
}

INSTANTIATE_TEST_SUITE_P(Operations, AnimationSizeChangeTest, ::testing::ValuesIn(kSizeChanges));

TEST(OperationContractTest, SizeKeepingOperationsChangeOnlyTheCurrentFrameOfAnAnimation) {
    Picture animation;
    test::MakeAnimation(animation, 3, 2, 3);
    animation.SelectFrame(1);
    const PictureState before = PictureState::Of(animation);
    ASSERT_TRUE(Rotate180(animation));
    // The canvas keeps the size 3 × 2 and only moves the content by one column, so it is allowed
    // where the 4 × 4 canvas of the table is not.
    ASSERT_TRUE(ResizeCanvas(animation, 3, 2, 1, 0, {7, 7, 7}));
    const PictureState after = PictureState::Of(animation);
    // The changes show in the current pixels alone: the frames recorded in the snapshot stay
    // equal, and so does the selection.
    EXPECT_EQ(after.frames, before.frames);
    EXPECT_EQ(after.currentFrame, 1);
    EXPECT_NE(after.pixels, before.pixels);
}

}  // namespace
}  // namespace tarveny
