/*
 * Reads a template's header and preview, either through a load job or at once for a page.
 * ReadTemplate, the reader given to the base class, puts the picture and a TemplateRead into the
 * result, and TakeLoadResult moves those details into the item. ReadTemplateInfo skips the job and
 * fills the item directly through the same header reader.
 */
#include "ui/lists/template_thumb_item.h"

#include <algorithm>
#include <optional>

#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "core/picture/picture.h"
#include "show/template/quintaloe_template.h"

namespace tarveny {
namespace {

// What reading a template tells besides its picture.
struct TemplateRead {
    TemplateInfo info;
    bool installed = true;
};

// Leaves preview unchanged when the header cannot be read.
std::optional<TemplateInfo> ReadTemplateHeader(const std::string& path, QImage& preview) {
    QuintaloeTemplate header;
    if (!header.ReadHeaderFromFile(path)) {
        return std::nullopt;
    }
    preview = ImageOfThumbPicture(header.GetPreviewPicture());
    return TemplateInfo{header.GetName(),          header.GetCardType(),     header.GetWidth(),
                        header.GetHeight(),        header.GetFlagSetting1(), header.GetFlagSetting2(),
                        header.GetIntSetting1(),   header.GetIntSetting2(),  header.GetFloatSetting1(),
                        header.GetFloatSetting2(), header.GetFileSizeKB(),   header.GetPath(),
                        header.GetTemplateId(),    header.GetHeaderPhotoCount()};
}

ThumbResult ReadTemplate(const ThumbRequest& request, const std::atomic<bool>& /*cancelled*/) {
    const std::string& path = request.path;
    ThumbResult result;
    TemplateRead read;
    // The template file decides: if it exists but cannot be read, the item fails even when a
    // ".jpg" lies beside it.
    if (FileExists(path)) {
        if (std::optional<TemplateInfo> info = ReadTemplateHeader(path, result.image)) {
            read.info = std::move(*info);
        } else {
            result.failed = true;
        }
        result.details = read;
        return result;
    }
    const std::string preview = RemoveExtension(path) + ".jpg";
    if (FileExists(preview)) {
        Picture picture;
        picture.LoadFile(preview);
        result.image = ImageOfThumbPicture(picture);
        read.installed = false;
        result.read = false;
        // "Summer_Trip.afc" with only "Summer_Trip.jpg" present is captioned "Summer Trip". The
        // other header fields keep their defaults, so the templateId stays empty.
        read.info.name = RemoveExtension(GetFileName(preview));
        std::replace(read.info.name.begin(), read.info.name.end(), '_', ' ');
        result.details = read;
        return result;
    }
    // Neither the template nor its preview: counted as installed, as the lists always did.
    result.failed = true;
    result.details = read;
    return result;
}

}  // namespace

CTemplateThumbItem::CTemplateThumbItem(std::string path, int32_t width, int32_t height)
    : CThumbItem(std::move(path), width, height, ReadTemplate) {}

void CTemplateThumbItem::TakeLoadResult(ThumbResult result) {
    // The details must be taken before the base call, which receives the result by move. The
    // pointer form of any_cast gives null for other or absent details, and the item then keeps
    // what it had.
    if (const auto* read = std::any_cast<TemplateRead>(&result.details)) {
        info_ = read->info;
        installed_ = read->installed;
    }
    CThumbItem::TakeLoadResult(std::move(result));
}

// A failed read leaves the item's info and picture as they were.
bool CTemplateThumbItem::ReadTemplateInfo(const std::string& path) {
    QImage preview;
    std::optional<TemplateInfo> info = ReadTemplateHeader(path, preview);
    if (!info) {
        return false;
    }
    info_ = std::move(*info);
    ShowImage(std::move(preview), false);
    return true;
}

// A successful check also replaces the item's info and picture with those of the path.
bool CTemplateThumbItem::MatchesDocument(const std::string& path, int32_t documentCardType) {
    return !ReadTemplateInfo(path) || GetCardType() == documentCardType;
}

}  // namespace tarveny
