/*
 * Holds RowSampler to PixelSampler, which serves as the reference pixel by pixel. RowSamplerCases
 * pairs picture sizes with column and row positions, and the first test runs each case through
 * both samplers over the same bytes. The columns go to the RowSampler constructor and only the row
 * position changes between SampleRow calls, so one sampler serves all rows of a case. The second
 * test gives it a block of the wrong length.
 */
#include "media/picture/row_sampler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/picture/picture.h"
#include "media/picture/pixel_sampler.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

constexpr Rgb kRowSamplerOutside{7, 8, 9};
constexpr float kRowSamplerNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kRowSamplerInfinity = std::numeric_limits<float>::infinity();

// Positions as CropAndScaleFrom makes them: sums of a step from the first.
std::vector<float> StepPositions(float first, float step, int32_t count) {
    std::vector<float> positions;
    // Adding the step over and over carries the float rounding along, which first + i * step would
    // not reproduce bit for bit. The size is tested before each push, so a count of zero gives an
    // empty vector.
    for (float position = first; static_cast<int32_t>(positions.size()) < count; position += step) {
        positions.push_back(position);
    }
    return positions;
}

std::vector<float> RandomPositions(float low, float high, int32_t count, uint32_t seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> position(low, high);
    std::vector<float> positions;
    for (int32_t i = 0; i < count; ++i) {
        positions.push_back(position(generator));
    }
    return positions;
}

struct RowSamplerCase {
    std::string name;
    int32_t width;
    int32_t height;
    bool white;  // every byte 255 instead of noise: sums at the top of the channel
    std::vector<float> columns;
    std::vector<float> rows;
};

std::vector<RowSamplerCase> RowSamplerCases() {
    const std::vector<float> rowsOf16 = {-1.0f, -0.5f, 0.0f, 0.25f, 3.0f, 7.999f, 14.5f, 15.0f, 15.5f, 16.0f};
    std::vector<float> mixed = StepPositions(0.0f, 0.8f, 40);
    // The odd values stand among ordinary positions, so the test also shows whether they disturb
    // the columns beside them.
    mixed[3] = kRowSamplerNaN;
    mixed[21] = kRowSamplerInfinity;
    mixed[30] = -kRowSamplerInfinity;
    // In the slot window the last column stands at 60 · 60/61, about 59.02, just past the last
    // pixel 59. The columns past both edges run from -3.5 to 18.25 over pixels 0 to 15, and the
    // descending ones from 14.9 to about -1.05. Eight exactly has nine columns at 0 to 8, of which
    // eight have a neighbour to the right.
    return {
        {"slot window", 60, 45, false, StepPositions(0.0f, 60.0f / 61.0f, 61), StepPositions(0.0f, 45.0f / 46.0f, 46)},
        {"enlarged", 9, 7, false, StepPositions(0.1f, 0.2f, 43), StepPositions(0.05f, 0.15f, 45)},
        {"shrunk", 50, 16, false, StepPositions(0.3f, 3.7f, 14), rowsOf16},
        {"past both edges", 16, 16, false, StepPositions(-3.5f, 0.75f, 30), rowsOf16},
        {"whole positions", 20, 16, false, StepPositions(0.0f, 1.0f, 20), rowsOf16},
        {"shorter than eight", 5, 5, false, StepPositions(0.5f, 0.6f, 6), StepPositions(0.0f, 0.6f, 8)},
        {"eight exactly", 9, 4, false, StepPositions(0.0f, 1.0f, 9), StepPositions(0.0f, 0.7f, 5)},
        {"descending", 16, 16, false, StepPositions(14.9f, -0.55f, 30), rowsOf16},
        {"not finite", 40, 16, false, mixed, {0.5f, kRowSamplerNaN, kRowSamplerInfinity, 2.25f}},
        {"white", 16, 16, true, StepPositions(0.0f, 0.37f, 45), rowsOf16},
        {"random", 33, 17, false, RandomPositions(-2.0f, 35.0f, 200, 5), RandomPositions(-2.0f, 19.0f, 60, 6)},
    };
}

void MakeRowSamplerFrame(Picture& frame, const RowSamplerCase& c) {
    if (c.white) {
        test::MakeSolid(frame, c.width, c.height, {255, 255, 255});
    } else {
        test::MakeNoise(frame, c.width, c.height, 31);
    }
}

// Every row gives PixelSampler::At's bytes pixel by pixel, with the outside colour where
// no pixel is found, in both sampling modes.
TEST(RowSamplerTest, GivesTheBytesOfSamplingEachPixel) {
    for (const RowSamplerCase& c : RowSamplerCases()) {
        for (int32_t mode : {Picture::kBilinearSampling, Picture::kNearestSampling}) {
            Picture frame;
            MakeRowSamplerFrame(frame, c);
            const std::span<const uint8_t> pixels(frame.GetPixels(), static_cast<std::size_t>(c.width) * c.height * 3);
            const PixelSampler reference(pixels, c.width, c.height, mode);
            const RowSampler rows(pixels, c.width, c.height, mode, c.columns);
            for (float y : c.rows) {
                // 0xee is no byte of the outside colour, so a pixel that SampleRow leaves
                // unwritten does not pass for an outside one.
                std::vector<uint8_t> row(c.columns.size() * 3, 0xee);
                rows.SampleRow(y, kRowSamplerOutside, row.data());
                for (std::size_t x = 0; x < c.columns.size(); ++x) {
                    // The starting colour counts twice: it stays where At finds nothing, and
                    // Incoming mixes it into samples that overlap the edge.
                    Rgb expected = kRowSamplerOutside;
                    reference.At(c.columns[x], y, expected, OutsideSamples::Incoming);
                    const Rgb sampled{row[x * 3], row[x * 3 + 1], row[x * 3 + 2]};
                    ASSERT_EQ(sampled, expected) << c.name << ", mode " << mode << ", column " << x
                                                 << " at " << c.columns[x] << ", row at " << y;
                }
            }
        }
    }
}

// A block that is not a whole frame finds nothing: every pixel takes the outside colour.
TEST(RowSamplerTest, AShortBlockGivesTheOutsideColour) {
    // One byte short of the 120 that 10 by 4 pixels of three bytes take.
    const std::vector<uint8_t> pixels(10 * 4 * 3 - 1, 100);
    const std::vector<float> columns = StepPositions(0.0f, 0.5f, 16);
    const RowSampler rows(pixels, 10, 4, Picture::kBilinearSampling, columns);
    std::vector<uint8_t> row(columns.size() * 3, 0);
    rows.SampleRow(1.5f, kRowSamplerOutside, row.data());
    for (std::size_t x = 0; x < columns.size(); ++x) {
        EXPECT_EQ((Rgb{row[x * 3], row[x * 3 + 1], row[x * 3 + 2]}), kRowSamplerOutside) << x;
    }
}

}  // namespace
}  // namespace tarveny
