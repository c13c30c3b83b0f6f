#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarveny {

// The print layout: the twelve print sizes, each photo's cell and image box on the paper,
// and the packing of the cells into rows and pages. Everything is in printer pixels, from
// the printable page size and the printer's resolution.
//
// Products of a float and an integer are truncated, divisions of integers are integer
// divisions, as the print page has always laid pages out.

inline constexpr int32_t kPrintSizeCount = 12;
inline constexpr int32_t kPrintFullSize = 0;
inline constexpr int32_t kPrintJumbo = 1;
inline constexpr int32_t kPrintStandard = 3;
inline constexpr int32_t kPrintThumbnails = 5;
inline constexpr int32_t kPrintHalfFold = 10;

// One photo to print. The print page fills the photo's size and index; the layout fills
// the rest. The photo is printed turned by 90 degrees to the left when rotated is set, so
// that it covers imageHeight × imageWidth on the paper.
struct PrintItem {
    int32_t photoWidth = 0;
    int32_t photoHeight = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    // Relative to the cell.
    int32_t imageX = 0;
    int32_t imageY = 0;
    // In the picture's own orientation, before it is turned.
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    int32_t rotated = 0;
    int32_t page = 0;
    int32_t photoIndex = 0;

    bool operator==(const PrintItem&) const = default;
};

// The printable page in device pixels and the printer's resolution in dots per inch.
struct PrintPage {
    int32_t width = 0;
    int32_t height = 0;
    int32_t dpiX = 0;
    int32_t dpiY = 0;
};

struct FittedPicture {
    // The extents on the paper (exchanged when turned).
    int32_t width = 0;
    int32_t height = 0;
    bool turned = false;
};

struct PrintCell {
    int32_t width = 0;
    int32_t height = 0;
    int32_t imageX = 0;
    int32_t imageY = 0;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    bool rotated = false;
};

// The picture fitted into the box with its proportions; with turning allowed, turned when
// that covers more of the box (a tie keeps it upright). A picture without pixels gives 0 × 0.
FittedPicture FitIntoPage(int32_t pictureWidth, int32_t pictureHeight, int32_t boxWidth,
                          int32_t boxHeight, bool allowTurning);

// The cell of a photo at a print size, in the first or the second orientation.
PrintCell ComputePrintCell(int32_t sizeIndex, int32_t photoWidth, int32_t photoHeight,
                           bool secondOrientation, const PrintPage& page);

// Places every item: its cell, image box, rotation and page. False when a page cannot take
// even the first item that remains (a cell larger than the printable page).
bool LayoutPrintPages(int32_t sizeIndex, const PrintPage& page, std::vector<PrintItem>& items);

// Queries on a laid-out list.
int32_t CountPrintPages(const std::vector<PrintItem>& items);
int32_t CountItemsOnPage(const std::vector<PrintItem>& items, int32_t page);
// The position of the first item on the page, or -1.
int32_t FindFirstItemOfPage(const std::vector<PrintItem>& items, int32_t page);
// The photo index of the item at the position, or -1 past the end.
int32_t GetPrintItemPhoto(const std::vector<PrintItem>& items, int32_t position);
// A copy of the item at the position, or an all-zero item past the end.
PrintItem GetPrintItem(const std::vector<PrintItem>& items, int32_t position);

// The name of the layout menu ("Full size" ... "Label"); empty for any other index.
std::string GetPrintSizeName(int32_t sizeIndex);

}  // namespace tarveny
