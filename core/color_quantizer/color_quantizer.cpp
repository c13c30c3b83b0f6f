/*
 * Reduces the colours of a picture to a palette of at most maxColors_ entries and then tells which
 * entry stands for a colour. Pixels come in through AddPixels or FromBitmap, and mode_ chooses
 * between a median cut over the sorted list of distinct colours and an octree whose leaves are
 * merged while colours are added. Both ways end by filling palette_, which must happen before
 * GetPaletteIndex is asked. The median cut starts afresh on each call, whereas the octree stays in
 * place and later calls add to it.
 */
#include "core/color_quantizer/color_quantizer.h"

#include <algorithm>
#include <bit>

#include "core/bytes/byte_order.h"
#include "core/picture/picture_limits.h"
#include "core/picture/pixel_rows.h"
#include "core/progress_hooks.h"

namespace tarveny {
namespace {

constexpr const char* kProgressText = "Generating optimal palette";
// A channel has eight bits and each level uses one; a deeper tree would make the shift in
// OctreeChildIndex negative.
constexpr int32_t kMaxOctreeDepth = 8;

// Red is the highest byte, so ascending indices sort by red, then green, then blue. The binary
// searches on distinct colours and on listed_ rely on this order.
uint32_t ColorIndex(Rgb color) {
    return (static_cast<uint32_t>(color.red) << 16) | (static_cast<uint32_t>(color.green) << 8) |
           color.blue;
}

Rgb ColorOfIndex(uint32_t index) {
    return {static_cast<uint8_t>(index >> 16), static_cast<uint8_t>(index >> 8),
            static_cast<uint8_t>(index)};
}

bool ByIndex(Rgb a, Rgb b) {
    return ColorIndex(a) < ColorIndex(b);
}

// The distinct colours of the pixels in ascending order of their index, found through a
// set of 2^24 bits (2 MB): one pass and no sorting.
std::vector<Rgb> DistinctColors(std::span<const uint8_t> rgb) {
    std::vector<uint64_t> seen((1u << 24) / 64);
    // The bound skips an incomplete pixel at the end rather than reading past it.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        const uint32_t index = ColorIndex({rgb[i], rgb[i + 1], rgb[i + 2]});
        seen[index / 64] |= uint64_t{1} << (index % 64);
    }
    std::vector<Rgb> colors;
    for (std::size_t word = 0; word < seen.size(); ++word) {
        // Takes the lowest set bit, then clears it with bits & (bits - 1), so the colours come out
        // ascending. Bit 5 of word 2 is index 133, the colour (0, 0, 133).
        for (uint64_t bits = seen[word]; bits != 0; bits &= bits - 1) {
            colors.push_back(
                ColorOfIndex(static_cast<uint32_t>(word * 64) + std::countr_zero(bits)));
        }
    }
    return colors;
}

enum class Channel { Red = 1, Green, Blue };

uint8_t ChannelOf(Rgb color, Channel channel) {
    switch (channel) {
        case Channel::Red:
            return color.red;
        case Channel::Green:
            return color.green;
        case Channel::Blue:
            return color.blue;
    }
    return 0;
}

// A run of positions in the colour list, both ends included, so a box holds at least one colour.
struct Box {
    std::size_t first;
    std::size_t last;
};

// The channel of the largest range over the box; on equal ranges green before blue before
// red.
template <typename Listed>
Channel SplitChannel(const std::vector<Listed>& listed, Box box) {
    std::array<uint8_t, 3> low{255, 255, 255};
    std::array<uint8_t, 3> high{0, 0, 0};
    for (std::size_t i = box.first; i <= box.last; ++i) {
        const Rgb color = listed[i].color;
        const std::array<uint8_t, 3> channels{color.red, color.green, color.blue};
        for (std::size_t c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], channels[c]);
            high[c] = std::max(high[c], channels[c]);
        }
    }
    const int red = high[0] - low[0];
    const int green = high[1] - low[1];
    const int blue = high[2] - low[2];
    if (green >= red && green >= blue) {
        return Channel::Green;
    }
    return blue >= red ? Channel::Blue : Channel::Red;
}

// Sorts the box on its split channel and gives the first position at which the running
// sum of that channel reaches half the box's sum: the start of the second part.
template <typename Listed>
std::size_t FindSplit(std::vector<Listed>& listed, Box box) {
    // For channel values 10, 20 and 200 the sum is 230 and the running sum reaches 115 at the
    // third, which starts the second part. For 100 and 101 the first value already reaches 201 / 2
    // = 100; the result is then box.first, which MedianCut takes as no split.
    const Channel channel = SplitChannel(listed, box);
    const auto begin = listed.begin() + static_cast<std::ptrdiff_t>(box.first);
    const auto end = listed.begin() + static_cast<std::ptrdiff_t>(box.last) + 1;
    // Reorders only this box's own run, so the positions held by other boxes stay valid. The list
    // as a whole loses its index order, which MedianCut restores at the end. Being stable, the
    // sort gives the same palette for the same input.
    std::stable_sort(begin, end, [channel](const Listed& a, const Listed& b) {
        return ChannelOf(a.color, channel) < ChannelOf(b.color, channel);
    });
    uint64_t sum = 0;
    for (auto it = begin; it != end; ++it) {
        sum += ChannelOf(it->color, channel);
    }
    uint64_t running = 0;
    for (std::size_t i = box.first; i <= box.last; ++i) {
        running += ChannelOf(listed[i].color, channel);
        if (running >= sum / 2) {
            return i;
        }
    }
    return box.last;
}

uint32_t ComponentOf(uint32_t pixel, uint32_t mask) {
    // An empty mask has 32 trailing zeros, and shifting a 32-bit value by 32 is undefined.
    if (mask == 0) {
        return 0;
    }
    const int width = std::popcount(mask);
    const uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    // Brings the field to eight bits by filling with zeros or dropping low bits. With mask 0x7C00
    // the largest value, 31, becomes 31 << 3 = 248. The mask's bits must be adjacent for the width
    // to match the shifted value.
    return width <= 8 ? value << (8 - width) : value >> (width - 8);
}

// The child of a node at the level: bit 7 - level of red, green and blue.
std::size_t OctreeChildIndex(Rgb color, int level) {
    // Red counts 4, green 2 and blue 1: (255, 0, 128) goes to child 5 at level 0 and child 4 at
    // level 1.
    const int shift = 7 - level;
    return static_cast<std::size_t>(((color.red >> shift) & 1) << 2 |
                                    ((color.green >> shift) & 1) << 1 |
                                    ((color.blue >> shift) & 1));
}

bool IsQuantizableDepth(int32_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The bitmap's pixels as red, green, blue, bottom row first; nothing when the description
// does not hold together.
std::optional<std::vector<uint8_t>> DecodeBitmap(const BitmapDescription& bitmap) {
    const int32_t bits = bitmap.bitsPerPixel;
    if (!IsQuantizableDepth(bits) || !IsPictureSizeAllowed(bitmap.width, bitmap.height)) {
        return std::nullopt;
    }
    // Rounded up to whole bytes, so 10 pixels of 1 bit need 2. The 64-bit operands keep the
    // product from overflowing int32_t.
    const uint64_t rowBytes =
        (static_cast<uint64_t>(bitmap.width) * static_cast<uint64_t>(bits) + 7) / 8;
    // The last row needs only its pixels, not its padding: with stride 8, 6 bytes per row and 3
    // rows, 8 * 2 + 6 = 22 bytes are enough. The row loop reads without further checks and depends
    // on this one.
    if (bitmap.stride < 0 || static_cast<uint64_t>(bitmap.stride) < rowBytes ||
        static_cast<uint64_t>(bitmap.stride) * static_cast<uint64_t>(bitmap.height - 1) + rowBytes >
            bitmap.bits.size()) {
        return std::nullopt;
    }
    // Used for 16 and 32 bits only. Without masks, 16-bit pixels are read as five bits per
    // channel, and the top byte of a 32-bit pixel is ignored.
    const ColorMasks masks = bitmap.masks.value_or(bits == 16 ? ColorMasks{0x7C00, 0x03E0, 0x001F}
                                                              : ColorMasks{0xFF0000, 0xFF00, 0xFF});
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height) *
                3);
    for (int32_t row = 0; row < bitmap.height; ++row) {
        // Rows leave in bottom-up order, so a top-down bitmap is read from its last line in memory
        // to its first.
        const int32_t memoryRow =
            bitmap.rowOrder == RowOrder::BottomUp ? row : bitmap.height - 1 - row;
        const uint8_t* line = bitmap.bits.data() + static_cast<uint64_t>(memoryRow) *
                                                       static_cast<uint64_t>(bitmap.stride);
        for (int32_t x = 0; x < bitmap.width; ++x) {
            Rgb color;
            if (bits <= 8) {
                const uint32_t index = ReadPackedIndex(line, x, bits);
                // An index beyond the palette becomes black instead of reading outside it.
                color = index < bitmap.palette.size() ? bitmap.palette[index] : Rgb();
            } else if (bits == 24) {
                // The three bytes lie in memory as blue, green, red.
                color = {line[x * 3 + 2], line[x * 3 + 1], line[x * 3]};
            } else {
                const uint8_t* p = line + static_cast<int64_t>(x) * (bits / 8);
                const uint32_t pixel = bits == 16 ? ReadLittleEndian16(p) : ReadLittleEndian32(p);
                color = {static_cast<uint8_t>(ComponentOf(pixel, masks.red)),
                         static_cast<uint8_t>(ComponentOf(pixel, masks.green)),
                         static_cast<uint8_t>(ComponentOf(pixel, masks.blue))};
            }
            rgb.insert(rgb.end(), {color.red, color.green, color.blue});
        }
    }
    return rgb;
}

}  // namespace

// An inner node owns its children and waits in the list of its level, linked through
// nextReducible, which does not own. The count and sums are filled in leaves only; an inner node
// gets them when ReduceOctree turns it into a leaf. paletteIndex has a meaning only in a leaf,
// after CollectLeafColors.
struct ColorQuantizer::OctreeNode {
    bool isLeaf = false;
    uint64_t pixelCount = 0;
    uint64_t redSum = 0;
    uint64_t greenSum = 0;
    uint64_t blueSum = 0;
    std::array<std::unique_ptr<OctreeNode>, 8> children;
    OctreeNode* nextReducible = nullptr;
    int32_t paletteIndex = 0;
};

ColorQuantizer::ColorQuantizer(int32_t maxColors, int32_t colorBits, QuantizerMode mode)
    : maxColors_(maxColors), colorBits_(colorBits), mode_(mode) {}

// Defaulted here, where OctreeNode is a complete type, because destroying the unique_ptr to the
// root needs its definition.
ColorQuantizer::~ColorQuantizer() = default;

bool ColorQuantizer::HasValidSettings() const {
    // The number of colour bits matters to the octree alone, so a median cut accepts any value
    // there.
    return maxColors_ >= 1 && maxColors_ <= kMaxPaletteSize &&
           (mode_ == QuantizerMode::MedianCut ||
            (colorBits_ >= 1 && colorBits_ <= kMaxOctreeDepth));
}

// Refuses bad settings or a size that does not match before touching any state. The two kept
// colours take effect only in median-cut mode.
bool ColorQuantizer::AddPixels(std::span<const uint8_t> rgb, int32_t width, int32_t height,
                               std::optional<ColorRef> firstKept,
                               std::optional<ColorRef> secondKept) {
    if (!HasValidSettings() || width < 0 || height < 0 ||
        rgb.size() != static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 3) {
        return false;
    }
    std::vector<Rgb> distinct = DistinctColors(rgb);
    if (mode_ == QuantizerMode::MedianCut) {
        MedianCutPalette(std::move(distinct), firstKept, secondKept);
        return true;
    }
    // Each distinct colour is added once, so a leaf's average does not depend on how many pixels
    // have a colour. Reducing after each one keeps the tree small while it grows.
    for (Rgb color : distinct) {
        AddToOctree(color);
        ReduceOctreeToMaximum();
    }
    CollectLeafColors();
    return true;
}

bool ColorQuantizer::FromBitmap(const BitmapDescription& bitmap) {
    if (!HasValidSettings()) {
        return false;
    }
    const auto rgb = DecodeBitmap(bitmap);
    if (!rgb) {
        return false;
    }
    if (mode_ == QuantizerMode::MedianCut) {
        MedianCutPalette(DistinctColors(*rgb), std::nullopt, std::nullopt);
        return true;
    }
    // Unlike AddPixels, this adds every pixel, so frequent colours weigh more in the averages, and
    // the order of the pixels can affect which nodes are merged.
    for (std::size_t i = 0; i < rgb->size(); i += 3) {
        AddToOctree({(*rgb)[i], (*rgb)[i + 1], (*rgb)[i + 2]});
        ReduceOctreeToMaximum();
    }
    CollectLeafColors();
    return true;
}

std::optional<int32_t> ColorQuantizer::GetPaletteIndex(Rgb color) const {
    if (mode_ == QuantizerMode::Octree) {
        // Walks down to the first leaf, so a colour that was never added still gets an index if it
        // falls into a merged leaf. A missing child on the way means nothing stands for the
        // colour.
        const OctreeNode* node = root_.get();
        for (int level = 0; node != nullptr && !node->isLeaf; ++level) {
            node = node->children[OctreeChildIndex(color, level)].get();
        }
        return node != nullptr ? std::optional<int32_t>(node->paletteIndex) : std::nullopt;
    }
    const auto kept = std::find(keptColors_.begin(), keptColors_.end(), color);
    // Kept colours are the last palette entries: with 16 entries and 2 kept, the first has index
    // 16 - 2 + 0 = 14. They were taken out of listed_, so the search below would miss them.
    if (kept != keptColors_.end()) {
        return static_cast<int32_t>(palette_.size() - keptColors_.size() +
                                    static_cast<std::size_t>(kept - keptColors_.begin()));
    }
    const auto listed = std::lower_bound(
        listed_.begin(), listed_.end(), color,
        [](const ListedColor& entry, Rgb value) { return ByIndex(entry.color, value); });
    // lower_bound gives the first entry not below the colour, which may be another colour. A box
    // of -1 marks a colour that got no entry because the kept ones used up the maximum.
    if (listed == listed_.end() || !(listed->color == color) || listed->box < 0) {
        return std::nullopt;
    }
    return listed->box;
}

// Expects the distinct colours in index order. Afterwards listed_ is in that order too and each
// entry's box is its palette index, as GetPaletteIndex needs.
void ColorQuantizer::MedianCutPalette(std::vector<Rgb> distinct, std::optional<ColorRef> firstKept,
                                      std::optional<ColorRef> secondKept) {
    palette_.clear();
    keptColors_.clear();
    listed_.clear();
    if (firstKept && secondKept && *firstKept == *secondKept) {
        secondKept.reset();
    }
    // With room for all, each colour is its own entry. Kept colours need no special place then,
    // and keptColors_ stays empty.
    if (distinct.size() <= static_cast<std::size_t>(maxColors_)) {
        palette_ = distinct;
        for (std::size_t i = 0; i < distinct.size(); ++i) {
            listed_.push_back({distinct[i], static_cast<int32_t>(i)});
        }
        return;
    }
    // Kept colours that occur leave the list and take the last palette entries, as many as
    // the maximum allows; the median cut shares the rest.
    for (const auto& kept : {firstKept, secondKept}) {
        if (!kept || keptColors_.size() == static_cast<std::size_t>(maxColors_)) {
            continue;
        }
        const Rgb color = ToRgb(*kept);
        // Erasing keeps the rest sorted, so the search also works for the second kept colour. A
        // kept colour that no pixel has is skipped and takes no entry.
        const auto found = std::lower_bound(distinct.begin(), distinct.end(), color, ByIndex);
        if (found != distinct.end() && *found == color) {
            distinct.erase(found);
            keptColors_.push_back(color);
        }
    }
    for (Rgb color : distinct) {
        listed_.push_back({color, -1});
    }
    // Zero when the kept colours fill the palette, for example two of them with a maximum of 2;
    // the other colours then keep box -1.
    const int32_t medianBoxes = maxColors_ - static_cast<int32_t>(keptColors_.size());
    if (medianBoxes > 0) {
        MedianCut(medianBoxes);
    }
    palette_.insert(palette_.end(), keptColors_.begin(), keptColors_.end());
}

// Works in passes over all boxes, splitting each at most once per pass, until the limit is reached
// or nothing splits any more. Box b then becomes palette entry b, which requires palette_ to be
// empty on entry.
void ColorQuantizer::MedianCut(int32_t maxBoxes) {
    const auto limit = static_cast<std::size_t>(maxBoxes);
    // The list cannot be empty here: there were more distinct colours than maxColors_, and at most
    // that many were taken out as kept. Otherwise the subtraction would wrap.
    std::vector<Box> boxes{{0, listed_.size() - 1}};
    std::size_t largestCount = boxes.size();
    while (true) {
        std::vector<Box> next;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            ReportProgress(kProgressText, static_cast<double>(largestCount) / maxBoxes);
            const Box box = boxes[i];
            // Splitting adds one box: what is made so far plus what is left of this pass
            // (this box included) must stay below the limit.
            const bool mayGrow = next.size() + (boxes.size() - i) < limit;
            // With a limit of 3 and two boxes, the first may split (0 + 2 < 3) but the second may
            // not (2 + 1 = 3). A result of box.first stands for every reason to leave a box whole.
            const std::size_t split =
                (box.first == box.last || !mayGrow) ? box.first : FindSplit(listed_, box);
            if (split == box.first) {
                next.push_back(box);
            } else {
                next.push_back({box.first, split - 1});
                next.push_back({split, box.last});
            }
            largestCount = std::max(largestCount, next.size());
        }
        // Ends the loop when no box can be split, which can happen below the limit; a further pass
        // would give the same boxes again.
        const bool unchanged = next.size() == boxes.size();
        boxes = std::move(next);
        if (unchanged || boxes.size() == limit) {
            break;
        }
    }
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        uint64_t red = 0;
        uint64_t green = 0;
        uint64_t blue = 0;
        for (std::size_t i = boxes[b].first; i <= boxes[b].last; ++i) {
            red += listed_[i].color.red;
            green += listed_[i].color.green;
            blue += listed_[i].color.blue;
            listed_[i].box = static_cast<int32_t>(b);
        }
        const uint64_t count = boxes[b].last - boxes[b].first + 1;
        // The plain average of the box's distinct colours, rounded down.
        palette_.push_back({static_cast<uint8_t>(red / count), static_cast<uint8_t>(green / count),
                            static_cast<uint8_t>(blue / count)});
    }
    // Puts back the index order that the sorting in FindSplit broke; without it the binary search
    // in GetPaletteIndex would miss colours.
    std::sort(listed_.begin(), listed_.end(),
              [](const ListedColor& a, const ListedColor& b) { return ByIndex(a.color, b.color); });
}

void ColorQuantizer::AddToOctree(Rgb color) {
    // The root is made with the first colour and starts as an inner node, so it also heads the
    // list of level 0.
    if (!root_) {
        root_ = std::make_unique<OctreeNode>();
        reducible_[0] = root_.get();
    }
    OctreeNode* node = root_.get();
    // Stops at any leaf, including one made by ReduceOctree above the full depth, so a merged
    // branch does not grow again.
    for (int level = 0; !node->isLeaf; ++level) {
        auto& child = node->children[OctreeChildIndex(color, level)];
        if (!child) {
            child = std::make_unique<OctreeNode>();
            // Children made at this level sit one deeper: with colorBits_ 4, those made at level 3
            // are the leaves.
            if (level + 1 == colorBits_) {
                child->isLeaf = true;
                ++leafCount_;
            } else {
                // Put at the head of its level's list, so ReduceOctree merges the newest node of a
                // level first.
                child->nextReducible = reducible_[static_cast<std::size_t>(level + 1)];
                reducible_[static_cast<std::size_t>(level + 1)] = child.get();
            }
        }
        node = child.get();
    }
    ++node->pixelCount;
    node->redSum += color.red;
    node->greenSum += color.green;
    node->blueSum += color.blue;
}

bool ColorQuantizer::ReduceOctree() {
    // Looks from the deepest level that can hold inner nodes up to the root, so the finest
    // differences between colours are lost first.
    for (int level = colorBits_ - 1; level >= 0; --level) {
        OctreeNode*& head = reducible_[static_cast<std::size_t>(level)];
        if (head == nullptr) {
            continue;
        }
        OctreeNode* node = head;
        // Taken off the list before it becomes a leaf, since the lists may hold inner nodes only.
        head = node->nextReducible;
        // Deeper levels have no reducible nodes left, so every child is a leaf.
        int32_t children = 0;
        for (auto& child : node->children) {
            if (child) {
                node->pixelCount += child->pixelCount;
                node->redSum += child->redSum;
                node->greenSum += child->greenSum;
                node->blueSum += child->blueSum;
                child.reset();
                ++children;
            }
        }
        node->isLeaf = true;
        // Three children turn into one leaf, a change of -2. A node with a single child leaves the
        // count as it was, which is why ReduceOctreeToMaximum repeats the step.
        leafCount_ += 1 - children;
        return true;
    }
    // No inner node is left: the root is a leaf itself, or there is no tree yet.
    return false;
}

void ColorQuantizer::ReduceOctreeToMaximum() {
    while (leafCount_ > maxColors_ && ReduceOctree()) {
    }
}

// Rebuilds the palette and renumbers the leaves on every call, because colours added since the
// last one may have merged or created leaves. The tree itself stays as it is.
void ColorQuantizer::CollectLeafColors() {
    palette_.clear();
    std::vector<OctreeNode*> pending;
    if (root_) {
        pending.push_back(root_.get());
    }
    // Depth first, children in index order: push them in reverse.
    while (!pending.empty()) {
        OctreeNode* node = pending.back();
        pending.pop_back();
        if (node->isLeaf) {
            // The divisor below is not zero: AddToOctree counts a colour in each leaf it creates,
            // and a merged leaf takes over the counts of its children.
            node->paletteIndex = static_cast<int32_t>(palette_.size());
            palette_.push_back({static_cast<uint8_t>(node->redSum / node->pixelCount),
                                static_cast<uint8_t>(node->greenSum / node->pixelCount),
                                static_cast<uint8_t>(node->blueSum / node->pixelCount)});
            continue;
        }
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
            if (*child) {
                pending.push_back(child->get());
            }
        }
    }
}

}  // namespace tarveny
