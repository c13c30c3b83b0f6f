#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ui/services/main_window_services.h"
#include "ui/services/page_services.h"
#include "ui/services/show_document_access.h"

namespace tarveny::test {

// A main window's services that record what they were asked.
class RecordingMainWindowServices final : public MainWindowServices {
public:
    bool closeAllowed = true;
    bool promptOpen = false;
    std::vector<bool> promptOpenChanges;
    int aboutBoxes = 0;
    std::vector<PhotoSlot*> photoBroadcasts;
    int closedShows = 0;

    bool IsCloseAllowed() const override { return closeAllowed; }
    void SetPromptOpen(bool open) override {
        promptOpen = open;
        promptOpenChanges.push_back(open);
    }
    bool IsPromptOpen() const override { return promptOpen; }
    void ShowAboutBox(QWidget*) override { ++aboutBoxes; }
    void BroadcastPhotoChanged(PhotoSlot* photo) override { photoBroadcasts.push_back(photo); }
    void CloseShow() override { ++closedShows; }
};

// A show document over a real file: saving writes the file (or fails on request) and
// clears the modified and new-show flags, as the document's save does.
class FakeShowDocument final : public ShowDocumentAccess {
public:
    explicit FakeShowDocument(std::filesystem::path file) : file_(std::move(file)) {}

    bool modified = false;
    bool newShow = false;
    bool saveFails = false;
    int saves = 0;
    std::vector<double> progress;

    bool IsModified() const override { return modified; }
    bool IsNewShow() const override { return newShow; }
    std::string GetFilePath() const override { return file_.string(); }
    bool Save(const ProgressCallback& report) override {
        ++saves;
        report(0.5, "Saving");
        progress.push_back(0.5);
        if (saveFails) {
            return false;
        }
        modified = false;
        newShow = false;
        return true;
    }

private:
    std::filesystem::path file_;
};

// Page services that record every call by name.
class RecordingPageServices : public MainMenuServices,
                                    public TemplateChoiceServices,
                                    public PhotoEffectsServices,
                                    public DecorateServices,
                                    public DiscPageServices {
public:
    std::vector<std::string> calls;

    void PlaySelectedShow() override { calls.push_back("PlaySelectedShow"); }
    void DeleteSelectedShow() override { calls.push_back("DeleteSelectedShow"); }
    void CreateNew() override { calls.push_back("CreateNew"); }
    void HighlightDropFolder(int32_t x, int32_t y, bool on) override {
        calls.push_back("HighlightDropFolder " + std::to_string(x) + " " + std::to_string(y) +
                        (on ? " on" : " off"));
    }
    void MoveShowToFolder(int32_t x, int32_t y, CThumbItemBase*) override {
        calls.push_back("MoveShowToFolder " + std::to_string(x) + " " + std::to_string(y));
    }
    void SelectTemplate(bool goOn) override {
        calls.push_back(goOn ? "SelectTemplate go on" : "SelectTemplate");
    }
    void PreviewTemplate(const std::string& path, const std::string& name) override {
        calls.push_back("PreviewTemplate " + path + " " + name);
    }
    void DeleteTemplate(CThumbItemBase*) override { calls.push_back("DeleteTemplate"); }
    std::string GetCurrentTemplateId() const override { return currentTemplateId; }
    std::string currentTemplateId;
    void UpdateEffectPreview() override { calls.push_back("UpdateEffectPreview"); }
    void OnPhotoSelected(CThumbItemBase*) override { calls.push_back("OnPhotoSelected"); }
    void DropDecoration(int32_t x, int32_t y, CThumbItemBase*, int32_t entry) override {
        calls.push_back("DropDecoration " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(entry));
    }
    void OnZoomReset() override { calls.push_back("OnZoomReset"); }
    void CanAddShow(int32_t) override { calls.push_back("CanAddShow"); }
    void OnShowListDoubleClick(int32_t) override { calls.push_back("OnShowListDoubleClick"); }
};

}  // namespace tarveny::test
