#pragma once

#include <cstdint>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class QuintaloeTemplate;

// "Maker", a plain dialog: the authoring tools' batch commands, each run to its end with a
// progress window when its button is pressed. Make template works on the template the
// opener of the tools shares with the template creator.
class CMakerDlg final : public CAppDialog {
public:
    static constexpr int32_t kTemplateId = 767;
    static constexpr int32_t kMakeTemplatesId = 2027;
    static constexpr int32_t kMakeClipsId = 1181;
    static constexpr int32_t kMakeMusicId = 2028;
    static constexpr int32_t kMakeWebsiteId = 2030;
    static constexpr int32_t kEncodeArtworkId = 2050;

    CMakerDlg(QWidget* parent, QuintaloeTemplate& made);

    void OnMakeTemplates();
    void OnMakeClips();
    void OnMakeMusic();
    void OnMakeWebsite();
    void OnEncodeArtwork();

    void OnCommand(int32_t id, int32_t code) override;

private:
    QuintaloeTemplate& made_;
};

}  // namespace tarveny
