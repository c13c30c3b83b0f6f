/*
 * Computes where the movie sits and how the title reads, from the arguments alone and without
 * touching a widget. The player page calls these from its layout and its control update, so equal
 * input always gives equal output.
 */
#include "pages/player_layout.h"

#include <algorithm>

namespace tarveny {
namespace {

constexpr size_t kTitleCharacters = 60;

// UTF-8 bytes after the first of a character have the form 10xxxxxx; skipping them counts
// characters, not bytes.
bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The byte length of the first `count` characters, or npos when the text is not longer.
size_t PrefixBytes(const std::string& text, size_t count) {
    size_t characters = 0;
    for (size_t index = 0; index < text.size(); ++index) {
        if (IsContinuationByte(text[index])) {
            continue;
        }
        if (characters == count) {
            return index;
        }
        ++characters;
    }
    return std::string::npos;
}

}  // namespace

PixelRect FitMovieInArea(const PixelRect& area) {
    const int32_t width = area.Width();
    const int32_t height = area.Height();
    int32_t movieWidth = kMovieWidth;
    int32_t movieHeight = kMovieHeight;
    // An area of zero width or height skips the division and keeps the design size, which the
    // limits below then cut to the area.
    if ((width < kMovieWidth || height < kMovieHeight) && width > 0 && height > 0) {
        // The comparison takes the height's ratio as a 32-bit float, as the reference did.
        const double widthRatio = static_cast<double>(kMovieWidth) / width;
        const float heightRatio = static_cast<float>(kMovieHeight) / static_cast<float>(height);
        // The side with the larger ratio is the tighter one. An area of 366 by 549 gives 2.0
        // against 1.0, so the movie becomes 366 wide and 274 high, placed 137 below the top.
        if (widthRatio > heightRatio) {
            movieWidth = width;
            movieHeight = static_cast<int32_t>(kMovieHeight / widthRatio);
        } else {
            movieHeight = height;
            movieWidth = static_cast<int32_t>(kMovieWidth / heightRatio);
        }
    }
    const int32_t left = std::max(area.left, area.left + (width - movieWidth) / 2);
    const int32_t top = std::max(area.top, area.top + (height - movieHeight) / 2);
    return {left, top, std::min(area.right, left + movieWidth),
            std::min(area.bottom, top + movieHeight)};
}

std::string PlayerTitle(const std::string& title) {
    std::string shown = title;
    std::replace(shown.begin(), shown.end(), '_', ' ');
    const size_t cut = PrefixBytes(shown, kTitleCharacters);
    if (cut != std::string::npos) {
        shown = shown.substr(0, cut) + "...";
    }
    return shown;
}

}  // namespace tarveny
