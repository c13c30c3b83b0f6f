/*
 * Creates a show on disk and leaves the document open on it, after clearing the export settings in
 * the profile. CreateNewShow goes step by step and stops at the first failure with an error box.
 */
#include "pages/show_creation.h"

#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "ui/services/app_state.h"
#include "ui/services/show_document.h"

namespace tarveny {
namespace {

constexpr const char* kNotSet = "********";
const std::string kCreationShowWord = "show";

void ShowCreationError(const std::string& text) {
    Prompt({PromptKind::Error, text});
}

}  // namespace

// The profile is shared by the program, so this reset stays in force even when the creation that
// called it fails.
void ResetShowExportSettings() {
    Profile& profile = AppProfile();
    profile.SetString("ScreenSaver", "FileName", "");
    profile.SetString("ScreenSaver", "Name", kNotSet);
    profile.SetString("Exe", "FileName", "");
    profile.SetString("ExportToWeb", "Name", "");
    profile.SetString("MakeSSaverReg", "Title", kNotSet);
    profile.SetString("MakeExeReg", "Title", kNotSet);
    profile.SetString("MakeCDReg", "Title", kNotSet);
}

bool CreateNewShow(ShowDocument& document, const NewShowChoice& choice) {
    ResetShowExportSettings();
    document.CreateNew(choice.folder, choice.cardType, choice.veryHighQuality);
    // CreateNew's outcome is judged by its photo slots: none means that no template was applied.
    // The check comes before Save, so no file is written in that case.
    if (document.CountPhotoSlots() == 0) {
        ShowCreationError("Unable to create this " + kCreationShowWord +
                          "! The default template is missing.");
        return false;
    }
    document.SetTitle(choice.title);
    if (!document.Save([](double, const std::string&) { return true; })) {
        ShowCreationError("Unable to create this " + kCreationShowWord + "!");
        return false;
    }
    if (!document.Load(document.GetFilePath())) {
        ShowCreationError("Unable to open this " + kCreationShowWord +
                          " for editing! The file seems to be damaged.");
        return false;
    }
    // Marked only after the read-back succeeded, so the failure returns above never reach these
    // calls.
    document.SetModified();
    document.SetNewShowFlag();
    AppState::SetNewShowCreated();
    return true;
}

}  // namespace tarveny
