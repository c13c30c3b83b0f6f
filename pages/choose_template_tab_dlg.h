#pragma once

#include <functional>
#include <string>

#include "ui/dialogs/page_dialog.h"
#include "ui/services/content_download.h"
#include "ui/services/editing_side_buttons.h"
#include "ui/services/page_services.h"

namespace tarveny {

class CBitmapView;
class CLinkLabel;
class CNameListCtrl;
class CTemplateListCtrl;
class QuintaloeDoc;

// Page 2: the template of a theme show. The template folders are the categories on the
// left; the templates of the chosen category show as thumbnails, and a click applies one to
// the show, keeping the photos and texts where the slots match. A template offered only by
// its preview picture is listed too. The play icon previews a template in our player, the
// delete icon removes one that is not a default template.
class CChooseTemplateTabDlg final : public CPageDialog, public TemplateChoiceServices {
public:
    static constexpr int32_t kTemplateId = 130;
    static constexpr int32_t kCategoryListId = 1063;
    static constexpr int32_t kTemplateListId = 1008;
    static constexpr int32_t kSelectionLabelId = 1067;
    static constexpr int32_t kChooseTemplateId = 1064;
    // The link to page 1, where the show becomes a custom show.
    static constexpr int32_t kChangeShowTypeId = 2120;
    static constexpr int32_t kPlayTemplateId = 1066;
    static constexpr int32_t kSaveId = 1129;

    // Plays a movie file modally over the page (the template preview dialog).
    using MoviePreview = std::function<void(QWidget* parent, const std::string& moviePath)>;

    explicit CChooseTemplateTabDlg(QWidget* mainWindow);

    // Replaces the modal preview (tests watch it).
    void SetMoviePreview(MoviePreview preview) { preview_ = std::move(preview); }
    CNameListCtrl* GetCategoryList() const { return categories_; }
    CTemplateListCtrl* GetTemplateList() const { return templates_; }

    // The category rows: the subfolders of the folder.
    void ScanFolder(const std::string& folder);
    // The templates of the selected category; without force only when the category
    // changed.
    void FillTemplateList(bool force);
    // The category and the file title of the selected item ("Default/Default" in the
    // category "Default"); empty with none selected.
    std::string GetSelectedTemplate() const;

    // TemplateChoiceServices.
    void SelectTemplate(bool goOn) override;
    void PreviewTemplate(const std::string& templatePath, const std::string& templateName) override;
    void DeleteTemplate(CThumbItemBase* item) override;
    std::string GetCurrentTemplateId() const override;
    // Downloads the offered template of that ".afc" path, installs it and applies it.
    bool StartDownload(const std::string& templatePath) override;
    void OnCancelDownload();

    std::string GetTitle() const override { return "Choose Template"; }
    void OnActivate() override;
    void UpdateControls() override;
    void Apply() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnItemDoubleClicked(CThumbItemBase* item) override;
    void OnCommand(int32_t id, int32_t code) override;
    // Saves a modified show ("Back to menu" turns into "Back to play show"); false when
    // the save failed.
    bool SaveChanges() override;
    void OnShowClosed() override;

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;
    void OnTimer(int32_t id) override;

private:
    void InstallDownloadedTemplate();
    bool IsListedTemplate(const std::string& folder, const std::string& name,
                          int32_t cardType) const;
    void UpdateSelectionLabel(const QuintaloeDoc* document);
    void SelectDocumentTemplate(const QuintaloeDoc* document);
    // Exports the document's movie alone and plays it modally; false when the export
    // failed. The movie file is gone afterwards.
    // Makes the preview movie of the document that `load` fills, on the worker, and plays it.
    void PlayPreviewMovie(std::function<bool(QuintaloeDoc&)> load);
    void OnPlayTemplate();
    void LayoutLists(int32_t left, int32_t top, int32_t right, int32_t bottom);

    EditingSideButtons sideButtons_;
    MoviePreview preview_;
    ContentDownload download_;
    std::string downloadedTemplate_;
    CNameListCtrl* categories_ = nullptr;
    CTemplateListCtrl* templates_ = nullptr;
    CBitmapView* banner_ = nullptr;
    CLinkLabel* selectionLabel_ = nullptr;
};

}  // namespace tarveny
