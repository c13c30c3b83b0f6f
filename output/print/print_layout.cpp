// The pages are laid out one at a time: the page's items are placed in rows in the first
// orientation, then counted again in the second, and the orientation that places more wins
// (a tie keeps the first). Rows are spread across as they are finished; once every page is
// laid out, each page's rows are spread down the paper.
#include "output/print/print_layout.h"

#include <algorithm>
#include <array>

namespace tarveny {
namespace {

// The table index is the print size index, so a row's place must agree with the kPrint constants.
// The rows with 0 × 0 have no fixed measures: ComputePrintCell sends those two sizes to functions
// that work from the page instead.
struct PrintSizeMeasures {
    const char* name;
    // Inches, first orientation (width, height).
    float first;
    float second;
};

constexpr std::array<PrintSizeMeasures, kPrintSizeCount> kPrintSizes = {{
    {"Full size", 0, 0},
    {"Jumbo 8x10", 10, 8},
    {"Medium 5x7", 7, 5},
    {"Standard 4x6", 6, 4},
    {"Small 3.5x5", 5, 3.5f},
    {"Thumbnails", 1.35f, 1},
    {"Business card", 3.5f, 2},
    {"Wallet size", 3.5f, 2.5f},
    {"Greeting card", 5.5f, 3.5f},
    {"CD cover", 4.75f, 4.75f},
    {"Half Fold", 0, 0},
    {"Label", 2.25f, 3.5f},
}};

// Turned into pixels with dpiX alone, and that one pixel count then serves both across and down.
constexpr float kPrintGapInches = 0.2f;

int32_t Truncated(float value) {
    return static_cast<int32_t>(value);
}

// Thumbnails stay packed from the top left corner with just the gap between them, both across and
// down.
bool SpreadsRows(int32_t sizeIndex) {
    return sizeIndex != kPrintThumbnails;
}

// Full size and half fold compute the same cell whatever the orientation, so a second count could
// not win. Thumbnails are kept to their first orientation.
bool TriesSecondOrientation(int32_t sizeIndex) {
    return sizeIndex != kPrintFullSize && sizeIndex != kPrintThumbnails && sizeIndex != kPrintHalfFold;
}

// The cell is exactly the fitted picture, so the image offset stays 0. For a 3000 × 2000 photo on
// a 2400 × 3000 page the turned fit wins: the cell is 2000 × 3000, while the image box is
// exchanged back to 3000 × 2000, the picture's own orientation.
PrintCell FullSizeCell(int32_t photoWidth, int32_t photoHeight, const PrintPage& page) {
    const FittedPicture fitted = FitIntoPage(photoWidth, photoHeight, page.width, page.height, true);
    PrintCell cell;
    cell.width = fitted.width;
    cell.height = fitted.height;
    cell.rotated = fitted.turned;
    cell.imageWidth = fitted.turned ? fitted.height : fitted.width;
    cell.imageHeight = fitted.turned ? fitted.width : fitted.height;
    return cell;
}

// An unfolded card of two panels side by side; the turned photo, with a margin around it,
// goes on the right-hand panel.
PrintCell HalfFoldCell(int32_t photoWidth, int32_t photoHeight, const PrintPage& page) {
    const int32_t margin = Truncated(kPrintGapInches * static_cast<float>(page.dpiX));
    // The photo lies turned, so its height runs across a panel, and the two panels double it. With
    // a margin of 60, a 1380 × 880 photo asks for a card of 2000 × 1500; a 4000 × 3000 page scales
    // that to 4000 × 3000.
    const FittedPicture card = FitIntoPage(2 * (photoHeight + 2 * margin), photoWidth + 2 * margin,
                                           page.width, page.height, false);
    PrintCell cell;
    cell.width = card.width;
    cell.height = card.height;
    cell.imageX = cell.width / 2 + margin;
    cell.imageY = margin;
    // Given before turning, so the image width is taken from the cell's height. In the 4000 × 3000
    // card it is 2880 and the height 1880; on paper the photo spans 2060 to 3940 across, inside
    // the right panel.
    cell.imageWidth = cell.height - 2 * margin;
    cell.imageHeight = cell.width / 2 - 2 * margin;
    cell.rotated = true;
    return cell;
}

// The cell comes from the table alone; the photo only decides the image box within it. At 300 dpi
// the 4x6 size gives 1800 × 1200, or 1200 × 1800 in the second orientation.
PrintCell MeasuredCell(int32_t sizeIndex, int32_t photoWidth, int32_t photoHeight,
                       bool secondOrientation, const PrintPage& page) {
    float across = kPrintSizes[sizeIndex].first;
    float down = kPrintSizes[sizeIndex].second;
    if (secondOrientation) {
        std::swap(across, down);
    }
    PrintCell cell;
    cell.width = Truncated(static_cast<float>(page.dpiX) * across);
    cell.height = Truncated(static_cast<float>(page.dpiY) * down);
    const FittedPicture fitted = FitIntoPage(photoWidth, photoHeight, cell.width, cell.height,
                                             sizeIndex != kPrintThumbnails);
    cell.rotated = fitted.turned;
    cell.imageWidth = fitted.turned ? fitted.height : fitted.width;
    cell.imageHeight = fitted.turned ? fitted.width : fitted.height;
    // Centring uses the extents on paper, not imageWidth and imageHeight, which are exchanged for
    // a turned photo. A 3600 × 1200 photo in an 1800 × 1200 cell becomes 1800 × 600 and starts at
    // imageY 300.
    cell.imageX = cell.width / 2 - fitted.width / 2;
    cell.imageY = cell.height / 2 - fitted.height / 2;
    return cell;
}

// Places the items of one page from `first` on, in one orientation. Gives the number of
// items placed and the page's row count.
struct PagePlacement {
    int32_t placed = 0;
    int32_t rows = 0;
};

// Holds references to the page and the items, so both must outlive it. Place writes straight into
// the items; a mere trial needs its own copy of the list.
class PagePlacer {
public:
    PagePlacer(int32_t sizeIndex, const PrintPage& page, std::vector<PrintItem>& items)
        : sizeIndex_(sizeIndex),
          page_(page),
          items_(items),
          gap_(Truncated(kPrintGapInches * static_cast<float>(page.dpiX))) {}

    // On a 2400 × 3150 page at 300 dpi, 3.5x5 cells of 1500 × 1050 go one to a row at y 0 and
    // 1110, and a third would end at 3270, so 2 are placed. Turned to 1050 × 1500 they go two to a
    // row at y 0 and 1560, so 4 are placed.
    PagePlacement Place(size_t first, int32_t pageNumber, bool secondOrientation) {
        PagePlacement result;
        int32_t x = 0;
        int32_t y = 0;
        int32_t lowestBottom = 0;
        rowStart_ = first;
        for (size_t index = first; index < items_.size(); ++index) {
            PrintItem& item = items_[index];
            const PrintCell cell = ComputePrintCell(sizeIndex_, item.photoWidth, item.photoHeight,
                                                    secondOrientation, page_);
            if (x + cell.width > page_.width) {
                // The finished row has to be spread before rowStart_ moves on to the new one.
                SpreadRow(index, x);
                // Measured from the lowest bottom so far, since cells in a row can differ in
                // height and the new row must clear the tallest.
                y = lowestBottom + gap_;
                x = 0;
                // A cell wider than the page would fit in no row, so the page ends here even when
                // there is height left.
                if (y + cell.height > page_.height || cell.width > page_.width) {
                    return result;
                }
                rowStart_ = index;
                ++result.rows;
            } else if (y + cell.height > page_.height) {
                return result;
            } else if (result.placed == 0) {
                result.rows = 1;
            }
            Store(item, cell, x, y, pageNumber);
            lowestBottom = std::max(lowestBottom, y + cell.height);
            x += cell.width + gap_;
            ++result.placed;
        }
        // When the items run out, no further item triggers the spreading of the last row.
        SpreadRow(items_.size(), x);
        return result;
    }

private:
    // Assigns every position afresh instead of adding to it, so Place can run again over items
    // that SpreadRow has already shifted.
    void Store(PrintItem& item, const PrintCell& cell, int32_t x, int32_t y, int32_t pageNumber) {
        item.x = x;
        item.y = y;
        item.cellWidth = cell.width;
        item.cellHeight = cell.height;
        item.imageX = cell.imageX;
        item.imageY = cell.imageY;
        item.imageWidth = cell.imageWidth;
        item.imageHeight = cell.imageHeight;
        item.rotated = cell.rotated ? 1 : 0;
        item.page = pageNumber;
    }

    // Shares the row's free width equally before, between and after its cells.
    void SpreadRow(size_t rowEnd, int32_t x) {
        if (!SpreadsRows(sizeIndex_) || rowEnd <= rowStart_) {
            return;
        }
        const int32_t count = static_cast<int32_t>(rowEnd - rowStart_);
        // x already includes a gap after the last cell, which is added back. With two 1050 wide
        // cells on 2400 and a gap of 60, x is 2220 and the share 240 / 3 = 80, which moves the
        // cells from 0 and 1110 to 80 and 1270.
        const int32_t share = (gap_ + page_.width - x) / (count + 1);
        for (int32_t k = 1; k <= count; ++k) {
            items_[rowStart_ + static_cast<size_t>(k) - 1].x += k * share;
        }
    }

    int32_t sizeIndex_;
    const PrintPage& page_;
    std::vector<PrintItem>& items_;
    int32_t gap_;
    size_t rowStart_ = 0;
};

// Moves each row of the page down so that the free height is shared equally above,
// between and below the rows. Rows are told apart by their y.
void SpreadPageDown(std::vector<PrintItem>& items, size_t first, size_t end, int32_t rows,
                    int32_t pageHeight) {
    int32_t lowestBottom = 0;
    for (size_t index = first; index < end; ++index) {
        lowestBottom = std::max(lowestBottom, items[index].y + items[index].cellHeight);
    }
    // Two rows ending at 3060 on a height of 3150 give 90 / 3 = 30, so they move down by 30 and
    // 60.
    const int32_t spacing = (pageHeight - lowestBottom) / (rows + 1);
    int32_t row = 0;
    // Needs at least one item on the page; LayoutPrintPages gives up before this when none was
    // placed.
    int32_t rowY = items[first].y;
    for (size_t index = first; index < end; ++index) {
        // rowY keeps the y from before the shift, and later items have not been moved yet, so the
        // comparison stays valid while the loop changes y.
        if (items[index].y != rowY) {
            rowY = items[index].y;
            ++row;
        }
        items[index].y += (row + 1) * spacing;
    }
}

}  // namespace

FittedPicture FitIntoPage(int32_t pictureWidth, int32_t pictureHeight, int32_t boxWidth,
                          int32_t boxHeight, bool allowTurning) {
    // A picture without pixels would divide by zero.
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return {};
    }
    const float width = static_cast<float>(pictureWidth);
    const float height = static_cast<float>(pictureHeight);
    const float upright = std::min(static_cast<float>(boxWidth) / width,
                                   static_cast<float>(boxHeight) / height);
    const FittedPicture straight{Truncated(width * upright), Truncated(height * upright), false};
    if (!allowTurning) {
        return straight;
    }
    // Turned, the picture's height runs across the box. A 1200 × 2400 picture in a 2400 × 1200 box
    // gives 600 × 1200 upright but 2400 × 1200 turned. The scale has no upper limit, so small
    // pictures are enlarged.
    const float turnedScale = std::min(static_cast<float>(boxWidth) / height,
                                       static_cast<float>(boxHeight) / width);
    const FittedPicture turned{Truncated(height * turnedScale), Truncated(width * turnedScale), true};
    // Multiplied in 64 bits, because two extents of 50000 already exceed the 32-bit range.
    const int64_t turnedArea = static_cast<int64_t>(turned.width) * turned.height;
    const int64_t straightArea = static_cast<int64_t>(straight.width) * straight.height;
    return turnedArea > straightArea ? turned : straight;
}

PrintCell ComputePrintCell(int32_t sizeIndex, int32_t photoWidth, int32_t photoHeight,
                           bool secondOrientation, const PrintPage& page) {
    switch (sizeIndex) {
        case kPrintFullSize:
            return FullSizeCell(photoWidth, photoHeight, page);
        case kPrintHalfFold:
            return HalfFoldCell(photoWidth, photoHeight, page);
        default:
            // The index goes to the table unchecked, so callers must pass one from 0 to
            // kPrintSizeCount - 1.
            return MeasuredCell(sizeIndex, photoWidth, photoHeight, secondOrientation, page);
    }
}

bool LayoutPrintPages(int32_t sizeIndex, const PrintPage& page, std::vector<PrintItem>& items) {
    if (sizeIndex < 0 || sizeIndex >= kPrintSizeCount) {
        return false;
    }
    PagePlacer placer(sizeIndex, page, items);
    size_t first = 0;
    for (int32_t pageNumber = 0; first < items.size(); ++pageNumber) {
        PagePlacement placement = placer.Place(first, pageNumber, false);
        if (TriesSecondOrientation(sizeIndex)) {
            // The second orientation is tried on a copy, so that a losing trial leaves the first
            // placement intact.
            std::vector<PrintItem> trial = items;
            const PagePlacement second = PagePlacer(sizeIndex, page, trial).Place(first, pageNumber, true);
            if (second.placed > placement.placed) {
                // Run again on the real list. It places more items than the first run did, so it
                // overwrites every item that run placed.
                placement = placer.Place(first, pageNumber, true);
            }
        }
        // Without this exit, first would never advance and the loop would not end. Pages laid out
        // before it keep their placement.
        if (placement.placed == 0) {
            return false;
        }
        const size_t end = first + static_cast<size_t>(placement.placed);
        if (SpreadsRows(sizeIndex)) {
            SpreadPageDown(items, first, end, placement.rows, page.height);
        }
        first = end;
    }
    return true;
}

// Page numbers start at 0 without holes, so the highest plus one is the count; an empty list gives
// 0.
int32_t CountPrintPages(const std::vector<PrintItem>& items) {
    int32_t highest = -1;
    for (const PrintItem& item : items) {
        highest = std::max(highest, item.page);
    }
    return highest + 1;
}

int32_t CountItemsOnPage(const std::vector<PrintItem>& items, int32_t page) {
    return static_cast<int32_t>(std::count_if(items.begin(), items.end(),
                                              [page](const PrintItem& item) { return item.page == page; }));
}

// The layout fills pages in list order, so a page's items are contiguous: this position and
// CountItemsOnPage together give its whole range.
int32_t FindFirstItemOfPage(const std::vector<PrintItem>& items, int32_t page) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [page](const PrintItem& item) { return item.page == page; });
    return found == items.end() ? -1 : static_cast<int32_t>(found - items.begin());
}

int32_t GetPrintItemPhoto(const std::vector<PrintItem>& items, int32_t position) {
    if (position < 0 || static_cast<size_t>(position) >= items.size()) {
        return -1;
    }
    return items[static_cast<size_t>(position)].photoIndex;
}

PrintItem GetPrintItem(const std::vector<PrintItem>& items, int32_t position) {
    if (position < 0 || static_cast<size_t>(position) >= items.size()) {
        return {};
    }
    return items[static_cast<size_t>(position)];
}

std::string GetPrintSizeName(int32_t sizeIndex) {
    if (sizeIndex < 0 || sizeIndex >= kPrintSizeCount) {
        return {};
    }
    return kPrintSizes[static_cast<size_t>(sizeIndex)].name;
}

}  // namespace tarveny
