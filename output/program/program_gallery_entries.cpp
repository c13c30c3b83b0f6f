// The gallery entries of the program and screen saver making: each dialog idle and making,
// the screen saver dialog in both modes. Linked as an object library, so that its
// registration always runs.
#include <memory>

#include "output/program/make_exe_dlg.h"
#include "output/program/make_screen_saver_dlg.h"
#include "ui/gallery/gallery_entries.h"

namespace tarveny {
namespace {

constexpr const char* kSampleProgramPath = "/home/anna/Documents/Summer at the lake.run";

std::unique_ptr<QWidget> MakeExeEntry(bool making) {
    auto dialog = std::make_unique<CMakeExeDlg>(nullptr);
    dialog->SetOutputPath(kSampleProgramPath);
    dialog->EnsureInitialized();
    // The tip waits for the dialog to show; the gallery shows the dialog alone.
    dialog->KillTimer(CMakeExeDlg::kTipTimer);
    dialog->GetSettings().SetPlayMode(1);
    dialog->UpdateData(false);
    dialog->UpdateControls();
    if (making) {
        dialog->BeginProgress(false);
        dialog->SetProgress(0.4f, "Compressing music file");
    }
    return dialog;
}

std::unique_ptr<QWidget> MakeScreenSaverEntry(int32_t mode, bool making) {
    auto dialog = std::make_unique<CMakeScreenSaverDlg>(nullptr);
    dialog->SetOutputPath(kSampleProgramPath);
    dialog->SetName("Summer_at_the_lake");
    dialog->SetMode(mode);
    dialog->EnsureInitialized();
    dialog->UpdateData(false);
    dialog->UpdateControls();
    if (making) {
        dialog->BeginProgress(false);
        dialog->SetProgress(0.4f, "Compressing music file");
    }
    return dialog;
}

const bool kProgramGalleryRegistered = AddGalleryEntries({
    {"make-exe", [] { return MakeExeEntry(false); }},
    {"make-exe-making", [] { return MakeExeEntry(true); }},
    {"make-screen-saver", [] { return MakeScreenSaverEntry(0, false); }},
    {"make-screen-saver-program", [] { return MakeScreenSaverEntry(1, false); }},
    {"make-screen-saver-making", [] { return MakeScreenSaverEntry(1, true); }},
});

}  // namespace
}  // namespace tarveny
