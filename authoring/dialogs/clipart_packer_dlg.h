#pragma once

#include <cstdint>
#include <string>

#include "platform/progress_callback.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

// "Clipart Packer": packs one clip (a movie and its thumbnail) or a folder of clips by
// hand into a scrambled bundle, converts old single-clip files, extracts a bundle's first
// thumbnail, and runs the automatic packing of a whole source tree. The template creator
// and the Maker run the automatic packing on a packer whose window is never shown.
class CClipartPackerDlg final : public CAppDialog {
public:
    static constexpr int32_t kTemplateId = 354;
    static constexpr int32_t kSkinBitmap = 169;
    static constexpr int32_t kSwfFileId = 1515;
    static constexpr int32_t kBrowseSwfId = 1516;
    static constexpr int32_t kThumbnailFileId = 1109;
    static constexpr int32_t kBrowseThumbnailId = 1522;
    static constexpr int32_t kFolderId = 1616;
    static constexpr int32_t kBrowseFolderId = 1617;
    static constexpr int32_t kClipTypeId = 1538;
    static constexpr int32_t kGroupId = 1519;
    static constexpr int32_t kNameId = 1520;
    static constexpr int32_t kConvertOldClipId = 1618;
    static constexpr int32_t kGetThumbnailsId = 1702;
    static constexpr int32_t kAutomaticId = 1752;

    explicit CClipartPackerDlg(QWidget* parent);

    // The automatic packing: a source folder chosen from "InsertSWF"/"MultiPath", packed
    // with the progress given. Works without the window.
    void OnAutomatic(const ProgressCallback& progress);
    // Its two halves: the folder chosen (and remembered; empty on Cancel), then packed.
    std::string ChooseSourceFolder();
    void PackSourceFolder(const std::string& source, const ProgressCallback& progress);
    // The automatic packing in busy mode, on the worker of the dialog that shows the
    // progress; its Stop button ends the run between bundles.
    void OnAutomaticBusy(CAppDialog& shownIn);
    void OnBrowseSwf();
    void OnBrowseThumbnail();
    void OnBrowseFolder();
    void OnConvertOldClip();
    void OnGetThumbnails();

    void UpdateControls() override;
    void OnCommand(int32_t id, int32_t code) override;

    bool IsMultiple() const { return multiple_; }
    const std::string& GetName() const { return name_; }
    const std::string& GetGroup() const { return group_; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    // The manual packing; the dialog stays open.
    void OnOK() override;

private:
    std::string ChooseBundle();
    void StorePathFolder(const std::string& path);
    void SelectGroup(const std::string& group);

    int32_t clipType_ = 0;
    std::string swfFile_;
    std::string group_;
    std::string name_;
    std::string thumbnail_;
    std::string folder_;
    bool multiple_ = false;
};

}  // namespace tarveny
