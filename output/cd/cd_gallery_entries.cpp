// The gallery entries of the CD making: idle with two writers, and writing. A sample writer
// stands in for the drives. Linked with the program making's entries.
#include <memory>

#include "output/cd/make_cd_dlg.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// Two writers with an empty disc each, whose writes start and never end.
class GallerySampleCdWriter final : public CdWriter {
public:
    int32_t DeviceCount() override { return 2; }
    bool IsWriter(int32_t /*device*/) override { return true; }
    std::string Describe(int32_t device) override {
        return device == 0 ? "HL-DT-ST: DVDRAM GH24NSD1 (/dev/sr0)" : "ASUS: DRW-24F1ST (/dev/sr1)";
    }
    bool SelectDevice(int32_t /*device*/) override { return true; }
    bool SelectImageFile(const std::string& /*path*/) override { return true; }
    CdDiscState GetDiscState() override { return CdDiscState::Empty; }
    bool IsDiscClosed() override { return false; }
    void LoadDisc(bool /*load*/) override {}
    bool StartErase() override { return true; }
    int64_t FreeBytes() override { return 700000000; }
    void ClearLayout() override {}
    bool AddFolder(const std::string& /*folder*/) override { return true; }
    void SetVolumeTitle(const std::string& /*title*/) override {}
    bool StartWrite() override { return true; }
    void Abort() override {}
};

std::unique_ptr<QWidget> MakeCdEntry(bool writing) {
    auto dialog = std::make_unique<CMakeCdDlg>(nullptr, "/home/anna/.cache/tarveny/burn", "My_CD_sh",
                                               std::make_unique<GallerySampleCdWriter>());
    dialog->EnsureInitialized();
    if (writing) {
        dialog->OnCommand(IDOK, BN_CLICKED);
        dialog->OnWriteProgress(7, 9);
    }
    return dialog;
}

const bool kCdGalleryRegistered = AddGalleryEntries({
    {"make-cd", [] { return MakeCdEntry(false); }},
    {"make-cd-writing", [] { return MakeCdEntry(true); }},
});

}  // namespace
}  // namespace tarveny
