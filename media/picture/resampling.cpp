/*
 * Resizes pictures in two ways. Resample, ResampleNearest and ResampleAllFrames get their size
 * from TargetSize and step through the old frame by old size / new size, adding the step up from
 * 0. FitInto and FitWindowInto get theirs from FitIntoSize, leave the pixels to BicubicResizer and
 * refuse a packed picture instead of unpacking it. The old pixels are the input throughout, so the
 * new frame is built in its own memory and replaces them only when it is complete.
 */
#include "media/picture/resampling.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "core/math/arithmetic.h"
#include "core/picture/bicubic_resizer.h"
#include "core/picture/picture.h"
#include "core/picture/picture_limits.h"
#include "media/picture/frame_builder.h"
#include "media/picture/picture_pixels.h"
#include "media/picture/pixel_sampler.h"
#include "media/picture/row_progress.h"

namespace tarveny {
namespace {

int32_t Rounded(float value) {
    // Halves go up, as in 66.5 to 67; the truncation makes this rounding to nearest for values
    // from 0 up.
    return TruncateToInt32(value + 0.5f);
}

PictureSize AtLeastOnePixel(PictureSize size) {
    // Extreme proportions can round a side to 0: 1000 × 1 fitted into 100 × 100 gives a height of
    // 0.1, which becomes 1 here.
    return {std::max(size.width, 1), std::max(size.height, 1)};
}

// FitInto's target: the largest size of the picture's proportions in the box, rounded.
PictureSize FitIntoSize(int32_t width, int32_t height, int32_t boxWidth, int32_t boxHeight) {
    const float widthRatio = static_cast<float>(boxWidth) / static_cast<float>(width);
    const float heightRatio = static_cast<float>(boxHeight) / static_cast<float>(height);
    // The smaller ratio decides which side fills the box: 400 × 300 in 200 × 200 has ratios 0.5
    // and 0.67, so the width fills it and the height is 300 × 200 / 400 = 150. The product comes
    // before the division, unlike in FitKeepingAspect, so the two can round differently.
    return AtLeastOnePixel(
        widthRatio >= heightRatio
            ? PictureSize{Rounded(static_cast<float>(width) * boxHeight / height), boxHeight}
            : PictureSize{boxWidth, Rounded(static_cast<float>(height) * boxWidth / width)});
}

// The resamplers' target: the box, or the size fitting it. Empty (0 × 0) when the box is
// refused or the target is larger than the picture and enlarging is refused.
PictureSize TargetSize(const Picture& picture, int32_t width, int32_t height, AspectRatio aspect,
                       Enlarging enlarging) {
    if (width < 1 || height < 1 || !picture.HasPixels()) {
        return {};
    }
    const PictureSize target = aspect == AspectRatio::Kept
                                   ? FitKeepingAspect(width, height, picture.GetWidth(), picture.GetHeight())
                                   : PictureSize{width, height};
    // One side larger than the picture is enough to refuse; ComputeScaledSize asks for both.
    if (enlarging == Enlarging::Refused &&
        (target.width > picture.GetWidth() || target.height > picture.GetHeight())) {
        return {};
    }
    return target;
}

// Holds a size within maxWidth × maxHeight, keeping the source's proportions.
PictureSize HoldWithin(PictureSize size, int32_t sourceWidth, int32_t sourceHeight,
                       int32_t maxWidth, int32_t maxHeight) {
    // The width is held first and the height then tested on the result. For a 4000 × 3000 source,
    // 2000 × 1500 within 1000 × 600 becomes 1000 × 750 and then 800 × 600. The products are taken
    // in 64 bits because two large sides overflow 32.
    if (size.width > maxWidth) {
        size = {maxWidth, static_cast<int32_t>(int64_t{maxWidth} * sourceHeight / sourceWidth)};
    }
    if (size.height > maxHeight) {
        size = {static_cast<int32_t>(int64_t{maxHeight} * sourceWidth / sourceHeight), maxHeight};
    }
    return AtLeastOnePixel(size);
}

bool HasMaximum(int32_t maxWidth, int32_t maxHeight) {
    // A -1 on either side switches off both limits.
    return maxWidth != -1 && maxHeight != -1;
}

// One frame resampled by accumulated positions, as Resample and ResampleAllFrames walk it;
// the hook comes before each output row.
template <typename BeforeRow>
bool SampleFrame(const PixelSampler& sampler, int32_t sourceWidth, int32_t sourceHeight,
                 PictureSize target, Smoothing smoothing, const BeforeRow& beforeRow,
                 uint8_t* out) {
    // Positions are those of a target pixel's top-left corner, not its centre: from 400 to 200
    // columns the step is 2 and columns 0, 2, 4 are sampled; from 100 to 200 it is 0.5 and the
    // last position is 99.5.
    const float stepX = static_cast<float>(sourceWidth) / static_cast<float>(target.width);
    const float stepY = static_cast<float>(sourceHeight) / static_cast<float>(target.height);
    float sourceY = 0;
    for (int32_t y = 0; y < target.height; ++y, sourceY += stepY) {
        // A refusal leaves the output partly filled, so a caller whose hook can refuse must drop
        // the frame.
        if (!beforeRow(y)) {
            return false;
        }
        float sourceX = 0;
        for (int32_t x = 0; x < target.width; ++x, sourceX += stepX) {
            Rgb color;
            if (smoothing == Smoothing::Bicubic) {
                sampler.Bicubic(sourceX, sourceY, color);
            } else {
                // At follows the sampler's mode, so a picture set to nearest sampling is not
                // smoothed here. Skipped matters at the far edge: at 99.5 of 100 columns the
                // missing neighbour is left out of the mean instead of tinting it.
                sampler.At(sourceX, sourceY, color, OutsideSamples::Skipped);
            }
            WritePixel(out + PixelOffset(x, y, target.width), color);
        }
    }
    return true;
}

// Where a window's samples put the target's pixels along one axis: target pixel j centred
// at origin + j × step on the picture, and the run first .. end − 1 of those whose centres
// fall on the picture's pixels (from −0.5 to length − 0.5). Nothing for values that are not
// finite or steps that are not positive.
struct WindowSpan {
    double origin;
    double step;
    int32_t first;
    int32_t end;
};

// Each target pixel stands for `ratio` window samples and is centred in the middle of them. A
// window from -50 to 50 with 100 samples and 50 target pixels has a sample step of 1, a ratio of
// 2, a step of 2 and an origin of -49.5. On a picture 100 long the run is 25..49, since pixel 25
// is the first one on the picture, at 0.5. The lengths must be at least 1, as they are divisors.
std::optional<WindowSpan> SpanOnPicture(float from, float to, int32_t windowLength,
                                        int32_t targetLength, int32_t length) {
    const double sampleStep = (static_cast<double>(to) - from) / windowLength;
    const double ratio = static_cast<double>(windowLength) / targetLength;
    const double step = sampleStep * ratio;
    const double origin = from + (0.5 * ratio - 0.5) * sampleStep;
    if (!std::isfinite(origin) || !std::isfinite(step) || step <= 0) {
        return std::nullopt;
    }
    const auto index = [&](double position) {
        const double j = std::ceil((position - origin) / step);
        // Clamped while still a double, because a tiny step can make the quotient too large for an
        // int32_t.
        return static_cast<int32_t>(std::clamp(j, 0.0, static_cast<double>(targetLength)));
    };
    // Both ends are rounded up, which makes the range half-open: a centre at exactly -0.5 belongs
    // to it, one at length - 0.5 does not.
    return WindowSpan{origin, step, index(-0.5), index(length - 0.5)};
}

}  // namespace

PictureSize FitKeepingAspect(int32_t boxWidth, int32_t boxHeight, int32_t width, int32_t height) {
    // Without a source size there are no proportions to keep, so the box itself is the answer.
    if (width < 1 || height < 1) {
        return AtLeastOnePixel({boxWidth, boxHeight});
    }
    const float widthRatio = static_cast<float>(boxWidth) / static_cast<float>(width);
    const float heightRatio = static_cast<float>(boxHeight) / static_cast<float>(height);
    // The side with the smaller ratio fills the box and the other follows from that ratio; on
    // equal ratios the height is taken as the filled side.
    if (heightRatio > widthRatio) {
        return AtLeastOnePixel({boxWidth, Rounded(static_cast<float>(height) * widthRatio)});
    }
    return AtLeastOnePixel({Rounded(static_cast<float>(width) * heightRatio), boxHeight});
}

PictureSize ComputeScaledSize(int32_t sourceWidth, int32_t sourceHeight, int32_t boxWidth,
                              int32_t boxHeight, AspectRatio aspect, Enlarging enlarging,
                              int32_t maxWidth, int32_t maxHeight) {
    PictureSize size{boxWidth, boxHeight};
    // The maximum applies only together with kept proportions; a free box is not held to it.
    if (aspect == AspectRatio::Kept && sourceWidth >= 1 && sourceHeight >= 1) {
        size = FitKeepingAspect(boxWidth, boxHeight, sourceWidth, sourceHeight);
        if (HasMaximum(maxWidth, maxHeight)) {
            size = HoldWithin(size, sourceWidth, sourceHeight, maxWidth, maxHeight);
        }
    }
    // Unlike the resamplers, this falls back to the source size instead of failing, and only when
    // both sides would grow. A 200 × 50 box for a 100 × 100 source stays 200 × 50.
    if (enlarging == Enlarging::Refused && size.width > sourceWidth && size.height > sourceHeight) {
        size = {sourceWidth, sourceHeight};
    }
    return AtLeastOnePixel(size);
}

bool Resample(Picture& picture, int32_t width, int32_t height, AspectRatio aspect,
              Enlarging enlarging, Smoothing smoothing, const ProgressCallback& callback) {
    const PictureSize target = TargetSize(picture, width, height, aspect, enlarging);
    // The size is settled first, so a refused box does not unpack the picture. The unpacking
    // itself is needed because PixelSampler::Of finds nothing in a packed picture.
    if (target.width < 1 || EditablePixels(picture).empty() ||
        !CanTakeSize(picture, target.width, target.height)) {
        return false;
    }
    RowProgress progress(picture, target.height);
    progress.AlsoTo(callback, "Opening photo", target.height - 1);
    std::vector<uint8_t> frame(FrameByteCount(target.width, target.height));
    // The sampler views the picture's own pixels, so they must stay in place until AdoptPixels.
    // When progress stops the work, the new frame is simply dropped.
    if (!SampleFrame(PixelSampler::Of(picture), picture.GetWidth(), picture.GetHeight(), target,
                     smoothing, progress, frame.data())) {
        return false;
    }
    return picture.AdoptPixels(std::move(frame), target.width, target.height);
}

bool ResampleNearest(Picture& picture, int32_t width, int32_t height, AspectRatio aspect,
                     Enlarging enlarging, int32_t maxWidth, int32_t maxHeight) {
    // Enlarging is allowed for now, because the maximum may still shrink the target. A box of 1600
    // × 1200 for an 800 × 600 picture with a maximum of 400 × 300 ends at 400 × 300 and must not
    // be refused; the real test follows below.
    PictureSize target = TargetSize(picture, width, height, aspect, Enlarging::Allowed);
    if (target.width < 1) {
        return false;
    }
    const int32_t sourceWidth = picture.GetWidth();
    const int32_t sourceHeight = picture.GetHeight();
    if (aspect == AspectRatio::Kept && HasMaximum(maxWidth, maxHeight)) {
        target = HoldWithin(target, sourceWidth, sourceHeight, maxWidth, maxHeight);
    }
    if (enlarging == Enlarging::Refused && (target.width > sourceWidth || target.height > sourceHeight)) {
        return false;
    }
    // Reads plain pixels in place and a packed picture through an unpacked copy, so no
    // EditablePixels call is needed for reading.
    const PixelSource source(picture);
    const float stepX = static_cast<float>(sourceWidth) / static_cast<float>(target.width);
    const float stepY = static_cast<float>(sourceHeight) / static_cast<float>(target.height);
    // At the same width the steps are 1, and the float sums stay whole below 2^24: every
    // column reads itself, so rows are copied whole.
    const bool columnsKept = target.width == sourceWidth && sourceWidth <= (1 << 24);
    float sourceY = 0;
    return BuildFrame(picture, target.width, target.height, target.height, NoProgress,
                      [&](int32_t y, std::vector<uint8_t>& frame) {
                          // Accumulated float steps drift, and can reach the row past the
                          // last one: indices are held inside the picture.
                          const int32_t row = std::min(TruncateToInt32(sourceY), sourceHeight - 1);
                          // The position carries over from row to row, so the rows must be built
                          // one after another from the top, not in parallel bands.
                          sourceY += stepY;
                          if (columnsKept) {
                              std::copy_n(source.At(0, row), FrameByteCount(target.width, 1),
                                          &frame[PixelOffset(0, y, target.width)]);
                              return;
                          }
                          float sourceX = 0;
                          for (int32_t x = 0; x < target.width; ++x, sourceX += stepX) {
                              // Halving 100 columns reads 0, 2, 4 and so on up to 98; no
                              // neighbours are mixed in, so colours stay exactly those of the
                              // picture.
                              const int32_t column = std::min(TruncateToInt32(sourceX), sourceWidth - 1);
                              std::copy_n(source.At(column, row), 3,
                                          &frame[PixelOffset(x, y, target.width)]);
                          }
                      });
}

bool ResampleAllFrames(Picture& picture, int32_t width, int32_t height, AspectRatio aspect,
                       Enlarging enlarging) {
    const PictureSize target = TargetSize(picture, width, height, aspect, enlarging);
    // The pixel limit is tested directly instead of through CanTakeSize, which would refuse a new
    // size for an animated picture. Here it is possible because the frames are all replaced
    // together.
    if (target.width < 1 || !IsPictureSizeAllowed(target.width, target.height) ||
        EditablePixels(picture).empty()) {
        return false;
    }
    const int32_t sourceWidth = picture.GetWidth();
    const int32_t sourceHeight = picture.GetHeight();
    const std::size_t sourceBytes = FrameByteCount(sourceWidth, sourceHeight);
    const std::size_t targetBytes = FrameByteCount(target.width, target.height);
    const int32_t frameCount = picture.GetFrameCount();
    if (frameCount < 2) {
        std::vector<uint8_t> frame(targetBytes);
        SampleFrame(PixelSampler::Of(picture), sourceWidth, sourceHeight, target,
                    Smoothing::Bilinear, NoProgress, frame.data());
        return picture.AdoptPixels(std::move(frame), target.width, target.height);
    }
    std::vector<uint8_t> frames(targetBytes * static_cast<std::size_t>(frameCount));
    for (int32_t i = frameCount - 1; i >= 0; --i) {
        // Built from frame i's bytes, since PixelSampler::Of would view the current frame each
        // time.
        const PixelSampler sampler({picture.GetFramePixels(i), sourceBytes}, sourceWidth,
                                   sourceHeight, picture.GetSamplingMode());
        // Frame i goes to its own slot, targetBytes × i, so the frames keep their order.
        SampleFrame(sampler, sourceWidth, sourceHeight, target, Smoothing::Bilinear, NoProgress,
                    &frames[targetBytes * static_cast<std::size_t>(i)]);
    }
    return picture.AdoptFrames(std::move(frames), target.width, target.height);
}

bool FitInto(Picture& picture, int32_t boxWidth, int32_t boxHeight, Enlarging enlarging) {
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    // A packed block is not a plain frame, and the resizer is given the bytes as one.
    if (boxWidth < 1 || boxHeight < 1 || !picture.HasPixels() || picture.IsPacked()) {
        return false;
    }
    const PictureSize target = FitIntoSize(width, height, boxWidth, boxHeight);
    if (enlarging == Enlarging::Refused && (target.width > width || target.height > height)) {
        return false;
    }
    std::vector<uint8_t> resized = BicubicResizer::ResizePixels(
        {picture.GetPixels(), FrameByteCount(width, height)}, width, height, target.width,
        target.height);
    // Tested before the picture is cleared, so a failed resize leaves it as it was.
    if (resized.empty()) {
        return false;
    }
    picture.Clear();
    picture.SetPixels(std::move(resized), target.width, target.height);
    return true;
}

// The window's width and height count its samples, while x1..x2 and y1..y2 are positions on the
// picture and may reach beyond it. The proportions and the enlarging test therefore go by the
// window, not by the picture.
bool FitWindowInto(Picture& picture, const PictureWindow& window, Rgb outside, int32_t boxWidth,
                   int32_t boxHeight, Enlarging enlarging) {
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    if (boxWidth < 1 || boxHeight < 1 || window.width < 1 || window.height < 1 ||
        !picture.HasPixels() || picture.IsPacked() ||
        picture.GetSamplingMode() != Picture::kBilinearSampling) {
        return false;
    }
    const PictureSize target = FitIntoSize(window.width, window.height, boxWidth, boxHeight);
    if (enlarging == Enlarging::Refused &&
        (target.width > window.width || target.height > window.height)) {
        return false;
    }
    const auto across = SpanOnPicture(window.x1, window.x2, window.width, target.width, width);
    const auto down = SpanOnPicture(window.y1, window.y2, window.height, target.height, height);
    if (!across || !down) {
        return false;
    }
    const int32_t spanWidth = across->end - across->first;
    const int32_t spanHeight = down->end - down->first;
    // A window lying wholly beside the picture has an empty span; the result is then a frame of
    // the outside colour, not a failure.
    const bool onPicture = spanWidth > 0 && spanHeight > 0;
    std::vector<uint8_t> frame(FrameByteCount(target.width, target.height));
    // The outside colour around the part on the picture, which the resizer writes in place.
    for (int32_t y = 0; y < target.height; ++y) {
        const bool rowOnPicture = onPicture && y >= down->first && y < down->end;
        for (int32_t x = 0; x < target.width; ++x) {
            if (rowOnPicture && x == across->first) {
                // Jumps over the part the resizer fills: with a span of 25..49, x is set to 49 and
                // the loop's increment goes on at 50.
                x = across->end - 1;
                continue;
            }
            WritePixel(&frame[PixelOffset(x, y, target.width)], outside);
        }
    }
    if (onPicture) {
        // The resizer sees only the span, so its origin moves to the centre of the span's first
        // pixel: -49.5 + 25 × 2 = 0.5 in the case above.
        const BicubicResizer resizer(width, height,
                                     {.left = across->origin + across->first * across->step,
                                      .top = down->origin + down->first * down->step,
                                      .stepX = across->step,
                                      .stepY = down->step},
                                     spanWidth, spanHeight);
        // The resizer writes into the middle of the full frame, so it gets the offset of the
        // span's first pixel and the full row length as the distance between rows. For a first
        // pixel at (25, 10) in a frame 50 wide the offset is (10 × 50 + 25) × 3 = 1575.
        const std::size_t start = PixelOffset(across->first, down->first, target.width);
        if (!resizer.IsValid() ||
            !resizer.Resize({picture.GetPixels(), FrameByteCount(width, height)},
                            std::span<uint8_t>(frame).subspan(start),
                            static_cast<std::size_t>(target.width) * 3)) {
            return false;
        }
    }
    // The resizer has read the old pixels by now, and no failure return is left after this point.
    picture.Clear();
    picture.SetPixels(std::move(frame), target.width, target.height);
    return true;
}

}  // namespace tarveny
