#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "ui/services/ecard_page_services.h"
#include "ui/services/main_window_services.h"
#include "ui/services/online_services.h"
#include "ui/services/page_services.h"
#include "ui/services/player_page_services.h"
#include "ui/services/show_document.h"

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

    // What else the window was asked, in order: "ShowPage 5 activate", "PlayAlbum path",
    // "OpenShow path", "DeleteShow path", "BroadcastShowClosed", "SaveWindowRect",
    // "RestoreWindowRect".
    std::vector<std::string> calls;
    PlayerPageServices* player = nullptr;
    bool deleteAnswer = true;

    void BroadcastShowClosed() override { calls.push_back("BroadcastShowClosed"); }
    void ShowPage(int32_t index, bool activate) override {
        calls.push_back("ShowPage " + std::to_string(index) + (activate ? " activate" : ""));
    }
    void PlayAlbum(const std::string& path) override { calls.push_back("PlayAlbum " + path); }
    void OpenShow(const std::string& path) override { calls.push_back("OpenShow " + path); }
    bool DeleteShow(const std::string& path) override {
        calls.push_back("DeleteShow " + path);
        return deleteAnswer;
    }
    PlayerPageServices* GetPlayAlbumPage() override { return player; }
    ECardPageServices* ecardPage = nullptr;
    ECardPageServices* GetInsertMessagesPage() override { return ecardPage; }
    // The pages GetPage hands out, by index.
    std::map<int32_t, CPageDialog*> pages;
    CPageDialog* GetPage(int32_t index) const override {
        const auto found = pages.find(index);
        return found != pages.end() ? found->second : nullptr;
    }
    // Recorded as "ForwardToCaptureSWF rate seconds list count".
    void ForwardToCaptureSWF(float captureRate, float secondsPerFrame, const std::string& frameCountList,
                             int32_t showCount, std::span<const int32_t>) override {
        calls.push_back("ForwardToCaptureSWF " + std::to_string(captureRate) + " " +
                        std::to_string(secondsPerFrame) + " " + frameCountList + " " + std::to_string(showCount));
    }
    void SaveWindowRect() override { calls.push_back("SaveWindowRect"); }
    void RestoreWindowRect() override { calls.push_back("RestoreWindowRect"); }
};

// A show document over a real file: saving writes the file (or fails on request) and
// clears the modified and new-show flags, as the document's save does. A show file loads
// unless it is missing or listed as damaged; its movie is the bytes given (none: the show
// has no movie). A new show is saved to the file given at construction. Other calls are
// recorded by name.
class FakeShowDocument final : public ShowDocument {
public:
    explicit FakeShowDocument(std::filesystem::path file) : file_(std::move(file)) {}

    std::vector<uint8_t> movie;
    std::set<std::string> damaged;
    std::string title = "Tarveny";
    int32_t photoSlots = 20;
    int32_t cardType = 3;
    // "Load path", "Reload", "New 0 3", "CreateNew folder 3 0", "ResetTemplate",
    // "LoadServerConfig", "ExtractMovie path", "SetModified", "SetNewShowFlag",
    // "ChangeCardType 4".
    std::vector<std::string> calls;

    bool Load(const std::string& path) override {
        calls.push_back("Load " + path);
        if (damaged.count(path) != 0 || !std::filesystem::exists(path)) {
            file_ = "untitled";
            return false;
        }
        file_ = path;
        modified = false;
        newShow = false;
        return true;
    }
    bool Reload() override {
        calls.push_back("Reload");
        return Load(file_.string());
    }
    void New(bool loadDefaults, int32_t type) override {
        calls.push_back("New " + std::to_string(loadDefaults) + " " + std::to_string(type));
        file_ = "untitled";
        title = "Tarveny";
    }
    void CreateNew(const std::string& folder, int32_t type, bool veryHighQuality) override {
        calls.push_back("CreateNew " + folder + " " + std::to_string(type) + " " +
                        std::to_string(veryHighQuality));
        cardType = type;
        newShow = true;
        modified = true;
    }
    int32_t CountPhotoSlots() const override { return photoSlots; }
    std::string GetTitle() const override { return title; }
    void SetTitle(const std::string& text) override { title = text; }
    void SetModified() override {
        calls.push_back("SetModified");
        modified = true;
    }
    void SetNewShowFlag() override {
        calls.push_back("SetNewShowFlag");
        newShow = true;
    }
    void ResetTemplate() override { calls.push_back("ResetTemplate"); }
    void LoadServerConfig() override { calls.push_back("LoadServerConfig"); }
    std::string GetHServer() const override { return "hserver.example"; }
    bool ExtractMovie(const std::string& path) override {
        calls.push_back("ExtractMovie " + path);
        if (movie.empty()) {
            return false;
        }
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(movie.data()),
                  static_cast<std::streamsize>(movie.size()));
        return static_cast<bool>(out);
    }
    int32_t GetTemplateCardType() const override { return cardType; }
    bool IsReadOnly() const override { return readOnly; }
    bool NeedsExport() const override { return needsExport; }
    void ChangeCardType(int32_t type, bool, bool) override {
        calls.push_back("ChangeCardType " + std::to_string(type));
        if (type != cardType) {
            cardType = type;
            modified = true;
        }
    }

    bool modified = false;
    bool newShow = false;
    // Loaded while another window holds the show.
    bool readOnly = false;
    // The show has no movie yet; a save builds it.
    bool needsExport = false;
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
        needsExport = false;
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

// An e-card page that records what the player handed over: "credits 3", "unlimited 0".
class RecordingECardPage final : public ECardPageServices {
public:
    std::vector<std::string> calls;
    void SetRecipientCredits(int32_t credits) override {
        calls.push_back("credits " + std::to_string(credits));
    }
    void SetUnlimitedRecipients(bool unlimited) override {
        calls.push_back(std::string("unlimited ") + (unlimited ? "1" : "0"));
    }
};

// An online session whose sign-in steps give the scripted results in turn (1 once they are
// used up), busy until a result other than 1 came.
class ScriptedOnlineSession final : public OnlineSessionService {
public:
    explicit ScriptedOnlineSession(std::deque<int32_t> results, std::string error = {})
        : results_(std::move(results)), error_(std::move(error)) {}

    int32_t ValidateServerConfig() override { return 2; }
    int32_t SignIn() override {
        int32_t result = 1;
        if (!results_.empty()) {
            result = results_.front();
            results_.pop_front();
        }
        busy_ = result == 1;
        return result;
    }
    std::string GetErrorText() const override { return error_; }
    bool IsBusy() const override { return busy_; }
    bool IsUnlimited() const override { return false; }
    int32_t GetCredits() const override { return 3; }

private:
    std::deque<int32_t> results_;
    std::string error_;
    bool busy_ = true;
};

// Online services that make scripted sessions; fetchers are not offered.
class ScriptedOnlineServices final : public OnlineServices {
public:
    std::deque<int32_t> signInResults;
    std::string errorText;
    int sessionsMade = 0;

    std::unique_ptr<OnlineSessionService> MakeSession() override {
        ++sessionsMade;
        return std::make_unique<ScriptedOnlineSession>(signInResults, errorText);
    }
    std::unique_ptr<FileFetcherService> MakeFetcher() override { return nullptr; }
    // Counts the upload dialogs asked for.
    int uploadDialogsRun = 0;
    void RunUploadDialog(QWidget& /*parent*/) override { ++uploadDialogsRun; }
};

}  // namespace tarveny::test
