#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ui/lists/thumb_item.h"

namespace tarveny {

// A thumbnail held as JPEG bytes (a package entry's stored preview). Bytes that do not
// decode leave the item failed with an empty picture.
class CBufferThumbItem : public CThumbItem {
public:
    CBufferThumbItem(std::span<const uint8_t> jpegBytes, int32_t width, int32_t height);

    ThumbJob MakeLoadJob(double devicePixelRatio) override;

protected:
    QImage FailedImage() const override { return {}; }

private:
    // Shared with the job that decodes them, never changed.
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
};

}  // namespace tarveny
