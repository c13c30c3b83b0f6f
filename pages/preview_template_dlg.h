#pragma once

#include <string>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CShockwaveFlash;

// "Preview Template": plays a SWF file with Play, Stop, Go to frame and Go to label. Stop
// loads the empty movie; Play loads the empty movie and then the file again, from frame 0.
// The file must stay until the dialog closes (Play reads it again).
class CPreviewTemplateDlg final : public CAppDialog {
public:
    static constexpr int32_t kTemplateId = 140;
    static constexpr int32_t kFlashId = 1070;
    static constexpr int32_t kFrameEditId = 1120;
    static constexpr int32_t kLabelEditId = 1237;
    static constexpr int32_t kStopId = 1242;
    static constexpr int32_t kPlayId = 1122;
    static constexpr int32_t kGoToFrameId = 1238;
    static constexpr int32_t kGoToLabelId = 1181;

    // The flag is kept for the caller and means nothing to the dialog.
    CPreviewTemplateDlg(QWidget* parent, std::string swfPath, bool flag = false);

    CShockwaveFlash* GetFlash() const { return flash_; }
    bool IsPlaying() const { return playing_; }
    int32_t GetFrameNumber() const { return frame_; }
    bool GetFlag() const { return flag_; }

    void Apply() override;
    void OnCommand(int32_t id, int32_t code) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    void OnStop();
    void OnPlay();

    std::string swfPath_;
    bool flag_;
    CShockwaveFlash* flash_ = nullptr;
    int32_t frame_ = 0;
    std::string label_;
    bool playing_ = true;
};

}  // namespace tarveny
