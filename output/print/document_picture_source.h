#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include "output/print/print_picture_source.h"

namespace tarveny {

class QuintaloeDoc;

struct PrintedSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The pictures of the open show's photos for printing. With decorations a photo prints as
// its still (RenderPhotoStill), kept as "print<n>.bmp" in the cache folder for the visit of
// the page; without, as its slot's rendering with rotation, adjustments and crop.
class DocumentPictureSource final : public PrintPictureSource {
public:
    DocumentPictureSource(QuintaloeDoc& document, std::string cacheFolder);

    void SetDecorations(bool decorations) { decorations_ = decorations; }
    bool GetDecorations() const { return decorations_; }
    // The still's file of a photo (0-based).
    std::string StillPath(int32_t photo) const;
    // The size of the picture that prints for the photo, which the layout fits into the
    // cells: 732 × 549 with decorations, else the rendering's own size.
    PrintedSize SizeOf(int32_t photo);

    bool Prepare(int32_t photo) override;
    PrintPictureResult Take(int32_t photo, Picture& picture) override;
    // With decorations the still's file goes straight into the image, without a picture
    // in between. Called from one thread at a time, as Take.
    PrintPictureResult TakeImage(int32_t photo, QImage& image) override;

private:
    bool Render(int32_t photo, Picture& picture);

    QuintaloeDoc& document_;
    std::string cacheFolder_;
    bool decorations_ = true;
    // The last still's file and image, kept so that the next still (of the same size)
    // reuses their memory rather than touching fresh pages. The image is shared with the
    // caller; writing into it while the caller still holds it makes a copy.
    std::vector<uint8_t> stillFile_;
    QImage stillImage_;
};

}  // namespace tarveny
