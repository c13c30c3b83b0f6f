/*
 * Turns, scales, shifts and blurs pictures by working backwards: for each output pixel it computes
 * a position in the source and samples there, so a turned or enlarged picture has no holes.
 * AffineMap holds this mapping for the whole-picture transform, the paste and the inverse point;
 * the blur walks its own path of positions. The whole-picture operations build rows in parallel
 * from one shared sampler, while the paste writes straight into the target's pixels.
 */
#include "media/picture/transforms.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/picture/picture.h"
#include "media/picture/frame_builder.h"
#include "media/picture/pixel_math.h"
#include "media/picture/pixel_sampler.h"
#include "media/picture/row_progress.h"

namespace tarveny {
namespace {

constexpr float kTransformRadiansPerDegree = 0.0174533f;

// (1 − tint)·sample + tint·tintColor, truncated and clamped.
Rgb Tinted(Rgb sample, Rgb tintColor, float tint) {
    const auto mix = [&](uint8_t own, uint8_t other) {
        return ToChannel((1 - tint) * static_cast<float>(own) + tint * static_cast<float>(other));
    };
    return {mix(sample.red, tintColor.red), mix(sample.green, tintColor.green), mix(sample.blue, tintColor.blue)};
}

// The map of AffineTransform from an output point to its source position, and back.
class AffineMap {
  public:
    AffineMap(int32_t cx, int32_t cy, float offX, float offY, float angle1, float angle2,
              float scaleX, float scaleY)
        : cx_(static_cast<float>(cx)),
          cy_(static_cast<float>(cy)),
          offX_(offX),
          offY_(offY),
          scaleX_(scaleX),
          scaleY_(scaleY),
          theta_(angle1 * kTransformRadiansPerDegree),
          phi_((angle2 + 90) * kTransformRadiansPerDegree) {
        // The degrees are compared exactly and without removing full turns: 90 with 270 takes
        // TurnedBack, 450 with 270 the general form.
        if (angle1 == 90 && angle2 == 270) {
            form_ = Form::TurnedBack;
            turn_ = -theta_;
        } else if (angle1 == 270 && angle2 == 90) {
            form_ = Form::TurnedBack;
            turn_ = theta_;
        } else if (angle1 == angle2) {
            form_ = Form::Turned;
        }
    }

    bool IsUsable() const { return scaleX_ != 0 && scaleY_ != 0; }

    // Takes off shift and centre, applies the linear part, divides by the scale and puts the
    // centre back. With centre 10, shift 5, scale 2 and no turn, output x 35 gives (35 - 5 - 10) /
    // 2 + 10 = 20.
    FloatPoint SourceOf(float x, float y) const {
        const FloatPoint uv = Linear(x - offX_ - cx_, y - offY_ - cy_);
        return {uv.x / scaleX_ + cx_, uv.y / scaleY_ + cy_};
    }

    // The output point whose source is (sx, sy): the linear part of SourceOf inverted.
    // False when it cannot be inverted.
    bool OutputOf(float sx, float sy, FloatPoint& output) const {
        // The images of the two unit vectors are the columns of the linear part whichever form is
        // in use, so one 2 × 2 inverse serves all forms and stays in step with Linear.
        const FloatPoint column1 = Linear(1, 0);
        const FloatPoint column2 = Linear(0, 1);
        const double det = static_cast<double>(column1.x) * column2.y - static_cast<double>(column2.x) * column1.y;
        if (det == 0) {
            return false;
        }
        const double u = (static_cast<double>(sx) - cx_) * scaleX_;
        const double v = (static_cast<double>(sy) - cy_) * scaleY_;
        output = {static_cast<float>((column2.y * u - column2.x * v) / det + offX_ + cx_),
                  static_cast<float>((-column1.y * u + column1.x * v) / det + offY_ + cy_)};
        return std::isfinite(output.x) && std::isfinite(output.y);
    }

  private:
    enum class Form { General = 1, Turned, TurnedBack };

    // (u, v) of the offset (qx, qy).
    FloatPoint Linear(float qx, float qy) const {
        switch (form_) {
            case Form::TurnedBack: {
                // A turn followed by a flip of the second coordinate. For 90 with 270, c is about
                // 0 and s about -1, so (qx, qy) comes out as about (qy, qx).
                const float c = std::cos(turn_);
                const float s = std::sin(turn_);
                return {c * qx - s * qy, -(c * qy + s * qx)};
            }
            case Form::Turned: {
                const float c = std::cos(theta_);
                const float s = std::sin(theta_);
                return {c * qx - s * qy, c * qy + s * qx};
            }
            case Form::General:
                break;
        }
        // Solves q = u · (cosTheta, sinTheta) + v · (cosPhi, sinPhi), which splits the offset into
        // parts along two axes that need not be perpendicular.
        const float sinTheta = std::sin(theta_);
        const float cosTheta = std::cos(theta_);
        const float cosPhi = std::cos(phi_);
        const float sinPhi = std::sin(phi_);
        float det = sinTheta * cosPhi - cosTheta * sinPhi;
        // The two axes fall on one line when the angles differ by 90 degrees, such as 0 and 90,
        // where phi is 180. Holding the divisor away from 0, with its sign kept, avoids a division
        // by zero.
        if (std::abs(det) < 0.00001f) {
            det = det < 0 ? -0.00001f : 0.00001f;
        }
        const float v = (sinTheta * qx - cosTheta * qy) / det;
        // Either row of the system gives u; the larger divisor keeps angles near 90 and 270
        // degrees from dividing by a cosine of almost nothing.
        const float u = std::abs(cosTheta) >= std::abs(sinTheta) ? (qx - cosPhi * v) / cosTheta
                                                                 : (qy - sinPhi * v) / sinTheta;
        return {u, v};
    }

    float cx_, cy_, offX_, offY_, scaleX_, scaleY_, theta_, phi_;
    Form form_ = Form::General;
    float turn_ = 0;
};

// One step of the transform blur's path: its weight and the turn and zoom it has reached.
struct BlurStep {
    float weight;
    float cos1, sin1, cos2, sin2;
    float zoomX, zoomY;
};

}  // namespace

bool TransformBlur(Picture& picture, int32_t cx, int32_t cy, float offX, float offY, float angle1,
                   float angle2, float zoomX, float zoomY, float samples, Rgb outside) {
    // Beyond 2^16 samples the float step count would stall before reaching them.
    constexpr float kMaxSamples = 65536;
    // The negated comparison refuses NaN too. At least 2 samples keep samples - 1 above 0 and give
    // at least one step with weight, so the later division by weights has a nonzero divisor.
    if (!(samples >= 2) || samples > kMaxSamples || zoomX == 0 || zoomY == 0 || EditablePixels(picture).empty()) {
        return false;
    }
    // Output is mapped back to source, so zooms enter as reciprocals and the step angles below are
    // negated: zoom 2 gives zx 0.5, and a step at t = 0.25 scales the distance by 0.875.
    const float zx = 1 / zoomX;
    const float zy = 1 / zoomY;
    const float a1 = angle1 * kTransformRadiansPerDegree;
    const float a2 = angle2 * kTransformRadiansPerDegree;
    const float ox = -offX;
    const float oy = -offY;
    const float shiftX = std::cos(a1) * ox - std::sin(a2) * oy;
    const float shiftY = std::sin(a1) * ox - std::cos(a2) * oy;
    std::vector<BlurStep> steps;
    for (float k = 0; k < samples; ++k) {
        const float ratio = k / (samples - 1);
        const float t = ratio * ratio;
        if (t == 0) {
            continue;  // a step of no weight adds nothing to the sums
        }
        steps.push_back({t, std::cos(-t * a1), std::sin(-t * a1), std::cos(-t * a2), std::sin(-t * a2),
                         (zx - 1) * t + 1, (zy - 1) * t + 1});
    }
    const PixelSampler sampler = PixelSampler::Of(picture);
    const int32_t width = picture.GetWidth();
    return RebuildRowsInParallel(picture, RowProgress(picture, picture.GetHeight()), [&](int32_t y, uint8_t* row) {
        const auto dy = static_cast<float>(y - cy);
        for (int32_t x = 0; x < width; ++x) {
            const auto dx = static_cast<float>(x - cx);
            float sums[3] = {0, 0, 0};
            float weights = 0;
            for (const BlurStep& step : steps) {
                const float u = step.zoomX * dx;
                const float v = step.zoomY * dy;
                // Reset for each step, because At mixes this colour in at the border and leaves it
                // where nothing is found. Such steps keep their weight, so the blur fades into the
                // outside colour.
                Rgb color = outside;
                sampler.At(step.cos1 * u - step.sin2 * v + step.weight * shiftX + static_cast<float>(cx),
                           step.sin1 * u + step.cos2 * v + step.weight * shiftY + static_cast<float>(cy), color,
                           OutsideSamples::Incoming);
                sums[0] += step.weight * color.red;
                sums[1] += step.weight * color.green;
                sums[2] += step.weight * color.blue;
                weights += step.weight;
            }
            WritePixel(row + static_cast<std::size_t>(x) * 3,
                       {ToChannel(sums[0] / weights), ToChannel(sums[1] / weights), ToChannel(sums[2] / weights)});
        }
    });
}

bool AffineTransform(Picture& picture, int32_t cx, int32_t cy, float offX, float offY, float angle1,
                     float angle2, float scaleX, float scaleY, Rgb tintColor, float tint, ColorRef fill) {
    const AffineMap map(cx, cy, offX, offY, angle1, angle2, scaleX, scaleY);
    if (!map.IsUsable() || EditablePixels(picture).empty()) {
        return false;
    }
    const PixelSampler sampler = PixelSampler::Of(picture);
    const int32_t width = picture.GetWidth();
    const Rgb fillColor = ToRgb(fill);
    return RebuildRowsInParallel(picture, RowProgress(picture, picture.GetHeight()), [&](int32_t y, uint8_t* row) {
        for (int32_t x = 0; x < width; ++x) {
            const FloatPoint source = map.SourceOf(static_cast<float>(x), static_cast<float>(y));
            Rgb color = fillColor;
            const bool found = sampler.At(source.x, source.y, color, OutsideSamples::Incoming);
            // Found pixels are tinted together with any fill mixed in at the border; the others
            // take the plain fill.
            WritePixel(row + static_cast<std::size_t>(x) * 3, found ? Tinted(color, tintColor, tint) : fillColor);
        }
    });
}

// Scales about the centre, turns, then shifts. With centre (0, 0), no shift, scale 2 and 90
// degrees, (1, 0) goes to about (0, 2).
FloatPoint TransformPoint(float px, float py, int32_t cx, int32_t cy, float offX, float offY, float angle1,
                          float scaleX, float scaleY) {
    const float a = angle1 * kTransformRadiansPerDegree;
    const float u = (px - static_cast<float>(cx)) * scaleX;
    const float v = (py - static_cast<float>(cy)) * scaleY;
    return {static_cast<float>(cx) + std::cos(a) * u - std::sin(a) * v + offX,
            static_cast<float>(cy) + std::sin(a) * u + std::cos(a) * v + offY};
}

// Gives the position AffineTransform would sample for the output point (px, py). The scales
// divide, so callers must pass nonzero ones.
FloatPoint InverseTransformPoint(float px, float py, int32_t cx, int32_t cy, float offX, float offY,
                                 float angle1, float angle2, float scaleX, float scaleY) {
    return AffineMap(cx, cy, offX, offY, angle1, angle2, scaleX, scaleY).SourceOf(px, py);
}

// Carries the rectangle's corners to the target, takes the upright box around them and fills that
// box by sampling the source backwards. The rectangle only bounds the work: with a slanted turn,
// source pixels beyond it that land in the box are pasted too.
bool PasteTransformed(Picture& picture, const Picture& source, int32_t left, int32_t top, int32_t right,
                      int32_t bottom, int32_t cx, int32_t cy, float offX, float offY, float angle1,
                      float angle2, float scaleX, float scaleY, Rgb tintColor, float tint, ColorRef fill) {
    const AffineMap map(cx, cy, offX, offY, angle1, angle2, scaleX, scaleY);
    // A copy when the source is the picture itself, which the paste changes.
    const PixelSource sourcePixels(source, &source == &picture ? PixelSource::Copy::Always
                                                               : PixelSource::Copy::WhenPacked);
    if (!map.IsUsable() || sourcePixels.IsEmpty() || !sourcePixels.HasSizeOf(picture)) {
        return false;
    }
    const std::span<uint8_t> pixels = EditablePixels(picture);
    if (pixels.empty()) {
        return false;
    }
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {right, bottom}, {left, bottom}}) {
        FloatPoint corner{};
        if (!map.OutputOf(static_cast<float>(x), static_cast<float>(y), corner)) {
            return false;
        }
        minX = first ? corner.x : std::min(minX, corner.x);
        maxX = first ? corner.x : std::max(maxX, corner.x);
        minY = first ? corner.y : std::min(minY, corner.y);
        maxY = first ? corner.y : std::max(maxY, corner.y);
        first = false;
    }
    // Must come before the clamping below: a box from -20 to -5 would be held to column 0 and
    // could be pasted there.
    if (maxX < 0 || maxY < 0 || minX > static_cast<float>(width - 1) || minY > static_cast<float>(height - 1)) {
        return true;  // the rectangle lands beside the picture
    }
    const auto hold = [](float value, int32_t last) {
        return static_cast<int32_t>(std::clamp(value, 0.0f, static_cast<float>(last)));
    };
    const PixelSampler sampler(sourcePixels.Bytes(), width, height, picture.GetSamplingMode());
    // floor and ceil widen the box to whole pixels: 2.3 to 7.1 becomes 2 to 8.
    for (int32_t y = hold(std::floor(minY), height - 1); y <= hold(std::ceil(maxY), height - 1); ++y) {
        for (int32_t x = hold(std::floor(minX), width - 1); x <= hold(std::ceil(maxX), width - 1); ++x) {
            const FloatPoint from = map.SourceOf(static_cast<float>(x), static_cast<float>(y));
            Rgb color = ToRgb(fill);
            // Where the source has nothing, the target pixel stays as it was; the fill colour
            // shows only where it is mixed in at the border.
            if (sampler.At(from.x, from.y, color, OutsideSamples::Incoming)) {
                WritePixel(&pixels[PixelOffset(x, y, width)], Tinted(color, tintColor, tint));
            }
        }
    }
    return true;
}

}  // namespace tarveny
