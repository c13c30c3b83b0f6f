#pragma once

#include <cstdint>
#include <string>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

// "Music Packer", a plain dialog: its start runs the automatic packing of a source tree
// of songs; then one MP3 file may be packed by hand with its title, author and group.
class CMusicPackerDlg final : public CAppDialog {
public:
    static constexpr int32_t kTemplateId = 353;
    static constexpr int32_t kMp3FileId = 1511;
    static constexpr int32_t kBrowseId = 1512;
    static constexpr int32_t kTitleId = 1513;
    static constexpr int32_t kMusicById = 1514;
    static constexpr int32_t kGroupId = 1518;
    static constexpr int32_t kAutomateId = 2023;
    // What Browse puts as the author, for the author to correct.
    static constexpr const char* kUnknownAuthor = "Unknown";

    enum class Start { Automate = 1, Idle };

    // Start::Idle opens the dialog without the automatic packing (the gallery).
    explicit CMusicPackerDlg(QWidget* parent, Start start = Start::Automate);

    // The automatic packing: a source folder chosen from "MP3Music"/"Folder", packed into
    // "Music-Bundled" beside it with a progress window; Cancel in the chooser changes
    // nothing.
    void OnAutomate();
    void OnBrowse();

    void UpdateControls() override;
    void OnCommand(int32_t id, int32_t code) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    // Packs the chosen MP3 file beside it; the dialog closes once the bundle is written.
    void OnOK() override;

private:
    Start start_;
    std::string mp3Path_;
    std::string title_;
    std::string musicBy_;
    std::string group_;
};

}  // namespace tarveny
