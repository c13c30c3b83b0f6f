#pragma once

#include <cstdint>
#include <string>

#include "ui/lists/thumb_item.h"

namespace tarveny {

// What a template list keeps of a template's header.
struct TemplateInfo {
    std::string name;
    int32_t cardType = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool flagSetting1 = false;
    bool flagSetting2 = false;
    int32_t intSetting1 = 0;
    int32_t intSetting2 = 0;
    float floatSetting1 = 0;
    float floatSetting2 = 0;
    int32_t movieSizeKB = 0;
    std::string templatePath;
    std::string templateId;
    int32_t photoSlotCount = 0;
};

// A template file: its header (read in memory) and preview picture. A template that is not
// installed but offered shows the ".jpg" preview beside its path, named after that file
// with blanks for "_"; one with neither file nor preview is failed with the placeholder.
class CTemplateThumbItem : public CThumbItem {
public:
    CTemplateThumbItem(std::string path, int32_t width, int32_t height);

    void TakeLoadResult(ThumbResult result) override;
    // The template's name.
    std::string GetCaption() const override { return info_.name; }

    // Reads the template's header and preview into the item at once; false when it
    // cannot. For a page that reads one template.
    bool ReadTemplateInfo(const std::string& path);
    // Whether a template of that path suits a show of the card type: true when its header
    // cannot be read.
    bool MatchesDocument(const std::string& path, int32_t documentCardType);

    bool IsInstalled() const { return installed_; }
    // 0 until the header has been read.
    int32_t GetCardType() const { return info_.cardType; }
    const TemplateInfo& GetInfo() const { return info_; }

private:
    TemplateInfo info_;
    bool installed_ = true;
};

}  // namespace tarveny
