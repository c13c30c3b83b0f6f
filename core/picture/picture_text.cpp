// The text drawing of Picture: a style (FontInfo) turned into canvas operations over the
// picture's RGB blocks. The canvas works on a copy of a block and writes the result back.
#include "core/picture/picture.h"

#include <cmath>
#include <optional>
#include <span>

#include "core/picture/font_info.h"
#include "platform/imaging/imaging_service.h"
#include "platform/imaging/text_canvas.h"

namespace tarveny {
namespace {

// The styles keep opacities as percentages; the drawing takes truncate(percent × 2.55 +
// 0.5), held to 0..255 for values outside 0..100.
uint8_t OpacityOfPercent(double percent) {
    const double opacity = std::trunc(percent * 2.55 + 0.5);
    if (!(opacity > 0)) {
        return 0;
    }
    return opacity >= 255 ? 255 : static_cast<uint8_t>(opacity);
}

// DrawTextInRect reads the alphas as transparencies.
uint8_t OpacityOfTransparency(double percent) { return OpacityOfPercent(100.0 - percent); }

TextFont FontOf(const FontInfo& style) {
    return TextFont{style.fontName, style.fontSize, style.bold,
                    style.italic,   style.underline, style.strikeOut};
}

TextFormat FormatOf(const FontInfo& style) {
    return TextFormat{style.direction == 0 ? TextDirection::Vertical : TextDirection::Horizontal,
                      TextAlignmentFromValue(style.horizontalAlignment),
                      TextAlignmentFromValue(style.verticalAlignment)};
}

// Draws with `draw` on a canvas over the block and writes the rows firstRow to
// firstRow + rowCount - 1 back. False when no canvas could be made or `draw` fails.
template <typename Draw>
bool DrawOnBlock(std::span<uint8_t> block, int32_t width, int32_t height, int32_t firstRow,
                 int32_t rowCount, const FontInfo& style, Draw draw) {
    auto canvas = TextCanvas::Create(block, width, height);
    if (!canvas) {
        return false;
    }
    canvas->SetAntialias(style.antialias);
    const bool drawn = draw(*canvas);
    return canvas->CopyRowsTo(block, firstRow, rowCount) && drawn;
}

}  // namespace

bool Picture::DrawTextOnPicture(const std::string& text, const FontInfo& style) {
    if (!ImagingService::IsStarted() || packed_ || !HasPixels()) {
        return false;
    }
    const std::span<uint8_t> pixels(GetPixels(), FrameBytes());
    return DrawOnBlock(pixels, width_, height_, 0, height_, style, [&](TextCanvas& canvas) {
        CanvasRectangle layout{0, 0, width_ - 1.0, height_ - 1.0};
        if (style.hasFrame && width_ > 4 && height_ > 4) {
            const uint8_t frameOpacity = OpacityOfPercent(style.frameAlpha);
            if (style.hasBorder) {
                canvas.FillRectangle(layout, {style.borderColor, frameOpacity});
                layout = layout.Shrunk(1);
            }
            canvas.FillRectangle(layout, {style.frameColor, frameOpacity});
            layout = layout.Shrunk(2);
        }
        const uint8_t textOpacity = OpacityOfPercent(style.fontAlpha);
        const CanvasColor textColor{style.fontColor, textOpacity};
        if (!style.useEdges) {
            return canvas.DrawString(text, FontOf(style), FormatOf(style), layout, textColor);
        }
        const std::optional<CanvasColor> fill =
            style.fill ? std::optional(CanvasColor{style.fillColor, textOpacity}) : std::nullopt;
        return canvas.DrawStringPath(text, FontOf(style), FormatOf(style), layout, textColor,
                                     fill);
    });
}

bool Picture::DrawTextInRect(const std::string& text, const FontInfo& style, int32_t x,
                             int32_t y, int32_t width, int32_t height, FrameCopy frames) {
    if (!ImagingService::IsStarted() || packed_ || !HasPixels()) {
        return false;
    }
    const auto drawText = [&](TextCanvas& canvas) {
        CanvasRectangle layout{static_cast<double>(x), static_cast<double>(y),
                               static_cast<double>(width), static_cast<double>(height)};
        if (style.hasFrame && width > 4 && height > 4) {
            canvas.FillRectangle(layout, {style.frameColor, OpacityOfTransparency(style.frameAlpha)});
            if (style.hasBorder) {
                canvas.OutlineRectangle(layout,
                                        {style.borderColor, OpacityOfTransparency(style.fontAlpha)});
            }
            layout = layout.Shrunk(4);
        }
        // The text is always a path here, and it is filled only with a border.
        const CanvasColor textColor{style.fontColor, OpacityOfTransparency(style.fontAlpha)};
        return canvas.DrawStringPath(text, FontOf(style), FormatOf(style), layout, textColor,
                                     style.hasBorder ? std::optional(textColor) : std::nullopt);
    };

    bool drawn = true;
    if (frames == FrameCopy::AllFrames && HasValidFrames()) {
        for (int32_t index = 0; index < frameCount_; ++index) {
            const std::span<uint8_t> frame(GetFramePixels(index), FrameBytes());
            drawn = DrawOnBlock(frame, width_, height_, y, height, style, drawText) && drawn;
        }
        LoadFrame(currentFrame_);
    } else {
        const std::span<uint8_t> pixels(GetPixels(), FrameBytes());
        drawn = DrawOnBlock(pixels, width_, height_, y, height, style, drawText);
        if (HasValidFrames()) {
            StoreFrame(currentFrame_);
        }
    }
    changed_ = true;
    return drawn;
}

}  // namespace tarveny
