// The template creator's start-up, the loading of movies and its buttons. The template
// making itself (creation, the automatic maker's settings, the save with its download
// copy) is the packing library's, shared with the Maker and the command line.
#include "authoring/dialogs/template_creator_dlg.h"

#include <QComboBox>

#include <filesystem>
#include <system_error>

#include "authoring/dialogs/clipart_packer_dlg.h"
#include "authoring/dialogs/edit_panel_tab_view.h"
#include "authoring/dialogs/file_choosers.h"
#include "authoring/dialogs/music_packer_dlg.h"
#include "authoring/dialogs/picture_preview_view.h"
#include "authoring/packing/batch_report.h"
#include "authoring/packing/template_making.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/picture/picture_file_types.h"
#include "pages/preview_template_dlg.h"
#include "platform/profile.h"
#include "show/template/captioned_picture.h"
#include "show/template/picture_list_item.h"
#include "show/template/quintaloe_template.h"
#include "show/template/template_movie_build.h"
#include "ui/dialogs/busy_work.h"
#include "ui/controls/skin_scroll_style.h"
#include "ui/dialogs/text_entry_dlg.h"
#include "ui/lists/picture_list_ctrl.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// The Maker uses the same section and keys for its movies, so both dialogs start from the same
// remembered folders.
constexpr std::string_view kCreatorSwfSection = "InsertSWF";
constexpr std::string_view kCreatorPhotoSection = "Insert Photo";
constexpr std::string_view kCreatorPathKey = "Path";
constexpr std::string_view kCreatorMultiPathKey = "MultiPath";
constexpr int32_t kCreatorThumbnailWidth = 125;
constexpr int32_t kCreatorThumbnailHeight = 105;
const char* const kCreatorCardTypes[] = {"Album Card", "Custom Card"};

}  // namespace

CTemplateCreatorDlg::CTemplateCreatorDlg(QWidget* parent, QuintaloeTemplate& made)
    : CAppDialog(kTemplateId, parent, 0xFFFFFF), made_(made) {
    SetCaption("Template Creator");
}

CTemplateCreatorDlg::~CTemplateCreatorDlg() = default;

// The order matters: the views must be attached before the blank thumbnails and the layout use
// them, and the combo boxes are filled before the first category is selected and the controls are
// updated.
bool CTemplateCreatorDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    AttachViews();
    QComboBox* cardType = Combo(kCardTypeId);
    for (const char* type : kCreatorCardTypes) {
        cardType->addItem(QString::fromLatin1(type));
    }
    ScanCategories({}, GetTemplatesFolder());
    ShowBlankThumbnails();
    // Index -1 leaves the box without a selection when the templates folder has no subfolders or
    // cannot be read.
    Combo(kCategoryId)->setCurrentIndex(Combo(kCategoryId)->count() > 0 ? 0 : -1);
    SetSkinBitmap(kSkinBitmap);
    SetSkinHitTesting(true);
    SetMainWindowMode(true);
    SetResizable(true);
    SetMinimumSize(kMinimumWidth, kMinimumHeight);
    setWindowTitle(QStringLiteral("Template Creator"));
    resize(kMinimumWidth, kMinimumHeight);
    LayoutPanels(width(), height());
    UpdateControls();
    return true;
}

void CTemplateCreatorDlg::AttachViews() {
    imageList_ = Attach(kImageListId, new CPictureListCtrl(this));
    // The layout keeps the bar 4 pixels right of the list.
    PlaceSkinScrollBar(*this, kImageScrollBarId, imageList_, Qt::Vertical, 4);
    // A click on a tab comes back through SelectPanel, which applies the fields before it
    // switches.
    panelTabs_ = Attach(kPanelTabsId, new CEditPanelTabView([this](int32_t panel) { SelectPanel(panel); }));
    thumbnail_ = Attach(kThumbnailId, new CPicturePreviewView);
    itemThumbnail_ = Attach(kItemThumbnailId, new CPicturePreviewView);
    if (panelTabs_ != nullptr) {
        // Raising the tabs keeps them above sibling controls that overlap them.
        panelTabs_->raise();
    }
}

void CTemplateCreatorDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Bool(kReplaceableId, replaceable_);
    exchange.Text(kSwfPathId, swfPath_);
    exchange.Text(kCardTitleId, cardTitle_);
    exchange.Text(kImageFrameLabelId, imageFrameLabel_);
    exchange.Text(kImageNameId, imageName_);
    exchange.Text(kFileNameId, fileName_);
    exchange.Text(kTextDescriptionId, textDescription_);
    exchange.Text(kInitialTextId, initialText_);
    exchange.Text(kAttributeDescriptionId, attributeDescription_);
    exchange.Text(kItemTextId, itemText_);
    exchange.Text(kVariableValueId, variableValue_);
    exchange.Text(kAttributeFrameLabelId, attributeFrameLabel_);
    exchange.Text(kTextFrameLabelId, textFrameLabel_);
}

// Walks the folder tree depth first and adds each folder by its path from the templates folder.
// With "Holiday" holding "Winter", the first call adds "Holiday", then the nested call gets that
// as its prefix and adds "Holiday/Winter". Plain files are skipped, and a folder that cannot be
// read adds nothing below it.
void CTemplateCreatorDlg::ScanCategories(const std::string& prefix, const std::string& folder) {
    std::vector<FolderEntry> entries;
    if (!ReadFolderEntries(folder, entries)) {
        return;
    }
    for (const FolderEntry& entry : entries) {
        if (!entry.isFolder) {
            continue;
        }
        const std::string category = prefix.empty() ? entry.name : prefix + "/" + entry.name;
        AddSortedItem(*Combo(kCategoryId), category);
        ScanCategories(category, JoinPath(folder, entry.name));
    }
}

void CTemplateCreatorDlg::ShowBlankThumbnails() {
    Picture black;
    black.CreateBlank(kCreatorThumbnailWidth, kCreatorThumbnailHeight);
    thumbnail_->SetPicture(black);
    itemThumbnail_->SetPicture(black);
}

// Empties the dialog's view of the template but does not touch made_ itself; templateLoaded_ is
// what records that nothing is loaded. Callers that go on to load a movie must set swfPath_ after
// this call, since it is cleared here.
void CTemplateCreatorDlg::ResetTemplate() {
    {
        // The block limits the update guard to the removal, so it has ended before the thumbnails
        // and controls are refreshed.
        ThumbListUpdate update(*imageList_);
        imageList_->RemoveAll();
    }
    ShowBlankThumbnails();
    replaceable_ = false;
    swfPath_.clear();
    cardTitle_.clear();
    imageFrameLabel_.clear();
    imageName_.clear();
    fileName_ = "unknown";
    templateLoaded_ = false;
    Combo(kTextListId)->clear();
    Combo(kAttributeListId)->clear();
    Combo(kAttributeItemsId)->clear();
    UpdateControls();
}

// Expects made_ to be filled and swfPath_ to be set by the caller already. The title and file name
// come from the template, while the category is guessed from the folder the movie lies in: a movie
// in "Holiday" looks for a category that starts with "Holiday".
void CTemplateCreatorDlg::ShowLoadedTemplate(const std::string& moviePath) {
    FillLists();
    thumbnail_->SetPicture(made_.GetPreviewPicture());
    cardTitle_ = made_.GetName();
    fileName_ = RemoveExtension(GetFileName(made_.GetPath()));
    SelectCategoryOf(GetFileName(GetFolderPath(moviePath)));
    templateLoaded_ = true;
    UpdateControls();
}

void CTemplateCreatorDlg::SelectCategoryOf(const std::string& folderName) {
    const int index = FindItemStartingWith(*Combo(kCategoryId), folderName);
    // Without a match the category chosen before stays selected.
    if (index >= 0) {
        Combo(kCategoryId)->setCurrentIndex(index);
    }
}

void CTemplateCreatorDlg::StoreMovieFolder(const std::string& moviePath) {
    AppProfile().SetString(kCreatorSwfSection, kCreatorPathKey, GetFolderPath(moviePath));
}

std::string CTemplateCreatorDlg::ChooseMovie() {
    return ChooseFileToOpen(this, "Choose an swf file to be used for this new template",
                            "Shockwave Files (*.swf)|*.swf|",
                            AppProfile().GetString(kCreatorSwfSection, kCreatorPathKey));
}

// Pictures have their own profile section, so choosing a thumbnail does not move the folder
// remembered for movies.
std::string CTemplateCreatorDlg::ChoosePicture() {
    return ChooseFileToOpen(this, "Choose a picture to be used as thumbnail", GetPictureFileFilter(),
                            AppProfile().GetString(kCreatorPhotoSection, kCreatorPathKey));
}

// The reset comes before the chooser, so cancelling leaves an empty dialog rather than the earlier
// template.
void CTemplateCreatorDlg::OnCreateNewTemplate() {
    ResetTemplate();
    const std::string movie = ChooseMovie();
    if (movie.empty()) {
        return;
    }
    swfPath_ = movie;
    const std::string error = MakeTemplateFromMovie(made_, movie);
    if (!error.empty()) {
        ShowPackingError(error);
        // The second reset also clears the path set above, so a movie that failed is not shown as
        // loaded. Its folder is still stored below, and the next chooser opens there.
        ResetTemplate();
    } else {
        ShowLoadedTemplate(movie);
    }
    StoreMovieFolder(movie);
    UpdateControls();
}

// Unlike creating, this keeps the loaded template when the chooser is cancelled; the dialog is
// reset only when the replacement itself fails.
void CTemplateCreatorDlg::OnReplaceSwf() {
    Apply();
    const std::string movie = ChooseMovie();
    if (movie.empty()) {
        return;
    }
    const std::string error = made_.ReplaceMovie(movie);
    if (!error.empty()) {
        ShowPackingError(error);
        ResetTemplate();
        return;
    }
    FillLists();
    templateLoaded_ = true;
    StoreMovieFolder(movie);
    UpdateControls();
}

void CTemplateCreatorDlg::OnSaveTemplate() {
    // Values still standing in the controls must reach the template before it is written.
    Apply();
    BatchReport report;
    SaveTemplateForDownload(made_, swfPath_, report);
    UpdateControls();
}

void CTemplateCreatorDlg::OnAutomaticTemplateMaker() {
    ResetTemplate();
    const std::string root =
        ChooseFolder(this, AppProfile().GetString(kCreatorSwfSection, kCreatorMultiPathKey));
    if (root.empty() || !std::filesystem::is_directory(root)) {
        return;
    }
    // The templates are made on the dialog's worker into the dialog's template, which the
    // dialog leaves alone meanwhile; the last one made is shown afterwards.
    GetBusyWork().Start<std::string>(
        [this, root](const ProgressCallback& progress) {
            BatchReport report;
            std::string lastMovie;
            MakeTemplatesFromTree(
                root, made_,
                [&report, &lastMovie](QuintaloeTemplate& made, const std::string& movie) {
                    lastMovie = movie;
                    SaveTemplateForDownload(made, movie, report);
                },
                progress, report);
            return lastMovie;
        },
        [this](std::string lastMovie) {
            // An empty path means no movie was made, and the dialog stays as the reset left it.
            // Otherwise the path is set first, because ShowLoadedTemplate updates the controls.
            if (!lastMovie.empty()) {
                swfPath_ = lastMovie;
                ShowLoadedTemplate(lastMovie);
                StoreMovieFolder(lastMovie);
            }
        },
        BusyWorkShares::Nothing);
}

// Exports the edited template to a movie file made just for the preview, plays it in a modal
// dialog and removes it afterwards. The options include photos and music but leave the items out.
void CTemplateCreatorDlg::OnPreviewSwf() {
    Apply();
    const std::string path = MakePreviewMoviePath();
    MovieBuildOptions options;
    options.withItems = false;
    options.withPhotos = true;
    options.withMusic = true;
    if (!made_.ExportCreatorPreviewSWF(path, options)) {
        return;
    }
    {
        CPreviewTemplateDlg preview(this, path, true);
        preview.DoModal();
    }
    // With an error code the removal does not throw; a file that cannot be deleted is simply left
    // behind.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

void CTemplateCreatorDlg::OnChooseThumbnail() {
    const std::string picture = ChoosePicture();
    if (picture.empty()) {
        return;
    }
    AppProfile().SetString(kCreatorPhotoSection, kCreatorPathKey, GetFolderPath(picture));
    made_.LoadPreviewPicture(picture);
    // The view is filled from the template, not from the chosen file, so it shows what the
    // template really holds.
    thumbnail_->SetPicture(made_.GetPreviewPicture());
    UpdateControls();
}

void CTemplateCreatorDlg::OnChooseItemThumbnail() {
    PictureListItem* list = SelectedPictureList();
    // Checked before the chooser opens, so the author is not asked for a picture that no choice
    // could take.
    if (list == nullptr || list->GetChoice(list->GetEditIndex()) == nullptr) {
        return;
    }
    const std::string picture = ChoosePicture();
    if (!picture.empty()) {
        list->LoadChoicePicture(list->GetEditIndex(), picture);
    }
    UpdateControls();
}

// Adds a named choice to the selected list and makes it the edited one. Cancelling the name entry
// leaves the list unchanged.
void CTemplateCreatorDlg::OnAddItem() {
    PictureListItem* list = SelectedPictureList();
    if (list == nullptr) {
        return;
    }
    CTextEntryDlg entry(this, "Creating new item attribute", "Ok");
    entry.SetPrompt("Please supply the name of this item attributes");
    if (entry.DoModal() != IDOK) {
        return;
    }
    auto choice = std::make_unique<CaptionedPicture>();
    choice->SetName(entry.GetEntry());
    list->AddChoice(std::move(choice));
    // The new choice is last: when a list of three grows to four, the edit index becomes 3.
    list->SetEditIndex(list->GetChoiceCount() - 1);
    FillAttributeItems();
    UpdateControls();
}

void CTemplateCreatorDlg::OnDeleteItem() {
    PictureListItem* list = SelectedPictureList();
    if (list == nullptr || list->GetChoice(list->GetEditIndex()) == nullptr) {
        return;
    }
    list->RemoveChoice(list->GetEditIndex());
    // The old index may now lie past the end, so editing returns to the first choice. If none is
    // left, the check for a missing choice above stops a further delete.
    list->SetEditIndex(0);
    FillAttributeItems();
    UpdateControls();
}

void CTemplateCreatorDlg::OnMusicPack() {
    // The packer's default start is the automatic one, so its folder chooser opens as soon as the
    // dialog starts.
    CMusicPackerDlg packer(this);
    packer.DoModal();
}

void CTemplateCreatorDlg::OnClipPack() {
    CClipartPackerDlg packer(this);
    packer.OnAutomaticBusy(*this);
}

// Selections in the combo boxes are handled first, then clicks. A selection in another combo box
// leaves the first switch by its default and, not being a click, goes on to the base class.
void CTemplateCreatorDlg::OnCommand(int32_t id, int32_t code) {
    if (code == CBN_SELENDOK) {
        switch (id) {
            case kCardTypeId:
                return OnCardTypeChosen();
            case kCategoryId:
                return OnCategoryChosen();
            case kTextListId:
                return UpdateControls();
            case kAttributeListId:
                return OnAttributeListChosen();
            case kAttributeItemsId:
                return OnAttributeItemChosen();
            default:
                break;
        }
    }
    if (code != BN_CLICKED) {
        CAppDialog::OnCommand(id, code);
        return;
    }
    switch (id) {
        case kCreateId:
            return OnCreateNewTemplate();
        case kReplaceSwfId:
            return OnReplaceSwf();
        case kSaveId:
            return OnSaveTemplate();
        case kAutomaticId:
            return OnAutomaticTemplateMaker();
        case kPreviewId:
            return OnPreviewSwf();
        case kChooseThumbnailId:
            return OnChooseThumbnail();
        case kMusicPackId:
            return OnMusicPack();
        case kClipPackId:
            return OnClipPack();
        case kAddItemId:
            return OnAddItem();
        case kDeleteItemId:
            return OnDeleteItem();
        case kItemThumbnailButtonId:
            return OnChooseItemThumbnail();
        case kBackgroundColorId:
            return OnBackgroundColor();
        case kApplyColorToAllId:
            return OnApplyColorToAll();
        case kBusyCancelButtonId:
            return EndProgress();
        case kExitId:
            return OnCloseBox();
        default:
            CAppDialog::OnCommand(id, code);
    }
}

// Reached from both the Exit button and the close box, so either way the last typed values are
// applied before the dialog ends.
void CTemplateCreatorDlg::OnCloseBox() {
    Apply();
    EndDialog(IDOK);
}

void CTemplateCreatorDlg::SelectPanel(int32_t panel) {
    // This must run while panel_ still names the panel being left; after the assignment the old
    // fields would be taken for those of the new panel.
    Apply();
    panel_ = panel;
    UpdateControls();
}

// Gives null when the control is missing or is not a combo box. Callers use the result unchecked,
// so each id passed here must be a combo box in the dialog template.
QComboBox* CTemplateCreatorDlg::Combo(int32_t id) const {
    return qobject_cast<QComboBox*>(GetDlgItem(id));
}

}  // namespace tarveny
