#include "ui/lists/template_thumb_item.h"

#include <algorithm>

#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "show/template/quintaloe_template.h"

namespace tarveny {

CTemplateThumbItem::CTemplateThumbItem(std::string path, int32_t width, int32_t height)
    : CThumbItem(std::move(path), width, height) {}

bool CTemplateThumbItem::ReadTemplateInfo(const std::string& path) {
    QuintaloeTemplate header;
    if (!header.ReadHeaderFromFile(path)) {
        return false;
    }
    {
        std::lock_guard lock(Mutex());
        info_ = {header.GetName(),          header.GetCardType(),     header.GetWidth(),
                 header.GetHeight(),        header.GetFlagSetting1(), header.GetFlagSetting2(),
                 header.GetIntSetting1(),   header.GetIntSetting2(),  header.GetFloatSetting1(),
                 header.GetFloatSetting2(), header.GetFileSizeKB(),   header.GetPath(),
                 header.GetTemplateId(),    header.GetHeaderPhotoCount()};
    }
    Publish(header.GetPreviewPicture(), false, FrameCopy::CurrentOnly);
    return true;
}

void CTemplateThumbItem::Show(const Picture& picture, bool failed, bool installed) {
    Publish(picture, failed);
    std::lock_guard lock(Mutex());
    installed_ = installed;
}

bool CTemplateThumbItem::Load() {
    if (IsFailed()) {
        return true;
    }
    ClearPicture();
    const std::string path = GetPath();
    Picture picture;
    if (FileExists(path)) {
        if (ReadTemplateInfo(path)) {
            std::lock_guard lock(Mutex());
            installed_ = true;
            return true;
        }
        MakeFailedPicture(picture);
        Show(picture, true, true);
        return false;
    }
    const std::string preview = RemoveExtension(path) + ".jpg";
    if (FileExists(preview)) {
        picture.LoadFile(preview);
        Show(picture, false, false);
        std::string name = RemoveExtension(GetFileName(preview));
        std::replace(name.begin(), name.end(), '_', ' ');
        std::lock_guard lock(Mutex());
        info_.name = std::move(name);
        return false;
    }
    // Neither the template nor its preview: counted as installed, as the lists always did.
    MakeFailedPicture(picture);
    Show(picture, true, true);
    return false;
}

bool CTemplateThumbItem::MatchesDocument(const std::string& path, int32_t documentCardType) {
    return !ReadTemplateInfo(path) || GetCardType() == documentCardType;
}

std::string CTemplateThumbItem::GetCaption() const {
    std::lock_guard lock(Mutex());
    return info_.name;
}

bool CTemplateThumbItem::IsInstalled() const {
    std::lock_guard lock(Mutex());
    return installed_;
}

int32_t CTemplateThumbItem::GetCardType() const {
    std::lock_guard lock(Mutex());
    return info_.cardType;
}

TemplateInfo CTemplateThumbItem::GetInfo() const {
    std::lock_guard lock(Mutex());
    return info_;
}

}  // namespace tarveny
