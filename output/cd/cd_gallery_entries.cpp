// The gallery entries of the CD making: idle with two writers, and writing. A sample writer
// stands in for the drives. Linked with the program making's entries.
//
// The CD page, empty and with the shows of a sample show folder, in the gallery's own
// documents folder.
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

#include "output/cd/burn_to_cd_dlg.h"
#include "output/cd/make_cd_dlg.h"
#include "show/document/quintaloe_doc.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/gallery/gallery_sheet.h"
#include "ui/lists/cd_show_list_ctrl.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"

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

// Three saved shows in the folder "Family" of the gallery's documents; the first is open.
QuintaloeDoc& OpenCdSampleShows() {
    static const QTemporaryDir documents;
    static QuintaloeDoc open;
    static bool made = false;
    setenv("TARVENY_DOCUMENTS_DIR", documents.path().toLocal8Bit().constData(), 1);
    if (!made) {
        made = true;
        std::string first;
        for (const char* title : {"Summer at the lake", "Grandma's 80th birthday", "First day at school"}) {
            QuintaloeDoc show;
            show.CreateNew("Family", 3, false);
            show.SetTitle(title);
            show.Save(nullptr, "Saving");
            first = first.empty() ? show.GetFilePath() : first;
        }
        open.Load(first);
    }
    return open;
}

// The page as the player leads to it: with shows, the open show's folder on the left and
// all its shows on the disc; empty, no show open.
std::unique_ptr<QWidget> BurnToCdEntry(bool withShows) {
    SetEditedShow(withShows ? &OpenCdSampleShows() : nullptr);
    withShows ? AppState::SetBurnPageFlag() : AppState::ClearBurnPageFlag();
    auto sheet = std::make_unique<GallerySheet>("Page", 820, 560);
    auto* page = new CBurnToCDDlg(sheet.get());
    page->Create(sheet.get());
    page->setGeometry(10, 40, 800, 510);
    page->Layout(0, 0, 800, 510);
    page->OnActivate();
    page->KillTimer(CBurnToCDDlg::kApplyTimer);
    if (withShows) {
        page->OnAddAll();
        page->GetAvailableList()->SelectOnly(page->GetAvailableList()->GetItem(1));
    }
    for (CCdShowListCtrl* list : {page->GetAvailableList(), page->GetDiscList()}) {
        for (int32_t index = 0; index < list->GetCount(); ++index) {
            list->GetItem(index)->Load();
        }
    }
    page->UpdateControls();
    SetEditedShow(nullptr);
    return sheet;
}

const bool kCdGalleryRegistered = AddGalleryEntries({
    {"make-cd", [] { return MakeCdEntry(false); }},
    {"make-cd-writing", [] { return MakeCdEntry(true); }},
    {"burn-to-cd-page", [] { return BurnToCdEntry(false); }},
    {"burn-to-cd-page-shows", [] { return BurnToCdEntry(true); }},
});

}  // namespace
}  // namespace tarveny
