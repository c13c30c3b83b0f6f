#pragma once

#include <cstdint>
#include <string>

#include "ui/dialogs/app_dialog.h"

class QComboBox;

namespace tarveny {

class CEditPanelTabView;
class CPictureListCtrl;
class CPicturePreviewView;
class PhotoSlot;
class PictureListItem;
class QuintaloeTemplate;
class TextItem;

// "Template Creator": makes a designer's movie into a show template. The author decides
// which pictures the user may replace and how every item is offered (names, prompts,
// frame labels, attribute choices), sets the template's title, file name, card type,
// category and thumbnail, previews the movie and saves the template with its download
// copy. The automatic maker does the same for every movie of a source tree. It edits the
// template the opener of the tools hands over; that template outlives the dialog.
class CTemplateCreatorDlg final : public CAppDialog {
public:
    static constexpr int32_t kTemplateId = 166;
    static constexpr int32_t kSkinBitmap = 177;
    static constexpr int32_t kMinimumWidth = 750;
    static constexpr int32_t kMinimumHeight = 630;

    static constexpr int32_t kCreateId = 1097;
    static constexpr int32_t kReplaceSwfId = 1293;
    static constexpr int32_t kSaveId = 1098;
    static constexpr int32_t kAutomaticId = 1118;
    static constexpr int32_t kPreviewId = 1107;
    static constexpr int32_t kChooseThumbnailId = 1110;
    static constexpr int32_t kMusicPackId = 1181;
    static constexpr int32_t kClipPackId = 1517;
    static constexpr int32_t kExitId = 1116;
    static constexpr int32_t kReplaceableId = 1101;
    static constexpr int32_t kSwfPathId = 1100;
    static constexpr int32_t kCardTitleId = 1105;
    static constexpr int32_t kImageFrameLabelId = 1106;
    static constexpr int32_t kImageNameId = 1099;
    static constexpr int32_t kFileNameId = 1117;
    static constexpr int32_t kMaxTextLengthId = 1145;
    static constexpr int32_t kTextDescriptionId = 1138;
    static constexpr int32_t kInitialTextId = 1140;
    static constexpr int32_t kAttributeDescriptionId = 1155;
    static constexpr int32_t kItemTextId = 1156;
    static constexpr int32_t kVariableValueId = 1165;
    static constexpr int32_t kAttributeFrameLabelId = 1168;
    static constexpr int32_t kTextFrameLabelId = 1171;
    static constexpr int32_t kCardTypeId = 1102;
    static constexpr int32_t kCategoryId = 1103;
    static constexpr int32_t kTextListId = 1137;
    static constexpr int32_t kAttributeListId = 1148;
    static constexpr int32_t kAttributeItemsId = 1151;
    static constexpr int32_t kAddItemId = 1152;
    static constexpr int32_t kDeleteItemId = 1153;
    static constexpr int32_t kItemThumbnailButtonId = 1163;
    static constexpr int32_t kBackgroundColorId = 1434;
    static constexpr int32_t kApplyColorToAllId = 1435;
    static constexpr int32_t kImageListId = 1096;
    static constexpr int32_t kImageScrollBarId = 1095;
    static constexpr int32_t kPanelTabsId = 1133;
    static constexpr int32_t kPanelFrameId = 1134;
    static constexpr int32_t kThumbnailId = 1109;
    static constexpr int32_t kItemThumbnailId = 1162;

    CTemplateCreatorDlg(QWidget* parent, QuintaloeTemplate& made);
    ~CTemplateCreatorDlg() override;

    void Apply() override;
    void UpdateControls() override;
    void OnCommand(int32_t id, int32_t code) override;

    // The commands of the buttons.
    void OnCreateNewTemplate();
    void OnReplaceSwf();
    void OnSaveTemplate();
    void OnAutomaticTemplateMaker();
    void OnPreviewSwf();
    void OnChooseThumbnail();
    void OnMusicPack();
    void OnClipPack();
    void OnAddItem();
    void OnDeleteItem();
    void OnChooseItemThumbnail();
    void OnBackgroundColor();
    void OnApplyColorToAll();
    // A click on the panel tabs: the fields of the panel being left are applied first.
    void SelectPanel(int32_t panel);

    int32_t GetPanel() const { return panel_; }
    bool IsTemplateLoaded() const { return templateLoaded_; }
    QuintaloeTemplate& GetEditedTemplate() const { return made_; }
    CPictureListCtrl* GetImageList() const { return imageList_; }
    CEditPanelTabView* GetPanelTabs() const { return panelTabs_; }
    CPicturePreviewView* GetThumbnailView() const { return thumbnail_; }
    CPicturePreviewView* GetItemThumbnailView() const { return itemThumbnail_; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    void OnSize(int32_t width, int32_t height) override;
    // The skin, with the panel area (static 1134) white and framed in black on its left,
    // bottom and right sides.
    void OnEraseBkgnd(CDC& dc) override;
    // The close box closes as Exit does: the creator edits no show to ask about.
    void OnCloseBox() override;

private:
    // template_creator_dlg.cpp: start-up, loading and the buttons.
    void AttachViews();
    void ScanCategories(const std::string& prefix, const std::string& folder);
    void ResetTemplate();
    void ShowBlankThumbnails();
    // After a movie was made into the template: the lists, the preview and the fields.
    void ShowLoadedTemplate(const std::string& moviePath);
    void StoreMovieFolder(const std::string& moviePath);
    std::string ChooseMovie();
    std::string ChoosePicture();
    void SelectCategoryOf(const std::string& folderName);
    // template_creator_dlg_lists.cpp: the lists and the panels' fields.
    void FillLists();
    void FillAttributeItems();
    void ApplyPhotoPanel();
    void ApplyTextPanel();
    void ApplyAccessoriesPanel(const std::string& previousItemText);
    void ShowPhotoPanelFields();
    void ShowTextPanelFields();
    void ShowAccessoriesPanelFields();
    void ShowPanels();
    void EnableControls();
    void ShowCardTypeAndCategory();
    void OnCardTypeChosen();
    void OnCategoryChosen();
    void OnAttributeListChosen();
    void OnAttributeItemChosen();
    void SetTemplatePath();
    PhotoSlot* SelectedPhotoSlot() const;
    TextItem* SelectedTextItem() const;
    PictureListItem* SelectedPictureList() const;
    QComboBox* Combo(int32_t id) const;
    // template_creator_dlg_layout.cpp: placing the panels on every resize.
    void LayoutPanels(int32_t width, int32_t height);
    void MovePanelControls(std::initializer_list<int32_t> ids, int32_t dx, int32_t dy);

    QuintaloeTemplate& made_;
    CPictureListCtrl* imageList_ = nullptr;
    CEditPanelTabView* panelTabs_ = nullptr;
    CPicturePreviewView* thumbnail_ = nullptr;
    CPicturePreviewView* itemThumbnail_ = nullptr;
    int32_t panel_ = 0;
    bool templateLoaded_ = false;

    bool replaceable_ = false;
    std::string swfPath_;
    std::string cardTitle_;
    std::string imageFrameLabel_;
    std::string imageName_;
    std::string fileName_ = "unknown";
    int32_t maxTextLength_ = 0;
    std::string textDescription_;
    std::string initialText_;
    std::string attributeDescription_;
    std::string itemText_;
    std::string variableValue_;
    std::string attributeFrameLabel_;
    std::string textFrameLabel_;
};

}  // namespace tarveny
