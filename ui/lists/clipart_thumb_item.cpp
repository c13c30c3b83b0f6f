#include "ui/lists/clipart_thumb_item.h"

#include "core/clip_bundle/clip_bundle.h"
#include "platform/bundle_resources.h"

namespace tarveny {
namespace {

bool LoadBundlePicture(int32_t id, Picture& picture) {
    std::vector<uint8_t> jpeg;
    return ReadBundleResource(id, jpeg) && picture.LoadJpegFromMemory(jpeg);
}

}  // namespace

bool CClipartThumbItem::ReadPicture(Picture& picture) {
    const std::optional<ClipBundleSummary> summary = ClipBundleSummary::Load(GetPath());
    if (!summary) {
        return false;
    }
    entryCount_ = static_cast<int32_t>(summary->entryCount);
    kind_ = static_cast<int32_t>(summary->header.clipKind);
    switch (summary->header.clipKind) {
        case ClipKind::SoundClip:
            return LoadBundlePicture(kSoundClipPictureId, picture);
        case ClipKind::RecordedVoice:
            return LoadBundlePicture(kRecordedVoicePictureId, picture);
        case ClipKind::ClipArt:
        case ClipKind::SpeechBubble:
            break;
    }
    return summary->firstEntry && picture.LoadJpegFromMemory(summary->firstEntry->thumbnail);
}

}  // namespace tarveny
