#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs/page_dialog.h"
#include "ui/services/editing_side_buttons.h"

namespace tarveny {

class CBitmapView;
class CLinkLabel;

// Page 9: fills the show's photo slots with photos from disk. "Add photos" runs the photo
// chooser for the free slots, places the chosen files at once and then prepares them one
// per tick of timer 512 in the page's progress mode; files that do not decode keep a blank
// picture and are named in one warning at the end. A new show without photos opens the
// chooser by itself. The photo strip and the photo's own controls come with the editing of
// photos; until then the page shows the photo count and the progress.
class CCollectingPhotoTabDlg final : public CPageDialog {
public:
    static constexpr int32_t kTemplateId = 277;
    static constexpr int32_t kAddPhotosId = 1294;
    static constexpr int32_t kCounterId = 1320;
    static constexpr int32_t kSaveId = 1129;
    static constexpr int32_t kOpenChooserTimer = 15;
    static constexpr int32_t kPrepareTimer = 512;

    // Runs the chooser over the start folder for at most `maximum` photos: the chosen
    // paths, or nothing on Cancel.
    using PhotoChooser = std::function<std::optional<std::vector<std::string>>(
        QWidget* parent, const std::string& startFolder, int32_t maximum)>;

    explicit CCollectingPhotoTabDlg(QWidget* mainWindow);

    // Replaces the modal chooser (tests answer it).
    void SetPhotoChooser(PhotoChooser chooser) { chooser_ = std::move(chooser); }

    std::string GetTitle() const override { return "Collect Photos"; }
    void OnActivate() override;
    void UpdateControls() override;
    void Apply() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnCommand(int32_t id, int32_t code) override;
    // Saves a modified show ("Back to menu" turns into "Back to play show"); false when
    // the save failed.
    bool SaveChanges() override;
    void OnAddPhotos();

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;
    void OnTimer(int32_t id) override;

private:
    std::string StartFolder() const;
    void PrepareNextPhoto();
    void EndPreparation();
    void ReportUnreadablePhotos() const;

    EditingSideButtons sideButtons_;
    PhotoChooser chooser_;
    CBitmapView* banner_ = nullptr;
    CLinkLabel* counter_ = nullptr;
    int32_t firstNewIndex_ = 0;
    int32_t preparedIndex_ = 0;
    int32_t addedCount_ = 0;
    bool inPrepareTick_ = false;
};

}  // namespace tarveny
