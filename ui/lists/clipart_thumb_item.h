#pragma once

#include <cstdint>

#include "ui/lists/thumb_item.h"

namespace tarveny {

// The fixed pictures of sound packages: a speaker for sound clips, a microphone for
// recorded voices (embedded JPEG files of the "BUNDLE" resources).
inline constexpr int32_t kSoundClipPictureId = 374;
inline constexpr int32_t kRecordedVoicePictureId = 377;

// A clip bundle (a package of clip-art, speech bubbles, sounds or components): its first
// entry's thumbnail, or the fixed picture of a sound package. The bundle is read in
// memory; an unreadable one is failed with the placeholder.
class CClipartThumbItem : public CThumbItem {
public:
    CClipartThumbItem(std::string path, int32_t width, int32_t height);

    void TakeLoadResult(ThumbResult result) override;

    // The number of entries, 0 before loading.
    int32_t GetItemCount() const { return entryCount_; }
    // The bundle's clip kind, -1 before loading.
    int32_t GetKind() const { return kind_; }

private:
    int32_t entryCount_ = 0;
    int32_t kind_ = -1;
};

}  // namespace tarveny
