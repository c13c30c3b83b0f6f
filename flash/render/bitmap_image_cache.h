#pragma once

#include <QImage>

#include <cstdint>
#include <list>
#include <unordered_map>

#include "flash/movie/movie_model.h"
#include "flash/render/color_transform.h"

namespace tarveny {

// The bitmaps of one movie as QImages over the model's decoded pixels (no copy), and the
// copies with a colour transform applied that drawing asked for lately. The copies count
// against the movie's decoded-bitmap budget, as the bitmaps do.
class BitmapImageCache {
public:
    BitmapImageCache() = default;
    ~BitmapImageCache();
    BitmapImageCache(const BitmapImageCache&) = delete;
    BitmapImageCache& operator=(const BitmapImageCache&) = delete;

    // The image of a bitmap character; nullptr when it does not decode or is refused.
    // The model must outlive the cache's images.
    const QImage* ImageOf(const MovieModel& model, uint16_t id);
    // Whether every pixel of the bitmap is opaque (looked at once); false without one.
    bool IsOpaque(const MovieModel& model, uint16_t id);
    // The image with the colour transform applied to every pixel: one copy for each
    // bitmap and transform, its bytes taken from the movie's bitmap budget. The least
    // recently used copies go when there are too many or the budget needs their room. A
    // null image when the bitmap has none, or when even alone the copy does not fit the
    // budget (counted as a limit refusal).
    const QImage& TransformedImageOf(const MovieModel& model, uint16_t id,
                                     const ColorTransform& color);
    // The bytes the transformed copies hold now.
    int64_t TransformedBytes() const { return transformedBytes_; }
    void Clear();

private:
    struct TransformedImage {
        uint16_t id = 0;
        ColorTransform color;
        QImage image;
    };

    void DropOldestCopy();

    std::unordered_map<uint16_t, QImage> images_;
    std::unordered_map<uint16_t, bool> opaque_;
    std::list<TransformedImage> transformed_;  // the most recently used first
    BitmapMemoryBudget* budget_ = nullptr;       // what the copies were taken from
    int64_t transformedBytes_ = 0;
};

}  // namespace tarveny
