/*
 * Builds the thumbnail of a clip bundle and learns its entry count and kind in the same load.
 * ReadClipBundle does the reading and returns a ThumbResult, with the counts packed into the
 * type-erased details. TakeLoadResult unpacks them into the item before the base class takes the
 * rest.
 */
#include "ui/lists/clipart_thumb_item.h"

#include "core/clip_bundle/clip_bundle.h"
#include "core/picture/picture.h"
#include "platform/bundle_resources.h"

namespace tarveny {
namespace {

// What a bundle tells besides its picture.
struct ClipBundleCounts {
    int32_t entryCount = 0;
    int32_t kind = -1;
};

bool LoadBundlePicture(int32_t id, Picture& picture) {
    std::vector<uint8_t> jpeg;
    return ReadBundleResource(id, jpeg) && picture.LoadJpegFromMemory(jpeg);
}

// A kind outside the four cases also falls through to the first entry's thumbnail. A bundle
// without entries gives false, which marks the load as failed.
bool ReadBundlePicture(const ClipBundleSummary& summary, Picture& picture) {
    switch (summary.header.clipKind) {
        case ClipKind::SoundClip:
            return LoadBundlePicture(kSoundClipPictureId, picture);
        case ClipKind::RecordedVoice:
            return LoadBundlePicture(kRecordedVoicePictureId, picture);
        case ClipKind::ClipArt:
        case ClipKind::SpeechBubble:
            break;
    }
    return summary.firstEntry && picture.LoadJpegFromMemory(summary.firstEntry->thumbnail);
}

ThumbResult ReadClipBundle(const ThumbRequest& request, const std::atomic<bool>& /*cancelled*/) {
    ThumbResult result;
    const std::optional<ClipBundleSummary> summary = ClipBundleSummary::Load(request.path);
    Picture picture;
    // The null test must stay first, since the right side dereferences the summary. The counts
    // below are stored even when just the picture fails.
    result.failed = !summary || !ReadBundlePicture(*summary, picture);
    if (summary) {
        result.details = ClipBundleCounts{static_cast<int32_t>(summary->entryCount),
                                          static_cast<int32_t>(summary->header.clipKind)};
    }
    result.image = ImageOfThumbPicture(picture);
    return result;
}

}  // namespace

CClipartThumbItem::CClipartThumbItem(std::string path, int32_t width, int32_t height)
    : CThumbItem(std::move(path), width, height, ReadClipBundle) {}

void CClipartThumbItem::TakeLoadResult(ThumbResult result) {
    // The pointer form of any_cast gives null instead of throwing, so a result without counts
    // leaves 0 and -1 in place. This must run before the result is moved on.
    if (const auto* counts = std::any_cast<ClipBundleCounts>(&result.details)) {
        entryCount_ = counts->entryCount;
        kind_ = counts->kind;
    }
    CThumbItem::TakeLoadResult(std::move(result));
}

}  // namespace tarveny
