/*
 * Hands out images that borrow the model's decoded pixels, and colour-transformed copies that own
 * theirs. A copy's bytes are reserved in the model's bitmap budget before it is made and released
 * when it is dropped, so the cache remembers which budget they came from. The copies form a list
 * with the latest used in front, and room is made from the back. Bitmaps without an image are
 * remembered too, as null images, and are not asked for again until Clear.
 */
#include "flash/render/bitmap_image_cache.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarveny {
namespace {

// Enough for a fade or a tint per photo on screen at once.
constexpr std::size_t kTransformedImagesKept = 8;

int64_t BytesOf(const QImage& image) {
    return static_cast<int64_t>(image.sizeInBytes());
}

// Each channel's values through the transform, worked out once for the 256 of them.
using ChannelTables = std::array<std::array<uint8_t, 256>, 4>;

// Rounds to the nearest value and then clamps: with multiply 0.5 and add 10, 255 gives 137.5 and
// is stored as 138, while a result of 300 is stored as 255.
ChannelTables TablesOf(const ColorTransform& color) {
    ChannelTables tables{};
    for (std::size_t channel = 0; channel < 4; ++channel) {
        for (int value = 0; value < 256; ++value) {
            const double changed = value * color.multiply[channel] + color.add[channel];
            tables[channel][static_cast<std::size_t>(value)] =
                static_cast<uint8_t>(std::clamp(std::lround(changed), 0L, 255L));
        }
    }
    return tables;
}

QImage Transformed(const QImage& source, const ColorTransform& color) {
    const ChannelTables tables = TablesOf(color);
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // The transform is meant for straight colours, so a translucent pixel is
            // unpremultiplied before the tables are read and premultiplied again with its new
            // alpha. Opaque pixels are the same in both forms and skip the division.
            const QRgb straight = qAlpha(from[x]) == 255 ? from[x] : qUnpremultiply(from[x]);
            const QRgb changed = qRgba(tables[0][static_cast<std::size_t>(qRed(straight))],
                                       tables[1][static_cast<std::size_t>(qGreen(straight))],
                                       tables[2][static_cast<std::size_t>(qBlue(straight))],
                                       tables[3][static_cast<std::size_t>(qAlpha(straight))]);
            to[x] = qAlpha(changed) == 255 ? changed : qPremultiply(changed);
        }
    }
    return result;
}

}  // namespace

BitmapImageCache::~BitmapImageCache() {
    Clear();
}

const QImage* BitmapImageCache::ImageOf(const MovieModel& model, uint16_t id) {
    auto found = images_.find(id);
    if (found == images_.end()) {
        QImage image;
        if (const DecodedBitmap* pixels = model.BitmapPixels(id)) {
            // The image only points at the pixels, whose rows follow each other with no padding, 4
            // bytes a pixel.
            image = QImage(reinterpret_cast<const uchar*>(pixels->pixels.data()), pixels->width,
                           pixels->height, pixels->width * 4, QImage::Format_ARGB32_Premultiplied);
        }
        found = images_.emplace(id, std::move(image)).first;
    }
    // Later insertions do not move the elements of an unordered_map, so the pointer holds until
    // Clear.
    return found->second.isNull() ? nullptr : &found->second;
}

bool BitmapImageCache::IsOpaque(const MovieModel& model, uint16_t id) {
    if (const auto found = opaque_.find(id); found != opaque_.end()) {
        return found->second;
    }
    bool opaque = false;
    if (const DecodedBitmap* pixels = model.BitmapPixels(id)) {
        // The alpha is the top byte: 0xFF102030 is opaque, 0x80102030 is not and ends the search.
        opaque = std::ranges::all_of(pixels->pixels, [](uint32_t pixel) { return (pixel >> 24) == 0xFF; });
    }
    opaque_.emplace(id, opaque);
    return opaque;
}

const QImage& BitmapImageCache::TransformedImageOf(const MovieModel& model, uint16_t id,
                                                   const ColorTransform& color) {
    for (auto it = transformed_.begin(); it != transformed_.end(); ++it) {
        if (it->id == id && it->color == color) {
            // Relinks the list node at the front without copying the image, which keeps the back
            // the least recently used.
            transformed_.splice(transformed_.begin(), transformed_, it);
            return transformed_.front().image;
        }
    }
    // Copies taken from another budget must go back to that one before the pointer changes, or
    // their bytes would be released to the wrong budget.
    if (budget_ != &model.BitmapBudget()) {
        while (!transformed_.empty()) {
            DropOldestCopy();
        }
        budget_ = &model.BitmapBudget();
    }
    const QImage* source = ImageOf(model, id);
    QImage image;
    if (source != nullptr) {
        while (transformed_.size() >= kTransformedImagesKept) {
            DropOldestCopy();
        }
        // The copy has the source's size and also 32 bits a pixel, so the bytes reserved here
        // equal those DropOldestCopy later releases.
        const int64_t bytes = BytesOf(*source);
        bool reserved = budget_->Reserve(bytes);
        // Each dropped copy may free enough room, so the reservation is tried again after each
        // one, until it succeeds or no copy is left.
        while (!reserved && !transformed_.empty()) {
            DropOldestCopy();
            reserved = budget_->Reserve(bytes);
        }
        if (reserved) {
            image = Transformed(*source, color);
            transformedBytes_ += bytes;
        } else {
            model.Counter().Count(DiagnosticKind::LimitRefusal);
        }
    }
    // A refused copy is stored as a null image as well, so the refusal is counted once for as long
    // as the entry stays.
    transformed_.push_front(TransformedImage{id, color, std::move(image)});
    return transformed_.front().image;
}

// The list must not be empty. The bytes are read before the entry goes; a null image has 0 and
// releases nothing.
void BitmapImageCache::DropOldestCopy() {
    const int64_t bytes = BytesOf(transformed_.back().image);
    if (budget_ != nullptr) {
        budget_->Release(bytes);
    }
    transformedBytes_ -= bytes;
    transformed_.pop_back();
}

void BitmapImageCache::Clear() {
    // The copies go while the budget is still known; with the pointer reset first, their bytes
    // would stay reserved.
    while (!transformed_.empty()) {
        DropOldestCopy();
    }
    budget_ = nullptr;
    opaque_.clear();
    images_.clear();
}

}  // namespace tarveny
