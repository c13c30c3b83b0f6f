#include "content/library/template_preview.h"

#include "core/picture/picture.h"
#include "media/picture/canvas.h"
#include "media/picture/resampling.h"

namespace tarveny {
namespace {

constexpr int32_t kPreviewQuality = 90;

}  // namespace

std::vector<uint8_t> TemplatePreviewJpeg(std::span<const uint8_t> firstSlotJpeg, ArtColor stageColor) {
    Picture picture;
    if (!picture.LoadJpegFromMemory(firstSlotJpeg) ||
        !FitInto(picture, kTemplatePreviewWidth, kTemplatePreviewHeight, Enlarging::Allowed) ||
        !CenterOnCanvas(picture, kTemplatePreviewWidth, kTemplatePreviewHeight,
                        {stageColor.red, stageColor.green, stageColor.blue})) {
        return {};
    }
    return picture.EncodeJpeg(kPreviewQuality);
}

}  // namespace tarveny
