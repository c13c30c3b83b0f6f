#include "core/picture/bicubic_resizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "tests/core/picture/picture_test_support.h"
#include "tests/support/allocation_meter.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;

struct SizeCase {
    int32_t sourceWidth;
    int32_t sourceHeight;
    int32_t targetWidth;
    int32_t targetHeight;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.sourceWidth << "x" << c.sourceHeight << " -> " << c.targetWidth << "x"
         << c.targetHeight;
}

class BicubicSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BicubicSizeTest, KeepsAConstantPictureConstantAtTheExactSize) {
    const auto [sw, sh, tw, th] = GetParam();
    Bytes source;
    for (int32_t i = 0; i < sw * sh; ++i) {
        source.insert(source.end(), {200, 17, 96});
    }
    const Bytes target = BicubicResizer::ResizePixels(source, sw, sh, tw, th);
    ASSERT_EQ(target.size(), static_cast<std::size_t>(tw) * th * 3);
    for (std::size_t i = 0; i < target.size(); i += 3) {
        ASSERT_EQ(target[i], 200) << "pixel " << i / 3;
        ASSERT_EQ(target[i + 1], 17) << "pixel " << i / 3;
        ASSERT_EQ(target[i + 2], 96) << "pixel " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BicubicSizeTest,
                         ::testing::Values(SizeCase{1, 1, 1, 1}, SizeCase{1, 1, 7, 3},
                                           SizeCase{4, 3, 16, 12}, SizeCase{17, 13, 5, 4},
                                           SizeCase{100, 80, 33, 91}, SizeCase{3, 200, 1, 1},
                                           SizeCase{640, 480, 64, 48}));

TEST(BicubicResizerTest, SameSizeCopiesThePicture) {
    const Bytes source = test::NoisePixels(9, 7, 3);
    EXPECT_EQ(BicubicResizer::ResizePixels(source, 9, 7, 9, 7), source);
}

TEST(BicubicResizerTest, ShrinksAOnePixelCheckerboardToGrey) {
    const int32_t size = 64;
    Bytes source;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const uint8_t value = (x + y) % 2 == 0 ? 0 : 255;
            source.insert(source.end(), {value, value, value});
        }
    }
    for (int32_t target : {16, 13, 5}) {
        const Bytes shrunk = BicubicResizer::ResizePixels(source, size, size, target, target);
        ASSERT_EQ(shrunk.size(), static_cast<std::size_t>(target) * target * 3);
        for (std::size_t i = 0; i < shrunk.size(); ++i) {
            EXPECT_NEAR(shrunk[i], 127.5, 12) << "target " << target << ", byte " << i;
        }
    }
}

TEST(BicubicResizerTest, OvershootIsLimitedNotWrapped) {
    // A black-to-white step enlarged: the kernel's negative lobes overshoot on both sides
    // of the edge, which must stay at 0 and 255 and keep the row rising.
    const Bytes source{0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255};
    const Bytes row = BicubicResizer::ResizePixels(source, 4, 1, 32, 1);
    ASSERT_EQ(row.size(), 96u);
    EXPECT_EQ(row[0], 0);
    EXPECT_EQ(row[95], 255);
    for (std::size_t i = 3; i < row.size(); i += 3) {
        EXPECT_GE(row[i], row[i - 3]) << "pixel " << i / 3;
    }
}

TEST(BicubicResizerTest, EnlargingInterpolatesBetweenPixels) {
    const Bytes source{0, 0, 0, 100, 100, 100};
    const Bytes row = BicubicResizer::ResizePixels(source, 2, 1, 4, 1);
    ASSERT_EQ(row.size(), 12u);
    // Target centres fall on source positions -0.25, 0.25, 0.75 and 1.25. At 0.25 the
    // weights of pixel 1 (and of pixel 2, the repeated edge) are K(0.75) + K(1.75) =
    // 0.2265625 - 0.0234375. The outer pixels overshoot by 100 × K(1.25) = -7: below 0 the
    // value is limited, at the bright end it stays 107.
    EXPECT_EQ(row[0], 0);
    EXPECT_EQ(row[3], 20);
    EXPECT_EQ(row[6], 80);
    EXPECT_EQ(row[9], 107);
}

TEST(BicubicResizerTest, RefusesBadSizesAndSpans) {
    const Bytes source(12);
    EXPECT_TRUE(BicubicResizer::ResizePixels(source, 2, 2, 0, 1).empty());
    EXPECT_TRUE(BicubicResizer::ResizePixels(source, 2, 2, -1, 5).empty());
    EXPECT_TRUE(BicubicResizer::ResizePixels(source, 3, 2, 1, 1).empty());
    EXPECT_TRUE(BicubicResizer::ResizePixels(source, 2, 2, 100000, 100000).empty());
    EXPECT_FALSE(BicubicResizer(0, 2, 1, 1).IsValid());

    const BicubicResizer resizer(2, 2, 1, 1);
    ASSERT_TRUE(resizer.IsValid());
    Bytes target(3, 7);
    EXPECT_FALSE(resizer.Resize(Bytes(11), target));
    Bytes wrongTarget(4, 7);
    EXPECT_FALSE(resizer.Resize(source, wrongTarget));
    EXPECT_EQ(target, Bytes(3, 7));
    EXPECT_TRUE(resizer.Resize(source, target));
    EXPECT_EQ(target, Bytes(3, 0));
}

TEST(BicubicResizerTest, OneResizerServesManyFrames) {
    const BicubicResizer resizer(8, 6, 5, 4);
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        const Bytes frame = test::NoisePixels(8, 6, seed);
        Bytes target(5 * 4 * 3);
        ASSERT_TRUE(resizer.Resize(frame, target));
        EXPECT_EQ(target, BicubicResizer::ResizePixels(frame, 8, 6, 5, 4));
    }
}

// The resize worked out the long way, pixel by pixel in double precision: for each target
// pixel, the weight of every source pixel along each axis from Keys' kernel at its
// distance (widened when shrinking), the weights of positions outside the source given to
// the edge pixel, each axis normalised, and the sum over the whole source.
// Target pixel i is centred at origin + i × step on the source, or (plain resize, when
// step is 0) pixel centres are mapped onto each other.
struct ReferenceAxis {
    int32_t sourceLength, targetLength;
    double origin = 0;
    double step = 0;
};

double ReferenceKernel(double x) {
    x = std::abs(x);
    if (x <= 1) {
        return (1.5 * x - 2.5) * x * x + 1;
    }
    return x < 2 ? ((-0.5 * x + 2.5) * x - 4) * x + 2 : 0;
}

// weights[target][source], every source pixel.
std::vector<std::vector<double>> ReferenceWeights(const ReferenceAxis& axis) {
    const double scale = static_cast<double>(axis.targetLength) / axis.sourceLength;
    const double kernelScale = std::min(axis.step > 0 ? 1 / axis.step : scale, 1.0);
    std::vector<std::vector<double>> weights(static_cast<std::size_t>(axis.targetLength),
                                             std::vector<double>(axis.sourceLength, 0.0));
    for (int32_t i = 0; i < axis.targetLength; ++i) {
        const double center =
            axis.step > 0 ? axis.origin + i * axis.step : (i + 0.5) / scale - 0.5;
        const double radius = 2 / kernelScale;
        double sum = 0;
        for (auto j = static_cast<int64_t>(std::floor(center - radius));
             j <= static_cast<int64_t>(std::ceil(center + radius)); ++j) {
            const double weight = ReferenceKernel((static_cast<double>(j) - center) * kernelScale);
            weights[i][std::clamp<int64_t>(j, 0, axis.sourceLength - 1)] += weight;
            sum += weight;
        }
        for (double& weight : weights[i]) {
            weight /= sum;
        }
    }
    return weights;
}

Bytes ReferenceResize(const Bytes& source, const ReferenceAxis& across, const ReferenceAxis& down) {
    const auto columns = ReferenceWeights(across);
    const auto rows = ReferenceWeights(down);
    Bytes target;
    for (int32_t y = 0; y < down.targetLength; ++y) {
        for (int32_t x = 0; x < across.targetLength; ++x) {
            for (int32_t c = 0; c < 3; ++c) {
                double sum = 0;
                for (int32_t j = 0; j < down.sourceLength; ++j) {
                    for (int32_t i = 0; i < across.sourceLength; ++i) {
                        sum += rows[y][j] * columns[x][i] *
                               source[(static_cast<std::size_t>(j) * across.sourceLength + i) * 3 + c];
                    }
                }
                target.push_back(static_cast<uint8_t>(std::clamp(std::lround(sum), 0L, 255L)));
            }
        }
    }
    return target;
}

// Noise with black and white edge pixels (the clamping and the negative lobes at their
// strongest), in sizes that take every path of the rows: whole vector blocks, shorter
// blocks and single values; odd target widths; one-pixel sources and targets.
TEST(BicubicResizerTest, MatchesTheReferenceWithinARounding) {
    for (const SizeCase& c :
         {SizeCase{37, 11, 83, 29}, SizeCase{83, 29, 37, 11}, SizeCase{64, 9, 21, 23},
          SizeCase{5, 40, 13, 3}, SizeCase{1, 6, 3, 17}, SizeCase{29, 1, 1, 4},
          SizeCase{150, 7, 47, 7}, SizeCase{7, 7, 7, 7}}) {
        SCOPED_TRACE(testing::PrintToString(c));
        Bytes source = test::NoisePixels(c.sourceWidth, c.sourceHeight, 11);
        for (int32_t y = 0; y < c.sourceHeight; ++y) {
            for (int32_t x = 0; x < c.sourceWidth; ++x) {
                if (x == 0 || y == 0 || x == c.sourceWidth - 1 || y == c.sourceHeight - 1) {
                    std::fill_n(source.begin() + (static_cast<std::ptrdiff_t>(y) * c.sourceWidth + x) * 3,
                                3, (x + y) % 2 == 0 ? 0 : 255);
                }
            }
        }
        const Bytes expected =
            ReferenceResize(source, {c.sourceWidth, c.targetWidth}, {c.sourceHeight, c.targetHeight});
        const Bytes resized = BicubicResizer::ResizePixels(source, c.sourceWidth, c.sourceHeight,
                                                           c.targetWidth, c.targetHeight);
        ASSERT_EQ(resized.size(), expected.size());
        for (std::size_t i = 0; i < resized.size(); ++i) {
            ASSERT_NEAR(resized[i], expected[i], 1) << "byte " << i;
        }
    }
}

// A window samples the source at its own places, shrinking where its step passes 1, and
// reaches the source's edge pixels beyond the source.
TEST(BicubicResizerTest, SamplesAWindowOfTheSourceAsTheReferenceDoes) {
    struct WindowCase {
        BicubicResizer::Window window;
        int32_t targetWidth, targetHeight;
    };
    constexpr int32_t kWidth = 41;
    constexpr int32_t kHeight = 23;
    const Bytes source = test::NoisePixels(kWidth, kHeight, 4);
    for (const WindowCase& c : {WindowCase{{.left = 3.25, .top = 2.5, .stepX = 0.6, .stepY = 0.75}, 47, 19},
                                WindowCase{{.left = 0.1, .top = -0.2, .stepX = 0.98, .stepY = 1.02}, 41, 23},
                                WindowCase{{.left = -2, .top = 20, .stepX = 5.5, .stepY = 0.8}, 9, 5}}) {
        const BicubicResizer::Window& w = c.window;
        SCOPED_TRACE(testing::Message() << w.left << ", " << w.top << " step " << w.stepX << " x "
                                        << w.stepY);
        const BicubicResizer resizer(kWidth, kHeight, w, c.targetWidth, c.targetHeight);
        ASSERT_TRUE(resizer.IsValid());
        Bytes resized(static_cast<std::size_t>(c.targetWidth) * c.targetHeight * 3);
        ASSERT_TRUE(resizer.Resize(source, resized));
        const Bytes expected = ReferenceResize(source, {kWidth, c.targetWidth, w.left, w.stepX},
                                               {kHeight, c.targetHeight, w.top, w.stepY});
        for (std::size_t i = 0; i < resized.size(); ++i) {
            ASSERT_NEAR(resized[i], expected[i], 1) << "byte " << i;
        }
    }
    EXPECT_FALSE(BicubicResizer(kWidth, kHeight, {.stepX = 0}, 2, 2).IsValid());
    EXPECT_FALSE(BicubicResizer(kWidth, kHeight, {.stepY = std::nan("")}, 2, 2).IsValid());
    EXPECT_FALSE(BicubicResizer(kWidth, kHeight, {}, 0, 2).IsValid());
}

// Large resizes run in bands of rows on several threads: every row must still come from
// its own source rows. A vertical ramp shrinks and grows to a ramp (cubic convolution keeps
// a linear ramp away from the edges), the same across each row but for the rounding of
// each pixel's own weights.
TEST(BicubicResizerTest, LargeResizesKeepEveryRowInPlace) {
    struct Case {
        int32_t sourceHeight;
        int32_t targetHeight;
    };
    for (const Case& c : {Case{2400, 300}, Case{300, 2400}}) {
        constexpr int32_t kSourceWidth = 1200;
        constexpr int32_t kTargetWidth = 400;
        Bytes ramp(static_cast<std::size_t>(kSourceWidth) * c.sourceHeight * 3);
        for (int32_t y = 0; y < c.sourceHeight; ++y) {
            std::fill_n(ramp.begin() + static_cast<std::ptrdiff_t>(y) * kSourceWidth * 3,
                        kSourceWidth * 3, static_cast<uint8_t>(y * 255 / (c.sourceHeight - 1)));
        }
        const Bytes target = BicubicResizer::ResizePixels(ramp, kSourceWidth, c.sourceHeight,
                                                          kTargetWidth, c.targetHeight);
        ASSERT_EQ(target.size(), static_cast<std::size_t>(kTargetWidth) * c.targetHeight * 3);
        const double scale = static_cast<double>(c.sourceHeight) / c.targetHeight;
        for (int32_t y = c.targetHeight / 10; y < c.targetHeight * 9 / 10; ++y) {
            const uint8_t* row = &target[static_cast<std::size_t>(y) * kTargetWidth * 3];
            const double expected = ((y + 0.5) * scale - 0.5) * 255 / (c.sourceHeight - 1);
            ASSERT_NEAR(row[0], expected, 1.5) << c.sourceHeight << " -> " << c.targetHeight
                                               << ", row " << y;
            ASSERT_TRUE(std::all_of(row, row + kTargetWidth * 3,
                                    [&](uint8_t value) { return std::abs(value - row[0]) <= 1; }))
                << "row " << y;
        }
    }
}

// A band's scratch holds a few rows of floats of the source's width: the rows it reads
// when enlarging, the rows it adds to when shrinking. Stretching two rows into 3000 took a
// row of floats for every target row in each band (36 MB a band for a 9 MB result).
TEST(BicubicResizerTest, ScratchIsAFewRowsABandBesideTheResult) {
    struct ScratchCase {
        int32_t sourceWidth, sourceHeight, targetWidth, targetHeight;
    };
    constexpr std::size_t kRowsABand = 10;
    const std::size_t bands = std::max(1u, std::thread::hardware_concurrency());
    for (const ScratchCase c : {ScratchCase{1000, 2, 1000, 3000}, ScratchCase{1000, 40, 1000, 3000},
                                ScratchCase{3000, 1000, 300, 100}}) {
        SCOPED_TRACE(testing::Message() << c.sourceWidth << "x" << c.sourceHeight << " -> "
                                        << c.targetWidth << "x" << c.targetHeight);
        const Bytes source = test::NoisePixels(c.sourceWidth, c.sourceHeight, 5);
        Bytes target(static_cast<std::size_t>(c.targetWidth) * c.targetHeight * 3);
        const BicubicResizer resizer(c.sourceWidth, c.sourceHeight, c.targetWidth, c.targetHeight);
        const std::size_t rowOfFloats = static_cast<std::size_t>(c.sourceWidth) * 3 * sizeof(float);
        const test::AllocationMeter meter;
        ASSERT_TRUE(resizer.Resize(source, target));
        EXPECT_LE(meter.PeakBytes(), target.size() + bands * kRowsABand * rowOfFloats);
    }
}

}  // namespace
}  // namespace tarveny
