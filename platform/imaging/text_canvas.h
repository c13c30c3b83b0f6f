#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarveny {

// Where text sits in its layout rectangle, along a line and across the lines.
enum class TextAlignment { Near = 1, Center, Far };

// Alignment values of the stored text styles: 0 near, 1 centre, 2 far; any other value
// keeps the default, near.
TextAlignment TextAlignmentFromValue(int32_t value);

enum class TextDirection { Horizontal = 1, Vertical };

struct TextFont {
    std::string family;  // a Windows name such as "Arial" is mapped to an installed font
    int32_t pixelSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

struct TextFormat {
    TextDirection direction = TextDirection::Horizontal;
    TextAlignment alignment = TextAlignment::Near;      // along the lines
    TextAlignment lineAlignment = TextAlignment::Near;  // of the lines in the rectangle
};

// A rectangle in pixels; (x, y) is the top-left corner.
struct CanvasRectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    // The rectangle with `amount` taken off every side.
    CanvasRectangle Shrunk(double amount) const {
        return {x + amount, y + amount, width - 2 * amount, height - 2 * amount};
    }
};

// A colour value (red in the low byte, green, blue) with an opacity, 0 (invisible) to
// 255 (opaque).
struct CanvasColor {
    uint32_t colorValue = 0;
    uint8_t opacity = 255;
};

// Draws rectangles and text over a copy of an RGB picture, then hands rows of the result
// back. Pixels are red, green, blue bytes, top row first, rows unpadded. Text is laid out
// in its rectangle with word wrap (a word longer than a line is broken) and clipped to
// it; vertical text is laid out in the rectangle turned on its side and turned 90 degrees
// clockwise, so its lines read downwards and the first line is on the right. A text drawn
// as a path has the same layout as the plain string.
class TextCanvas {
public:
    // Copies `rgb`, which must hold width x height x 3 bytes. Nothing while the imaging
    // services are not started, for a size below 1 x 1 or when memory runs out.
    static std::optional<TextCanvas> Create(std::span<const uint8_t> rgb, int32_t width,
                                            int32_t height);

    TextCanvas(TextCanvas&&) noexcept;
    TextCanvas& operator=(TextCanvas&&) noexcept;
    ~TextCanvas();

    int32_t Width() const;
    int32_t Height() const;

    // Smooth text and path edges; on by default.
    void SetAntialias(bool antialias);

    void FillRectangle(const CanvasRectangle& rectangle, CanvasColor color);
    // Outlines the rectangle with a one-pixel pen; the outline covers the columns x to
    // x + width and the rows y to y + height.
    void OutlineRectangle(const CanvasRectangle& rectangle, CanvasColor color);

    // Draws the text with a solid brush. False when the font size is below 1 pixel.
    bool DrawString(std::string_view text, const TextFont& font, const TextFormat& format,
                    const CanvasRectangle& layout, CanvasColor color);
    // Turns the text into a path, outlines it with a one-pixel pen and then, when given,
    // fills it. False when the font size is below 1 pixel.
    bool DrawStringPath(std::string_view text, const TextFont& font, const TextFormat& format,
                        const CanvasRectangle& layout, CanvasColor outline,
                        std::optional<CanvasColor> fill);

    // Writes the rows firstRow to firstRow + rowCount - 1, limited to the picture, into
    // `rgb`, a block of the canvas's size. False when the block's size differs.
    bool CopyRowsTo(std::span<uint8_t> rgb, int32_t firstRow, int32_t rowCount) const;
    bool CopyTo(std::span<uint8_t> rgb) const { return CopyRowsTo(rgb, 0, Height()); }

private:
    struct Impl;
    explicit TextCanvas(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace tarveny
