#include "editing/collecting_photo_tab_dlg.h"

#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "ui/dialogs/select_photos_dlg.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/link_label.h"
#include "ui/controls/theme.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/reentry_guard.h"
#include "ui/mfc/wait_cursor.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/show_roads.h"

namespace tarveny {
namespace {

constexpr uint32_t kPageColor = 0xFFFFFF;
constexpr int32_t kHelpContext = 3;
constexpr int32_t kBannerId = 1324;
constexpr int32_t kBannerBitmap = 280;
constexpr int32_t kOpenChooserMilliseconds = 100;
constexpr int32_t kPrepareMilliseconds = 200;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr std::string_view kFolderSection = "Insert Photo";
constexpr std::string_view kFolderKey = "Path";

std::optional<std::vector<std::string>> RunPhotoChooser(QWidget* parent,
                                                        const std::string& startFolder,
                                                        int32_t maximum) {
    CSelectPhotosDlg chooser(parent, startFolder, maximum);
    if (chooser.DoModal() != IDOK) {
        return std::nullopt;
    }
    return chooser.GetSelectedFiles();
}

}  // namespace

CCollectingPhotoTabDlg::CCollectingPhotoTabDlg(QWidget* mainWindow)
    : CPageDialog(kTemplateId, mainWindow, kPageColor),
      sideButtons_(*this, EditingSideButtons::kChangePhotoId, kSaveId),
      chooser_(RunPhotoChooser) {
    SetHelpContext(kHelpContext);
}

bool CCollectingPhotoTabDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    banner_ = Attach(kBannerId, new CBitmapView(kBannerBitmap, kBannerBitmap));
    AttachHoverButton({kAddPhotosId, 283, "Add photos"});
    AttachHoverButtons(sideButtons_.Looks());
    counter_ = Attach(kCounterId, new CLinkLabel);
    ApplyLabelStyle(*counter_, 3);
    return true;
}

void CCollectingPhotoTabDlg::OnActivate() {
    sideButtons_.Activate();
    const QuintaloeDoc* document = GetEditedShow();
    if (document != nullptr && document->GetPhotoCount() == 0 && AppState::IsNewShowCreated()) {
        AppState::ClearNewShowCreated();
        SetTimer(kOpenChooserTimer, kOpenChooserMilliseconds);
    }
    UpdateControls();
}

void CCollectingPhotoTabDlg::UpdateControls() {
    const QuintaloeDoc* document = GetEditedShow();
    if (banner_ != nullptr) {
        banner_->SetShowFirst(false);
        banner_->update();
    }
    sideButtons_.Update();
    const int32_t photos = document != nullptr ? document->GetPhotoCount() : 0;
    const int32_t slotCount = document != nullptr ? document->CountPhotoSlots() : 0;
    EnableDlgItem(kAddPhotosId, !IsBusy() && photos < slotCount);
    const std::string text = "Number of photos: " + std::to_string(photos);
    if (counter_ != nullptr && counter_->GetText() != text) {
        counter_->SetText(text);
        ApplyLabelStyle(*counter_, 3);
    }
    CPageDialog::UpdateControls();
}

void CCollectingPhotoTabDlg::Apply() {
    CPageDialog::Apply();
    UpdateControls();
}

std::string CCollectingPhotoTabDlg::StartFolder() const {
    const std::string documents = DocumentsFolder();
    const std::string stored = AppProfile().GetString(kFolderSection, kFolderKey, documents);
    return !stored.empty() && FolderExists(stored) ? stored : documents;
}

void CCollectingPhotoTabDlg::OnAddPhotos() {
    KillTimer(kOpenChooserTimer);
    QuintaloeDoc* document = GetEditedShow();
    if (document == nullptr || IsBusy()) {
        return;
    }
    const int32_t maximum = document->CountPhotoSlots() - document->GetPhotoCount();
    const std::optional<std::vector<std::string>> chosen = chooser_(this, StartFolder(), maximum);
    if (!chosen || chosen->empty()) {
        return;
    }
    {
        CWaitCursor wait;
        firstNewIndex_ = document->GetPhotoCount();
        addedCount_ = 0;
        for (const std::string& path : *chosen) {
            AppProfile().SetString(kFolderSection, kFolderKey, GetFolderPath(path));
            document->AddPhoto(path, false, kWhite);
            ++addedCount_;
        }
    }
    AppState::SetDecoratePageStale();
    AppState::SetTransitionEditorStale();
    AppState::SetEnhancePageStale();
    BeginProgress(false);
    AppState::SetReady(false);
    SetTimer(kPrepareTimer, kPrepareMilliseconds);
    preparedIndex_ = firstNewIndex_;
    UpdateControls();
}

void CCollectingPhotoTabDlg::OnTimer(int32_t id) {
    if (id == kOpenChooserTimer) {
        OnAddPhotos();
    } else if (id == kPrepareTimer) {
        ReentryGuard guard(inPrepareTick_);
        if (guard.Entered()) {
            PrepareNextPhoto();
        }
    }
    CPageDialog::OnTimer(id);
}

void CCollectingPhotoTabDlg::PrepareNextPhoto() {
    QuintaloeDoc* document = GetEditedShow();
    PhotoSlot* slot = document != nullptr ? document->GetPhotoSlot(preparedIndex_) : nullptr;
    const int32_t done = preparedIndex_ - firstNewIndex_;
    if (slot == nullptr || done >= addedCount_) {
        EndPreparation();
        return;
    }
    SetProgress(static_cast<float>(done) / static_cast<float>(addedCount_), "Processing photo");
    if (!slot->IsPhotoLoaded()) {
        slot->LoadPhotoIfNeeded();
    }
    ++preparedIndex_;
}

void CCollectingPhotoTabDlg::EndPreparation() {
    EndProgress();
    AppState::SetReady(true);
    KillTimer(kPrepareTimer);
    UpdateControls();
    update();
    ReportUnreadablePhotos();
}

void CCollectingPhotoTabDlg::ReportUnreadablePhotos() const {
    const QuintaloeDoc* document = GetEditedShow();
    if (document == nullptr) {
        return;
    }
    std::string names;
    for (int32_t index = firstNewIndex_; index < firstNewIndex_ + addedCount_; ++index) {
        const PhotoSlot* slot = document->GetPhotoSlot(index);
        if (slot != nullptr && slot->IsPhotoUnreadable()) {
            names += "\n" + GetFileName(slot->GetPhotoFile());
        }
    }
    if (!names.empty()) {
        Prompt({PromptKind::Warning,
                "These photos could not be read and show as blank pictures:" + names});
    }
}

bool CCollectingPhotoTabDlg::SaveChanges() {
    const bool saved = SaveChangesFromPage(*this);
    UpdateControls();
    return saved;
}

void CCollectingPhotoTabDlg::OnCommand(int32_t id, int32_t code) {
    if (code != BN_CLICKED) {
        CPageDialog::OnCommand(id, code);
    } else if (id == kAddPhotosId) {
        OnAddPhotos();
    } else if (id == kSaveId) {
        SaveChanges();
    } else if (id == EditingSideButtons::kBackToMenuId) {
        LeaveShowToMenu(*this);
    } else if (!sideButtons_.GoTo(id)) {
        CPageDialog::OnCommand(id, code);
    }
}

void CCollectingPhotoTabDlg::Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (counter_ == nullptr) {
        return;
    }
    sideButtons_.Layout(left, right, bottom);
    if (banner_ != nullptr) {
        banner_->move(left + 10, top + 10);
    }
}

void CCollectingPhotoTabDlg::OnEraseBkgnd(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), 0xFFFFFE);
}

}  // namespace tarveny
