#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

inline constexpr int32_t FW_THIN = 100;
inline constexpr int32_t FW_NORMAL = 400;
inline constexpr int32_t FW_BOLD = 700;

// A font as the program's windows describe it. height > 0 is the cell height in pixels
// (the character height plus the internal leading), height < 0 the character height, 0 a
// default height. Points convert at 96 dots per inch. Weights below FW_NORMAL draw regular,
// as the thin fonts of the windows did. escapement turns the text, in tenths of a degree
// counter-clockwise. Face names are the Windows ones ("Verdana"); the imaging services map
// them to the installed fonts.
struct LogFont {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    std::string faceName;

    bool operator==(const LogFont&) const = default;

    // The font of that face, height and weight.
    static LogFont Of(std::string face, int32_t height, int32_t weight = FW_NORMAL) {
        LogFont font;
        font.faceName = std::move(face);
        font.height = height;
        font.weight = weight;
        return font;
    }
};

// The height of a LogFont for a size in points: the negative character height at 96 dots
// per inch (points × 96 / 72, rounded).
inline int32_t LogFontHeightOfPoints(int32_t points) {
    return -static_cast<int32_t>((static_cast<int64_t>(points) * 96 + 36) / 72);
}

}  // namespace tarveny
