#include "flash/render/bitmap_image_cache.h"

namespace tarveny {
namespace {

// Enough for a fade or a tint per photo on screen at once.
constexpr std::size_t kTransformedImagesKept = 8;

QImage Transformed(const QImage& source, const ColorTransform& color) {
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb straight = qUnpremultiply(from[x]);
            const SwfRgba changed = color.Apply(SwfRgba{
                static_cast<uint8_t>(qRed(straight)), static_cast<uint8_t>(qGreen(straight)),
                static_cast<uint8_t>(qBlue(straight)), static_cast<uint8_t>(qAlpha(straight))});
            to[x] = qPremultiply(qRgba(changed.red, changed.green, changed.blue, changed.alpha));
        }
    }
    return result;
}

}  // namespace

const QImage* BitmapImageCache::ImageOf(const MovieModel& model, uint16_t id) {
    auto found = images_.find(id);
    if (found == images_.end()) {
        QImage image;
        if (const DecodedBitmap* pixels = model.BitmapPixels(id)) {
            image = QImage(reinterpret_cast<const uchar*>(pixels->pixels.data()), pixels->width,
                           pixels->height, pixels->width * 4, QImage::Format_ARGB32_Premultiplied);
        }
        found = images_.emplace(id, std::move(image)).first;
    }
    return found->second.isNull() ? nullptr : &found->second;
}

const QImage& BitmapImageCache::TransformedImageOf(const MovieModel& model, uint16_t id,
                                                   const ColorTransform& color) {
    for (auto it = transformed_.begin(); it != transformed_.end(); ++it) {
        if (it->id == id && it->color == color) {
            transformed_.splice(transformed_.begin(), transformed_, it);
            return transformed_.front().image;
        }
    }
    const QImage* source = ImageOf(model, id);
    transformed_.push_front(TransformedImage{id, color, source ? Transformed(*source, color) : QImage()});
    if (transformed_.size() > kTransformedImagesKept) {
        transformed_.pop_back();
    }
    return transformed_.front().image;
}

void BitmapImageCache::Clear() {
    transformed_.clear();
    images_.clear();
}

}  // namespace tarveny
