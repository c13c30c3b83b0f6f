/*
 * Distorts a picture by working out which old position an output pixel shows. Wave and FishEye
 * hand that rule to MapPixels, which does the sampling. RainDrops uses RainDropPainter, which
 * holds an untouched source, a copy that takes the drops and a map of covered pixels; a drop gets
 * a size and a free centre, is refracted and shaded, then softened. The picture takes over the
 * copy only at the end, so a stop leaves it as it was.
 */
#include "media/picture/lens_effects.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/color/color_spaces.h"
#include "core/math/arithmetic.h"
#include "core/picture/picture.h"
#include "core/progress_hooks.h"
#include "media/picture/pixel_mapping.h"
#include "media/picture/pixel_math.h"
#include "platform/msvc_random.h"

namespace tarveny {
namespace {

constexpr float kWavePi = 3.1415925f;
constexpr float kLensByteToFraction = 0.003921569f;

// amplitude·sin((i − origin) / period·π) for i = 0 .. count − 1, the division in floating
// point (an integer one would make stair-stepped waves).
std::vector<float> WaveOffsets(int32_t count, int32_t origin, int32_t period, int32_t amplitude) {
    std::vector<float> offsets(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // The period is half a wave: with origin 0, period 20 and amplitude 10, i = 10 gives about
        // 10 and i = 30 about −10. Callers must rule out a period of 0.
        const float phase = static_cast<float>(int64_t{i} - origin) / static_cast<float>(period) * kWavePi;
        offsets[static_cast<std::size_t>(i)] =
            static_cast<float>(amplitude) * static_cast<float>(std::sin(static_cast<double>(phase)));
    }
    return offsets;
}

// The light (positive) or shade of a drop's pixel at dist from its centre (radius r) in
// the direction a (radians, y upward), by bands of dist / r.
int32_t DropShading(double dist, double r, double a) {
    struct Range {
        double low;
        double high;
        int32_t change;
    };
    struct Band {
        double from;  // dist ≥ from·r
        std::initializer_list<Range> ranges;
    };
    // Bands run from the rim inward and the first one reached decides, so they must stay in
    // descending order. With r = 10, dist = 8.5 and a = −1 the 0.8 band applies, and its range
    // −1.5 to −0.75 gives −40.
    static const Band kBands[] = {
        {0.9, {{-2.5, -2.25, -40}, {-2.25, 0, -80}, {0, 0.25, -40}}},
        {0.8, {{-2.35, -1.5, -30}, {-1.5, -0.75, -40}, {-0.75, 0.1, -30}}},
        {0.7, {{-2, -0.1, -20}, {1.9, 2.5, 60}}},
        {0.6, {{-2.25, -2, 20}, {-1.75, -0.5, -20}, {-0.25, 0, 20}}},
        {0.5, {{-2, -1.75, 30}, {-0.5, -0.25, 30}}},
        {0.4, {{-1.75, -0.5, 40}}},
        {0.3, {{-2.25, 0, 30}}},
        {0.2, {{-1.75, -0.5, 20}}},
    };
    for (const Band& band : kBands) {
        if (dist >= band.from * r) {
            for (const Range& range : band.ranges) {
                if (a > range.low && a <= range.high) {
                    return range.change;
                }
            }
            // A direction between the ranges gets no change; it does not fall through to the next
            // band.
            return 0;
        }
    }
    return 0;
}

// The drops of RainDrops, refracted into a copy of the frame.
class RainDropPainter {
  public:
    // The members' declaration order matters: source_ needs both sizes, and copy_ duplicates
    // source_. The fixed seed makes the drops repeatable for the same picture size and arguments.
    RainDropPainter(const Picture& picture, float strength)
        : width_(picture.GetWidth()),
          height_(picture.GetHeight()),
          source_(picture.GetPixels(), picture.GetPixels() + FrameByteCount(width_, height_)),
          copy_(source_),
          covered_(static_cast<std::size_t>(width_) * height_),
          k_(strength * 0.04f),
          random_(static_cast<uint32_t>(width_) * static_cast<uint32_t>(height_)) {}

    // Draws one drop; false when it found no free place.
    bool AddDrop(int32_t maxSize) {
        // Scales a draw of 0 to 32767 linearly from 5 to maxSize: for maxSize 25, a draw of 0
        // gives 5, 16384 gives 15 and 32767 gives 25. Below 5 the factor is negative and sizes run
        // down to maxSize.
        const int32_t size = TruncateToInt32(
            static_cast<float>(random_.Next()) * static_cast<float>(int64_t{maxSize} - 5) * (1.0f / 32767.0f) + 5);
        const int32_t r = size / 2;
        for (int32_t attempt = 0; attempt < 100; ++attempt) {
            // A failed try redraws only the centre; the size stays. Neither dimension may be 0
            // here.
            const int32_t x0 = random_.Next() % width_;
            const int32_t y0 = random_.Next() % height_;
            if (IsFree(x0, y0, r)) {
                Refract(x0, y0, size, r);
                Soften(x0, y0, size, r);
                return true;
            }
        }
        return false;
    }

    std::vector<uint8_t> TakeFrame() { return std::move(copy_); }

  private:
    bool Inside(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    std::size_t Index(int64_t x, int64_t y) const { return static_cast<std::size_t>(y * width_ + x); }

    bool IsFree(int32_t x0, int32_t y0, int32_t r) const {
        if (covered_[Index(x0, y0)] != 0) {
            return false;
        }
        // Tests the square around the disc, clipped to the frame, so a drop may hang over the edge
        // but cannot touch a covered pixel.
        for (int64_t y = std::max<int64_t>(y0 - r, 0); y <= std::min<int64_t>(y0 + r, height_ - 1); ++y) {
            for (int64_t x = std::max<int64_t>(x0 - r, 0); x <= std::min<int64_t>(x0 + r, width_ - 1); ++x) {
                if (covered_[Index(x, y)] != 0) {
                    return false;
                }
            }
        }
        return true;
    }

    void Refract(int32_t x0, int32_t y0, int32_t size, int32_t r) {
        // Scaled so that the rim samples at distance r: there exp(dist / lens) is 0.4·r + 1, and
        // subtracting 1 and multiplying by 2.5 gives r. Further in, the lens enlarges: for r = 10
        // it is about 6.21, and dist 5 samples about 3.09 from the centre. With r = 0 this would
        // be 0 / 0.
        const double lens = r / std::log(0.4 * r + 1);
        for (int64_t j = -r; j <= size - r - 1; ++j) {
            for (int64_t i = -r; i <= size - r - 1; ++i) {
                const double dist = std::sqrt(static_cast<double>(i * i + j * j));
                if (dist > r) {
                    continue;
                }
                const double a = std::atan2(static_cast<double>(-j), static_cast<double>(i));
                const double d = (std::exp(dist / lens) - 1) * 2.5;
                // Sine drives x and cosine drives y, so the content is also turned by a quarter: a
                // pixel straight right of the centre has a = 0 and samples below the centre.
                const int64_t sourceX = x0 + static_cast<int64_t>(std::sin(a) * d);
                const int64_t sourceY = y0 + static_cast<int64_t>(std::cos(a) * d);
                const int64_t targetX = x0 + i;
                const int64_t targetY = y0 + j;
                if (!Inside(sourceX, sourceY) || !Inside(targetX, targetY)) {
                    continue;
                }
                // Pixels skipped above keep their colour and stay free for later drops.
                covered_[Index(targetX, targetY)] = 1;
                const uint8_t* from = &source_[Index(sourceX, sourceY) * 3];
                Hsl hsl = RgbToHsl({from[0] * kLensByteToFraction, from[1] * kLensByteToFraction,
                                    from[2] * kLensByteToFraction});
                // Graded: the change is a share of the full lightness range.
                const float change = static_cast<float>(DropShading(dist, r, a)) * k_ / 255.0f;
                hsl.lightness = std::clamp(hsl.lightness + change, 0.0f, 1.0f);
                const RgbFraction shaded = HslToRgb(hsl);
                uint8_t* to = &copy_[Index(targetX, targetY) * 3];
                to[0] = ToChannel(shaded.red * 255.0f);
                to[1] = ToChannel(shaded.green * 255.0f);
                to[2] = ToChannel(shaded.blue * 255.0f);
            }
        }
    }

    // Box means over the copy around the drop's rim, in place.
    void Soften(int32_t x0, int32_t y0, int32_t size, int32_t r) {
        // Larger drops get a wider box: size 15 gives e = 1 and a 3 × 3 mean, size 50 gives e = 3
        // and 7 × 7.
        const int64_t e = size / 25 + 1;
        for (int64_t j = -(e + r); j <= size + e - r - 1; ++j) {
            for (int64_t i = -(e + r); i <= size + e - r - 1; ++i) {
                const int64_t x = x0 + i;
                const int64_t y = y0 + j;
                // Lets through the whole disc out to 1.1·r, so the inside is softened too. The
                // spill past r is not marked as covered.
                if (std::sqrt(static_cast<double>(i * i + j * j)) > 1.1 * r || !Inside(x, y)) {
                    continue;
                }
                int64_t sums[3] = {0, 0, 0};
                int64_t count = 0;
                for (int64_t v = std::max<int64_t>(y - e, 0); v <= std::min<int64_t>(y + e, height_ - 1); ++v) {
                    for (int64_t u = std::max<int64_t>(x - e, 0); u <= std::min<int64_t>(x + e, width_ - 1); ++u) {
                        // Means already stored feed the later ones, so the scan order affects the
                        // result.
                        const uint8_t* pixel = &copy_[Index(u, v) * 3];
                        for (int c = 0; c < 3; ++c) {
                            sums[c] += pixel[c];
                        }
                        ++count;
                    }
                }
                uint8_t* pixel = &copy_[Index(x, y) * 3];
                for (int c = 0; c < 3; ++c) {
                    pixel[c] = static_cast<uint8_t>(sums[c] / count);
                }
            }
        }
    }

    int32_t width_;
    int32_t height_;
    std::vector<uint8_t> source_;
    std::vector<uint8_t> copy_;
    std::vector<uint8_t> covered_;
    float k_;
    MsvcRandom random_;
};

}  // namespace

bool Wave(Picture& picture, int32_t px, int32_t py, int32_t ax, int32_t ay, int32_t passes,
          int32_t ox, int32_t oy) {
    // Zero periods must be refused before the tables are built, since WaveOffsets divides by them.
    if (px == 0 || py == 0 || EditablePixels(picture).empty()) {
        return false;
    }
    const int64_t rounds = int64_t{passes} + 1;
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    // The shift in x depends on the row and the shift in y on the column, hence the crossed table
    // lengths.
    const std::vector<float> alongX = WaveOffsets(height, oy, py, ax);
    const std::vector<float> alongY = WaveOffsets(width, ox, px, ay);
    const Rgb outside = ToRgb(picture.GetOutsideColor());
    const std::string text = picture.GetProgressText();
    for (int64_t pass = 0; pass < rounds; ++pass) {
        const auto beforeRow = [&](int32_t y) {
            return ReportProgress(text, static_cast<double>(pass * height + y) /
                                            static_cast<double>(rounds * height));
        };
        // Each pass samples the result of the one before, so the displacements build up.
        const bool done = MapPixels(picture, outside, beforeRow, [&](int32_t x, int32_t y) {
            return SourcePosition{static_cast<float>(x) + alongX[static_cast<std::size_t>(y)],
                                  static_cast<float>(y) + alongY[static_cast<std::size_t>(x)]};
        });
        if (!done) {
            return false;
        }
    }
    return true;
}

bool FishEye(Picture& picture, int32_t cx, int32_t cy, int32_t radius, float strength, FishEyeMode mode) {
    if (radius < 1 || !(strength > 0) || !std::isfinite(strength)) {
        return false;
    }
    const double k = strength * 0.001f;
    // Keeps the rim in place in both modes. For radius 100 and strength 20, k is 0.02 and lens
    // about 91.0: dist 50 samples at about 36.6 when magnifying and 63.1 when shrinking, while
    // dist 100 samples at 100 in both.
    const double lens = radius / std::log(radius * k + 1);
    // A tiny strength can round radius·k + 1 to 1, whose logarithm 0 makes the lens infinite.
    if (!std::isfinite(lens)) {
        return false;
    }
    return MapPixels(picture, ToRgb(picture.GetOutsideColor()), [&](int32_t x, int32_t y) {
        const double dx = static_cast<double>(x) - cx;
        const double dy = static_cast<double>(y) - cy;
        const double dist = std::sqrt(dx * dx + dy * dy);
        if (dist > radius) {
            return SourcePosition{static_cast<float>(x), static_cast<float>(y)};
        }
        const double a = std::atan2(dy, dx);
        const double d = mode == FishEyeMode::Shrinking ? std::log(dist * k + 1) * lens
                                                        : (std::exp(dist / lens) - 1) / k;
        return SourcePosition{static_cast<float>(cx + std::cos(a) * d),
                              static_cast<float>(cy + std::sin(a) * d)};
    });
}

bool RainDrops(Picture& picture, int32_t maxSize, int32_t drops, float strength) {
    // The lower limit on maxSize keeps r at 1 or more, which Refract needs; the pixel check keeps
    // AddDrop from dividing by 0.
    if (maxSize < 2 || drops < 0 || EditablePixels(picture).empty()) {
        return false;
    }
    RainDropPainter painter(picture, strength);
    const RowProgress progress(picture, drops);
    for (int32_t i = 0; i < drops; ++i) {
        if (!progress.BeforeRow(i)) {
            return false;
        }
        // Running out of room ends only the placing; the drops already drawn are still adopted
        // below.
        if (!painter.AddDrop(maxSize)) {
            break;
        }
    }
    return picture.AdoptPixels(painter.TakeFrame(), picture.GetWidth(), picture.GetHeight());
}

}  // namespace tarveny
