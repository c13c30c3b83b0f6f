/*
 * Converts 32-bit B,G,R,x pictures to planar 4:2:0 with integer arithmetic only. Rows are taken
 * two at a time: each gives a row of luma, and the pair together gives one row of both chroma
 * planes, a sample for each 2 x 2 block. Odd sizes are completed by repeating the last column or
 * row. The row loops exist once as inline bodies and are compiled both for the base processor and
 * for AVX2, with the choice made at run time, so the two give the same bytes.
 */
#include "platform/video/yuv420_conversion.h"

#include "platform/processor_features.h"

namespace tarveny {
namespace {

// BT.601 in 16.16 fixed point: the full-range matrix scaled to 219 luma and 224 chroma steps.
constexpr int32_t kLumaRed = 16829;
// The three luma weights add up to 56284, or 219/255 in 16.16, so white comes out as 235 and black
// as 16.
constexpr int32_t kLumaGreen = 33039;
constexpr int32_t kLumaBlue = 6416;
// The offset of 16 plus one half, which makes the shift round to nearest.
constexpr int32_t kLumaBase = (16 << 16) + (1 << 15);
// Each set of three chroma weights adds up to zero, so any grey gives exactly 128. The extremes
// are 16 and 240: full blue gives (33685504 + 28784 * 1020) >> 18 = 240. No clamping is needed and
// the sums fit 32 bits.
constexpr int32_t kBlueDiffRed = -9714;
constexpr int32_t kBlueDiffGreen = -19070;
constexpr int32_t kBlueDiffBlue = 28784;
constexpr int32_t kRedDiffRed = 28784;
constexpr int32_t kRedDiffGreen = -24103;
constexpr int32_t kRedDiffBlue = -4681;
// Chroma takes the sums of four pixels: two more bits.
constexpr int32_t kChromaBase = (128 << 18) + (1 << 17);

// Plain loops that the compiler turns into vector code; the AVX2 copies do twice as many
// pixels a step where the processor has it.
[[gnu::always_inline]] inline void YuvLumaRowBody(const uint8_t* pixels, int32_t width, uint8_t* luma) {
    for (int32_t x = 0; x < width; ++x) {
        const uint8_t* pixel = pixels + static_cast<std::ptrdiff_t>(x) * 4;
        luma[x] = static_cast<uint8_t>(
            (kLumaBase + kLumaRed * pixel[2] + kLumaGreen * pixel[1] + kLumaBlue * pixel[0]) >> 16);
    }
}

// The chroma of whole 2 x 2 blocks, `pairs` of them along the two rows.
[[gnu::always_inline]] inline void YuvChromaRowsBody(const uint8_t* upper, const uint8_t* lower,
                                                     int32_t pairs, uint8_t* blueDifference,
                                                     uint8_t* redDifference) {
    // One step covers two pixels of each row, 8 bytes, so a[0] and a[4] are the blue of
    // neighbours. The sums stay undivided, and the shift by 18 instead of 16 divides by four.
    for (int32_t x = 0; x < pairs; ++x) {
        const uint8_t* a = upper + static_cast<std::ptrdiff_t>(x) * 8;
        const uint8_t* b = lower + static_cast<std::ptrdiff_t>(x) * 8;
        const int32_t blue = a[0] + a[4] + b[0] + b[4];
        const int32_t green = a[1] + a[5] + b[1] + b[5];
        const int32_t red = a[2] + a[6] + b[2] + b[6];
        blueDifference[x] = static_cast<uint8_t>(
            (kChromaBase + kBlueDiffRed * red + kBlueDiffGreen * green + kBlueDiffBlue * blue) >>
            18);
        redDifference[x] = static_cast<uint8_t>(
            (kChromaBase + kRedDiffRed * red + kRedDiffGreen * green + kRedDiffBlue * blue) >> 18);
    }
}

// The body has to be inlined to be compiled with AVX2 instructions. Calling this on a processor
// without them would crash, so it is reached only through ConvertLumaRow's check.
[[gnu::target("avx2")]] void YuvLumaRowAvx2(const uint8_t* pixels, int32_t width, uint8_t* luma) {
    YuvLumaRowBody(pixels, width, luma);
}

[[gnu::target("avx2")]] void YuvChromaRowsAvx2(const uint8_t* upper, const uint8_t* lower, int32_t pairs,
                                               uint8_t* blueDifference, uint8_t* redDifference) {
    YuvChromaRowsBody(upper, lower, pairs, blueDifference, redDifference);
}

void ConvertLumaRow(const uint8_t* pixels, int32_t width, uint8_t* luma) {
    if (ProcessorHasAvx2()) {
        YuvLumaRowAvx2(pixels, width, luma);
    } else {
        YuvLumaRowBody(pixels, width, luma);
    }
}

// A picture one pixel wide has no pairs, and neither loop then writes anything.
void ConvertChromaRows(const uint8_t* upper, const uint8_t* lower, int32_t pairs, uint8_t* blueDifference,
                       uint8_t* redDifference) {
    if (ProcessorHasAvx2()) {
        YuvChromaRowsAvx2(upper, lower, pairs, blueDifference, redDifference);
    } else {
        YuvChromaRowsBody(upper, lower, pairs, blueDifference, redDifference);
    }
}

// The last chroma sample of an odd width: the last pixel of each row taken twice.
void ConvertLastChromaColumn(const uint8_t* upper, const uint8_t* lower, uint8_t* blueDifference,
                             uint8_t* redDifference) {
    // Doubling gives two pixels the weight of four, so the same base and shift apply.
    const int32_t blue = 2 * (upper[0] + lower[0]);
    const int32_t green = 2 * (upper[1] + lower[1]);
    const int32_t red = 2 * (upper[2] + lower[2]);
    *blueDifference = static_cast<uint8_t>(
        (kChromaBase + kBlueDiffRed * red + kBlueDiffGreen * green + kBlueDiffBlue * blue) >> 18);
    *redDifference = static_cast<uint8_t>(
        (kChromaBase + kRedDiffRed * red + kRedDiffGreen * green + kRedDiffBlue * blue) >> 18);
}

}  // namespace

// `stride` may be negative for rows stored bottom-up. The chroma planes need half the size rounded
// up: a 5 x 3 picture fills 3 x 2 samples in each.
void ConvertBgrxToYuv420(const uint8_t* top, std::ptrdiff_t stride, int32_t width, int32_t height,
                         const Yuv420Planes& planes) {
    if (top == nullptr || width < 1 || height < 1) {
        return;
    }
    const int32_t pairs = width / 2;
    for (int32_t row = 0; row < height; row += 2) {
        const uint8_t* upper = top + stride * row;
        const bool lastAlone = row + 1 == height;
        // The last row of an odd height stands in for its missing partner in the chroma, but its
        // luma is written only once, as the plane has no further row.
        const uint8_t* lower = lastAlone ? upper : upper + stride;
        ConvertLumaRow(upper, width,
                       planes.luma + static_cast<std::ptrdiff_t>(planes.lumaStride) * row);
        if (!lastAlone) {
            ConvertLumaRow(
                lower, width,
                planes.luma + static_cast<std::ptrdiff_t>(planes.lumaStride) * (row + 1));
        }
        uint8_t* blueDifference =
            planes.blueDifference +
            static_cast<std::ptrdiff_t>(planes.blueDifferenceStride) * (row / 2);
        uint8_t* redDifference =
            planes.redDifference +
            static_cast<std::ptrdiff_t>(planes.redDifferenceStride) * (row / 2);
        ConvertChromaRows(upper, lower, pairs, blueDifference, redDifference);
        if (width % 2 != 0) {
            // At a width of 5, `pairs` is 2: the last pixel starts at byte 16 and its chroma goes
            // to index 2, just after the whole blocks.
            const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(width - 1) * 4;
            ConvertLastChromaColumn(upper + last, lower + last, blueDifference + pairs,
                                    redDifference + pairs);
        }
    }
}

}  // namespace tarveny
