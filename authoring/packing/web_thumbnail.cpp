/*
 * Makes the JPEG that stands for a file on the download site. The extension and the thumbnail flag
 * choose between a picture taken from the file, a plain white one and none at all; pictures from
 * files go through one shared step that fits, centres and saves them.
 */
#include "authoring/packing/web_thumbnail.h"

#include <optional>

#include "core/clip_bundle/clip_bundle.h"
#include "core/files/path_names.h"
#include "core/picture/picture.h"
#include "media/picture/canvas.h"
#include "media/picture/fills_and_blends.h"
#include "media/picture/resampling.h"
#include "show/template/quintaloe_template.h"

namespace tarveny {
namespace {

constexpr int kJpegQuality = 90;
constexpr Rgb kWhite{255, 255, 255};
// White again, as the type that SetFillColor takes; all channels are equal, so their order does
// not matter.
constexpr ColorRef kWhiteColor = 0xFFFFFF;

bool LoadBundleThumbnail(const std::string& source, Picture& picture) {
    const std::optional<ClipBundleSummary> summary = ClipBundleSummary::Load(source);
    // Stops at the first failure: an unreadable bundle or one without a first entry gives false
    // before its thumbnail is touched.
    return summary && summary->firstEntry && picture.LoadJpegFromMemory(summary->firstEntry->thumbnail);
}

bool LoadTemplatePreview(const std::string& source, Picture& picture) {
    QuintaloeTemplate header;
    // Only the header is read, which is enough for the preview. Frame 0 is copied out because
    // `header` ends with this function.
    return header.ReadHeaderFromFile(source) && picture.CopyFrameOf(header.GetPreviewPicture(), 0);
}

bool SaveFitted(Picture& picture, const std::string& target, int width, int height, FileDurability durability) {
    // With enlarging refused, a picture smaller than the area keeps its size and gets white around
    // it from CenterOnCanvas.
    FitInto(picture, width, height, Enlarging::Refused);
    return CenterOnCanvas(picture, width, height, kWhite) && picture.SaveJpegFile(target, kJpegQuality, durability);
}

}  // namespace

std::string MakeWebThumbnail(const std::string& source, const std::string& target, int width, int height,
                             bool thumbnailFlag, bool* written, FileDurability durability) {
    const std::string extension = GetExtension(source);
    bool saved = false;
    std::string result = target;
    // With the flag on, "qvc" and "aft" take this branch and "ap3" the next; another extension
    // takes neither, so the target path is returned with nothing written. With the flag off every
    // file gets the white picture.
    if (thumbnailFlag && (extension == "qvc" || extension == "aft")) {
        Picture picture;
        const bool loaded =
            extension == "qvc" ? LoadBundleThumbnail(source, picture) : LoadTemplatePreview(source, picture);
        saved = loaded && SaveFitted(picture, target, width, height, durability);
    } else if (extension == "ap3" || !thumbnailFlag) {
        // The name does not depend on the source, so blank pictures for targets in one folder
        // share one file.
        result = JoinPath(GetFolderPath(target), "blankWhite.jpg");
        Picture blank;
        blank.SetFillColor(kWhiteColor);
        saved = blank.CreateBlank(width, height) && FillWithFillColor(blank, FrameCopy::CurrentOnly) &&
                blank.SaveJpegFile(result, kJpegQuality, durability);
    }
    if (written != nullptr) {
        *written = saved;
    }
    return result;
}

}  // namespace tarveny
