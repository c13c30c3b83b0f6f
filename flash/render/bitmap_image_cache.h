#pragma once

#include <QImage>

#include <cstdint>
#include <list>
#include <unordered_map>

#include "flash/movie/movie_model.h"
#include "flash/render/color_transform.h"

namespace tarveny {

// The bitmaps of one movie as QImages over the model's decoded pixels (no copy), and the
// copies with a colour transform applied that drawing asked for lately.
class BitmapImageCache {
public:
    // The image of a bitmap character; nullptr when it does not decode or is refused.
    // The model must outlive the cache's images.
    const QImage* ImageOf(const MovieModel& model, uint16_t id);
    // The image with the colour transform applied to every pixel; a null image when the
    // bitmap has none. The last few are kept.
    const QImage& TransformedImageOf(const MovieModel& model, uint16_t id,
                                     const ColorTransform& color);
    void Clear();

private:
    struct TransformedImage {
        uint16_t id = 0;
        ColorTransform color;
        QImage image;
    };

    std::unordered_map<uint16_t, QImage> images_;
    std::list<TransformedImage> transformed_;  // the most recently used first
};

}  // namespace tarveny
