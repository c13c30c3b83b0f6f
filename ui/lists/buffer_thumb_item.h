#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ui/lists/thumb_item.h"

namespace tarveny {

// A thumbnail held as JPEG bytes (a show's or a template's stored preview). Bytes that do
// not decode leave the item failed with an empty picture.
class CBufferThumbItem : public CThumbItem {
public:
    CBufferThumbItem(std::span<const uint8_t> jpegBytes, int32_t width, int32_t height);

protected:
    bool ReadPicture(Picture& picture) override;
    void MakeFailedPicture(Picture& picture) const override { picture.Clear(); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace tarveny
