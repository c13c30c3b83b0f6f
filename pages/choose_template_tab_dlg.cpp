/*
 * Lists template categories beside the templates of the selected one, and applies, previews,
 * downloads or deletes a template. UpdateControls refills the list through FillTemplateList when
 * needed and then selects the document's own template, so the selection falls back to the document
 * on each refresh; code that acts on the user's choice must read it before. The preview movie and
 * the unpacking of a download run as busy work and report to a callback on the page. A download
 * goes from StartDownload through the ticks in OnTimer to InstallDownloadedTemplate.
 */
#include "pages/choose_template_tab_dlg.h"

#include <QScrollBar>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/coders/file_compression.h"
#include "core/files/file_operations.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/text/text_checks.h"
#include "pages/preview_template_dlg.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "show/document/template_names.h"
#include "ui/dialogs/busy_work.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/link_label.h"
#include "ui/controls/skin_scroll_style.h"
#include "ui/controls/theme.h"
#include "ui/lists/name_list_ctrl.h"
#include "ui/lists/template_list_ctrl.h"
#include "ui/lists/template_thumb_item.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/wait_cursor.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/main_window_services.h"
#include "ui/services/show_roads.h"

namespace tarveny {
namespace {

constexpr uint32_t kChooseTemplateTabPageColor = 0xFFFFFF;
constexpr int32_t kChooseTemplateTabHelpContext = 2;
constexpr int32_t kCategoryBarId = 1859;
constexpr int32_t kTemplateBarId = 1068;
constexpr int32_t kChooseTemplateTabBannerId = 1078;
constexpr int32_t kChooseTemplateTabBannerBitmap = 223;
constexpr int32_t kHintLabelId = 1416;
constexpr int32_t kDownloadMoreId = 1009;
constexpr int32_t kCategoryRowWidth = 129;
constexpr int64_t kExpectedTemplateSize = 300000;
constexpr uint32_t kLabelBoxColor = 0xFBF8F3;  // RGB(243,248,251)
const std::string kDefaultCategory = "Default";
const std::string kMoreCategory = "More Templates";
const std::string kMoreTemplate = "More.afc";
const std::string kDamagedTemplate = "Unable to use this template! The file seems to be damaged.";

// Works on its own copy, for display only: "Blue_Lake" becomes "Blue Lake", while the stored name
// keeps its underscores.
std::string WithBlanks(std::string text) {
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

// The error code form does not throw on a file system error, and a missing file is no error, so
// callers may pass a path that was never written.
void RemoveFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// DoModal comes back when the dialog has closed, which lets PlayPreviewMovie delete the movie
// right after this call.
void RunPreviewDialog(QWidget* parent, const std::string& moviePath) {
    CPreviewTemplateDlg preview(parent, moviePath, false);
    preview.DoModal();
}

}  // namespace

CChooseTemplateTabDlg::CChooseTemplateTabDlg(QWidget* mainWindow)
    : CPageDialog(kTemplateId, mainWindow, kChooseTemplateTabPageColor),
      sideButtons_(*this, EditingSideButtons::kChangeTemplateId, kSaveId),
      preview_(RunPreviewDialog),
      download_(*this, {"template", "Downloading template...",
                        "Failed to download template file.\nPlease check that your internet "
                        "connection is working."}) {
    SetHelpContext(kChooseTemplateTabHelpContext);
}

bool CChooseTemplateTabDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    categories_ = Attach(kCategoryListId, new CNameListCtrl(this, false, kCategoryRowWidth));
    templates_ = Attach(kTemplateListId, new CTemplateListCtrl(this));
    banner_ = Attach(kChooseTemplateTabBannerId, new CBitmapView(kChooseTemplateTabBannerBitmap, kChooseTemplateTabBannerBitmap));
    categories_->StartTimer();
    templates_->StartTimer();
    AttachHoverButtons(sideButtons_.Looks());
    AttachHoverButton({kBusyCancelButtonId, 368, "Cancel"});
    // The layout keeps the bars 2 pixels right of the categories and 4 of the templates.
    PlaceSkinScrollBar(*this, kCategoryBarId, categories_, Qt::Vertical, 2);
    PlaceSkinScrollBar(*this, kTemplateBarId, templates_, Qt::Vertical, 4);
    // Read before Attach gives the id to a new label, which then has its text set by hand.
    const std::string hint = GetDlgItemText(kHintLabelId);
    auto* hintLabel = Attach(kHintLabelId, new CLinkLabel);
    hintLabel->SetText(hint);
    ApplyLabelStyle(*hintLabel, 8);
    selectionLabel_ = Attach(kSelectionLabelId, new CLinkLabel);
    ApplyLabelStyle(*selectionLabel_, 0);
    if (CLinkLabel* changeType = AttachLabel(kChangeShowTypeId, 3)) {
        changeType->SetLink(true, true);
    }
    // Fills categories_, so it has to come after the list is attached.
    ScanFolder(GetTemplatesFolder());
    return true;
}

void CChooseTemplateTabDlg::ScanFolder(const std::string& folder) {
    std::vector<FolderEntry> entries;
    ReadFolderEntries(folder, entries);
    {
        // The guard lives to the end of the block, so the removal and the adds fall into one
        // update of the list.
        ThumbListUpdate update(*categories_);
        categories_->RemoveAll();
        bool first = true;
        for (const FolderEntry& entry : entries) {
            // Only folders are categories. The flag marks the first folder and not the first
            // entry, so a file standing in front does not use it up.
            if (entry.isFolder) {
                categories_->AddName(JoinPath(folder, entry.name), first);
                first = false;
            }
        }
    }
}

// Gives a title at most one row when its .afc and .jpg are both in the folder. Lake.afc with
// Lake.jpg is listed through Lake.afc alone; a lone Beach.jpg is listed too, and stands for a
// Beach.afc that is not on the disk yet.
bool CChooseTemplateTabDlg::IsListedTemplate(const std::string& folder, const std::string& name,
                                             int32_t cardType) const {
    // FillTemplateList adds the "More" entry itself, so its picture must not become a second row.
    if (EqualsNoCase(name, "More.jpg")) {
        return false;
    }
    const std::string title = RemoveExtension(name);
    const std::string extension = GetExtension(name);
    const std::string installed = JoinPath(folder, title + ".afc");
    // The entry's extension is compared without case, but the file is looked up with a lower case
    // one.
    const bool listed =
        FileExists(installed)
            ? EqualsNoCase(extension, "afc")
            : EqualsNoCase(extension, "jpg") && FileExists(JoinPath(folder, title + ".jpg"));
    if (!listed) {
        return false;
    }
    // Made only to ask whether the template fits the card type; it is never added to a list.
    CTemplateThumbItem probe(installed, 0, 0);
    return probe.MatchesDocument(installed, cardType);
}

void CChooseTemplateTabDlg::FillTemplateList(bool force) {
    if (categories_ == nullptr) {
        return;
    }
    const std::string category = categories_->GetSelectedName();
    // UpdateControls comes here on each refresh, so a list that already shows the category is kept
    // unless a refill is forced.
    if (!force && templates_->GetFolder() == category) {
        return;
    }
    const QuintaloeDoc* document = GetEditedShow();
    // Without an open show the list offers theme templates, card type 3.
    const int32_t cardType = document != nullptr ? document->GetCardType() : 3;
    const std::string folder = GetTemplateCategoryPath(category);
    std::vector<FolderEntry> entries;
    // With no category selected nothing is read, and the list is just emptied.
    if (!category.empty()) {
        ReadFolderEntries(folder, entries);
    }
    {
        ThumbListUpdate update(*templates_);
        templates_->RemoveAll();
        for (const FolderEntry& entry : entries) {
            if (!entry.isFolder && IsListedTemplate(folder, entry.name, cardType)) {
                // The path gets the .afc ending even when the entry is a .jpg, so an item's path
                // names the place where the template is or will be installed.
                const std::string title = RemoveExtension(entry.name);
                templates_->AddTemplate(JoinPath(folder, title + ".afc"), false, false);
            }
        }
        templates_->SortByName();
        // Added after the sort, so it does not take part in the ordering by name.
        if (EqualsNoCase(GetFileName(folder), kMoreCategory)) {
            templates_->AddTemplate(JoinPath(folder, kMoreTemplate), false, false);
        }
    }
    // Stores the category name, not the path, because the early return above compares it with the
    // selected name.
    templates_->SetFolder(category);
    templates_->Invalidate();
    AppState::ClearTemplateListStale();
}

std::string CChooseTemplateTabDlg::GetSelectedTemplate() const {
    if (templates_ == nullptr || categories_ == nullptr) {
        return {};
    }
    const CThumbItemBase* item = templates_->GetFirstSelectedItem();
    if (item == nullptr) {
        return {};
    }
    const std::string category = categories_->GetSelectedName();
    // The default category has one template name, whatever its item's file is called. Elsewhere
    // the name is category and title: the item Lake.afc in Nature gives "Nature/Lake".
    if (EqualsNoCase(category, kDefaultCategory)) {
        return kDefaultCategory + "/Default";
    }
    return category + "/" + RemoveExtension(GetFileName(item->GetPath()));
}

void CChooseTemplateTabDlg::OnActivate() {
    sideButtons_.Activate();
    if (const QuintaloeDoc* document = GetEditedShow(); document != nullptr && categories_) {
        std::string category = document->GetTemplateCategory();
        // The document's category carries one trailing character that the list's names lack. The
        // test is needed because pop_back on an empty string is undefined.
        if (!category.empty()) {
            category.pop_back();
        }
        categories_->SelectByName(category);
    }
    // The card type may have changed while another page was shown, so the list is refilled even if
    // the category is the same. The category is selected first, since the refill reads it.
    AppState::SetTemplateListStale();
    UpdateControls();
}

void CChooseTemplateTabDlg::UpdateControls() {
    // Comes before SelectDocumentTemplate, which can only mark items that are already in the list.
    FillTemplateList(AppState::IsTemplateListStale());
    const bool busy = IsBusy();
    sideButtons_.Update();
    if (templates_ != nullptr) {
        // While work runs neither list takes input, so the user cannot change the choice under it.
        templates_->setEnabled(!busy);
        categories_->EnableInput(!busy);
        categories_->verticalScrollBar()->setEnabled(!busy);
    }
    ShowDlgItem(kDownloadMoreId, false);
    // Only a download offers Cancel; the making of a preview movie and the unpacking run without
    // it.
    ShowDlgItem(kBusyCancelButtonId, busy && download_.IsActive());
    EnableDlgItem(kBusyCancelButtonId, busy);
    const QuintaloeDoc* document = GetEditedShow();
    UpdateSelectionLabel(document);
    if (banner_ != nullptr) {
        banner_->SetShowFirst(false);
        banner_->update();
    }
    SelectDocumentTemplate(document);
    CPageDialog::UpdateControls();
}

void CChooseTemplateTabDlg::UpdateSelectionLabel(const QuintaloeDoc* document) {
    if (selectionLabel_ == nullptr) {
        return;
    }
    const std::string name = document != nullptr ? document->GetTemplateDisplayName() : "";
    const std::string text = "  Selected: " + WithBlanks(name);
    // The text is set and styled again only when it differs, as this runs on each refresh of the
    // page.
    if (selectionLabel_->GetText() != text) {
        selectionLabel_->SetText(text);
        ApplyLabelStyle(*selectionLabel_, 0);
    }
    selectionLabel_->show();
}

void CChooseTemplateTabDlg::SelectDocumentTemplate(const QuintaloeDoc* document) {
    if (templates_ == nullptr) {
        return;
    }
    const std::string current = document != nullptr ? document->GetTemplateFilePath() : "";
    ThumbListUpdate update(*templates_);
    // Clears first, so nothing stays selected when the document's template is not in the shown
    // category.
    templates_->DeselectAll();
    for (int32_t index = 0; index < templates_->GetCount(); ++index) {
        CThumbItemBase* item = templates_->GetItem(index);
        if (!current.empty() && EqualsNoCase(item->GetPath(), current)) {
            templates_->SelectOnly(item);
            break;
        }
    }
}

void CChooseTemplateTabDlg::Apply() {
    CPageDialog::Apply();
    UpdateControls();
}

void CChooseTemplateTabDlg::SelectTemplate(bool goOn) {
    QuintaloeDoc* document = GetEditedShow();
    if (document == nullptr) {
        return;
    }
    // Read before any UpdateControls, which would move the selection back to the document's
    // template.
    const std::string name = GetSelectedTemplate();
    // An empty choice or the template already in use skips the load, but goOn still leads to the
    // next page.
    if (!name.empty() && name != document->GetTemplateName()) {
        bool loaded = false;
        {
            // The block ends the wait cursor before an error prompt can open.
            CWaitCursor wait;
            loaded = document->LoadNewTemplate(name);
        }
        if (!loaded) {
            Prompt({PromptKind::Error, kDamagedTemplate});
            // Puts the selection back on the document's template after the failed choice.
            UpdateControls();
            return;
        }
        // Reached only after a successful load, so a damaged template leaves the other pages'
        // marks alone.
        AppState::SetCollectPageStale();
        AppState::SetPrintPageFlag();
        AppState::SetWallpaperPageFlag();
        AppState::SetDecoratePageStale();
        AppState::SetTransitionEditorStale();
        AppState::SetEnhancePageStale();
    }
    if (goOn) {
        if (MainWindowServices* window = FindMainWindowServices(this)) {
            window->ShowPage(kCollectPhotosPage, true);
        }
    }
    UpdateControls();
}

// The preview's movie is made on the page's worker from a document of its own, then played
// in the preview dialog.
void CChooseTemplateTabDlg::PlayPreviewMovie(std::function<bool(QuintaloeDoc&)> load) {
    // A preview asked for while other work runs is dropped, not queued.
    if (IsBusyWorkRunning()) {
        return;
    }
    const std::string moviePath = MakePreviewMoviePath();
    // The work holds copies of what it needs and does not capture the page, in keeping with
    // BusyWorkShares::Nothing; only the done callback uses this.
    GetBusyWork().Start<bool>(
        [load = std::move(load), moviePath](const ProgressCallback& progress) {
            progress(0.5, "Creating preview");
            QuintaloeDoc preview;
            const MovieExportOptions options;
            // The export runs only if the template was loaded into the fresh document.
            return load(preview) && preview.ExportMovie(moviePath, options, nullptr);
        },
        [this, moviePath](bool made) {
            if (made) {
                preview_(this, moviePath);
            }
            // Runs after the preview has closed, and after a failure too, so a partly written
            // movie does not stay behind.
            RemoveFile(moviePath);
            if (!made) {
                Prompt({PromptKind::Error, "Failed to play this template!"});
            }
        },
        BusyWorkShares::Nothing);
}

void CChooseTemplateTabDlg::PreviewTemplate(const std::string& templatePath,
                                            const std::string& /*templateName*/) {
    // Works from a file path, where OnPlayTemplate loads by the category and title name.
    PlayPreviewMovie([templatePath](QuintaloeDoc& preview) { return preview.ApplyTemplateFile(templatePath); });
}

void CChooseTemplateTabDlg::OnPlayTemplate() {
    // The name is taken now, when the capture is made, so the worker does not read the list.
    PlayPreviewMovie([name = GetSelectedTemplate()](QuintaloeDoc& preview) { return preview.LoadNewTemplate(name); });
}

void CChooseTemplateTabDlg::DeleteTemplate(CThumbItemBase* item) {
    if (item == nullptr || templates_ == nullptr) {
        return;
    }
    const PromptAnswer answer = Prompt({PromptKind::Question,
                                        "Are you sure you want to delete this template?",
                                        PromptButtons::YesNo});
    // The list may change while the question is open, which could leave item pointing at nothing.
    // IndexOf looks for the pointer in the list before it is used.
    if (answer != PromptAnswer::Yes || templates_->IndexOf(item) < 0) {
        return;
    }
    const std::string category = categories_->GetSelectedName();
    // Copied while the item is still in the list, because the file is removed after RemoveAt.
    const std::string path = item->GetPath();
    // The same naming as GetSelectedTemplate, but built from the item passed in, which need not be
    // the selected one.
    const std::string name = EqualsNoCase(category, kDefaultCategory)
                                 ? kDefaultCategory + "/Default"
                                 : category + "/" + RemoveExtension(GetFileName(path));
    if (!QuintaloeDoc::IsRemovableTemplate(name)) {
        Prompt({PromptKind::Error, "You cannot delete default template"});
        return;
    }
    {
        ThumbListUpdate update(*templates_);
        templates_->RemoveAt(templates_->IndexOf(item));
    }
    RemoveFile(path);
    UpdateControls();
}

std::string CChooseTemplateTabDlg::GetCurrentTemplateId() const {
    const QuintaloeDoc* document = GetEditedShow();
    return document != nullptr ? document->GetTemplateId() : std::string();
}

bool CChooseTemplateTabDlg::StartDownload(const std::string& templatePath) {
    // The folder's name is the category: a template at Nature/Blue Lake.afc is fetched as
    // /Templates/Nature/Blue%20Lake.jpg. Despite that ending the file is handled as an archive,
    // which InstallDownloadedTemplate unpacks.
    const std::string folder = GetFolderPath(templatePath);
    const std::string remote = "/Templates/" + PercentEncodePath(GetFileName(folder)) + "/" +
                               PercentEncodePath(RemoveExtension(GetFileName(templatePath))) +
                               ".jpg";
    // The archive goes to the scratch folder under one fixed name, so the template's own folder is
    // not touched until the unpacking.
    const std::string target = JoinPath(GetScratchFolder(), "temp.aft");
    if (!download_.Begin(target, remote, kExpectedTemplateSize, "Downloading template...")) {
        return false;
    }
    // Kept for the installation at the end. It is set only once the download has begun, so a
    // refused start leaves the earlier path in place.
    downloadedTemplate_ = templatePath;
    UpdateControls();
    return true;
}

void CChooseTemplateTabDlg::OnCancelDownload() {
    download_.Cancel();
    UpdateControls();
}

void CChooseTemplateTabDlg::OnTimer(int32_t id) {
    if (id == ContentDownload::kTimerId) {
        const QuintaloeDoc* document = GetEditedShow();
        // Each tick moves the download on and tells how it stands. Without an open show the base
        // address passed is empty.
        const ContentDownload::Step step =
            download_.Tick(document != nullptr ? document->GetDownloadBaseUrl() : "");
        if (step == ContentDownload::Step::Done) {
            InstallDownloadedTemplate();
        }
        // Refreshes once the download has ended, whatever the result. Doing so on each tick would
        // keep resetting the selection.
        if (step != ContentDownload::Step::Going) {
            UpdateControls();
        }
    }
    CPageDialog::OnTimer(id);
}

// A downloaded template is outside data: it is decompressed within the template limit, and
// the template reader checks it when it is applied.
void CChooseTemplateTabDlg::InstallDownloadedTemplate() {
    GetBusyWork().Start<bool>(
        [archive = download_.GetTarget(), target = downloadedTemplate_](const ProgressCallback&) {
            // The archive and the .jpg are removed only after the unpacking has succeeded; on a
            // failure both are left.
            if (!DecompressFile(archive, target, kTemplateArchiveCapacity)) {
                return false;
            }
            RemoveFile(archive);
            RemoveFile(RemoveExtension(target) + ".jpg");
            return true;
        },
        [this](bool installed) {
            if (!installed) {
                Prompt({PromptKind::Error, "Failed to install template file."});
                return;
            }
            // Forced, because the category is unchanged and the early return would keep the items
            // made before the file was there.
            FillTemplateList(true);
            // SelectTemplate loads whatever is selected, so the new item must be selected first.
            // Passing false keeps the user on this page.
            if (CThumbItemBase* item = templates_->FindItemByPath(downloadedTemplate_)) {
                templates_->SelectOnly(item);
            }
            SelectTemplate(false);
        },
        BusyWorkShares::Nothing);
}

void CChooseTemplateTabDlg::OnItemDoubleClicked(CThumbItemBase* /*item*/) {
    Apply();
    FillTemplateList(true);
    UpdateControls();
}

void CChooseTemplateTabDlg::OnShowClosed() {
    if (templates_ != nullptr) {
        ThumbListUpdate update(*templates_);
        templates_->RemoveAll();
        // With the folder name cleared, the next selected category differs from it, so
        // FillTemplateList fills the emptied list again.
        templates_->SetFolder({});
    }
}

bool CChooseTemplateTabDlg::SaveChanges() {
    // The callback ignores the result, so the controls are refreshed whether or not the show was
    // saved.
    return SaveChangesFromPage(*this, [this](bool) { UpdateControls(); });
}

void CChooseTemplateTabDlg::OnCommand(int32_t id, int32_t code) {
    // The link reports a static click, so it is handled before the branch that sends everything
    // but button clicks to the base class.
    if (id == kChangeShowTypeId && code == STN_CLICKED) {
        if (MainWindowServices* window = FindMainWindowServices(this)) {
            window->ShowPage(kShowTypePage, true);
        }
    } else if (code != BN_CLICKED) {
        CPageDialog::OnCommand(id, code);
    } else if (id == kBusyCancelButtonId) {
        OnCancelDownload();
    } else if (id == kChooseTemplateId) {
        SelectTemplate(false);
    } else if (id == kPlayTemplateId) {
        OnPlayTemplate();
    } else if (id == kSaveId) {
        SaveChanges();
    } else if (id == EditingSideButtons::kBackToMenuId) {
        LeaveShowToMenu(*this);
    } else if (!sideButtons_.GoTo(id)) {
        CPageDialog::OnCommand(id, code);
    }
}

void CChooseTemplateTabDlg::Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (templates_ == nullptr) {
        return;
    }
    // The button row is placed first, since the lists fill the height down to 10 pixels above it.
    const int32_t rowTop = sideButtons_.Layout(left, right, bottom);
    LayoutLists(left, top, right, rowTop - 10);
}

// Works from top to bottom, each step using the geometry set by the one before, so the order of
// the moves matters.
void CChooseTemplateTabDlg::LayoutLists(int32_t left, int32_t top, int32_t right,
                                        int32_t bottom) {
    banner_->move(left + 10, top + 10);
    QWidget* help = GetDlgItem(kHelpButtonId);
    const int32_t labelTop = banner_->geometry().bottom() + 8;
    // The hint stands above the selection's box, which reaches 8 above the label.
    int32_t hintBottom = labelTop + 10;
    if (QWidget* hint = GetDlgItem(kHintLabelId)) {
        hint->move(left + 10, labelTop);
        // QRect::bottom() is the last row inside the rectangle, so the first row below it is one
        // more.
        hintBottom = std::max(hintBottom, hint->geometry().bottom() + 1);
    }
    // The lists' bars stand at their right edges.
    const int32_t categoryBar = SkinScrollBarExtent(*categories_, Qt::Vertical);
    // Uses the width the list has now, before it is set further down. After a first layout this is
    // 135, so with left 0 and right 800 the label starts at 165 and is 625 wide, ending at right -
    // 10.
    const int32_t categoryCells = categories_->width() - categoryBar;
    selectionLabel_->setGeometry(left + 10 + categoryCells + 20, hintBottom + 10,
                                 right - 10 - (left + 30 + categoryCells), 26);
    const int32_t listTop = selectionLabel_->geometry().bottom() + 14;
    const int32_t categoryWidth = kCategoryRowWidth + 6;
    categories_->setGeometry(left + 10, listTop, categoryWidth + categoryBar, bottom - listTop);
    // right() is the last column inside the list, so 12 leaves a gap of 11 pixels.
    const int32_t listLeft = categories_->geometry().right() + 12;
    templates_->setGeometry(listLeft, listTop, right - 10 - listLeft, bottom - listTop);
    if (help != nullptr) {
        help->move(right - 10 - help->width(), top + 10);
    }
    // Placed from the help button's new position, so it has to follow that move; without a help
    // button it stays where it is.
    if (QWidget* changeType = GetDlgItem(kChangeShowTypeId); changeType != nullptr && help != nullptr) {
        changeType->move(help->x() - 10 - changeType->width(), top + 14);
    }
}

void CChooseTemplateTabDlg::OnEraseBkgnd(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), 0xFFFFFE);
    if (selectionLabel_ != nullptr) {
        const QRect area = selectionLabel_->geometry();
        // The box reaches 5 pixels past the label at the sides and 8 above and below, 42 high for
        // a label of 26. The layout leaves room for it: 2 pixels stay free under the hint and 5
        // above the lists.
        DrawRoundBox(dc,
                     PixelRect::FromSize(area.x() - 5, area.y() - 8, area.width() + 10,
                                         area.height() + 16),
                     2, kLabelBoxColor, true);
    }
}

}  // namespace tarveny
