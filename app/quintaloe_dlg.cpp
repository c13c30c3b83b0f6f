// The main window's construction, layout, page services and closing. The start-up tick is
// in quintaloe_dlg_startup.cpp.
#include "app/quintaloe_dlg.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>

#include <filesystem>
#include <system_error>

#include "app/about_dlg.h"
#include "app/main_window_pages.h"
#include "app/sys_menu_about_dlg.h"
#include "app/window_geometry.h"
#include "output/video_pages/capture_swf_dlg.h"
#include "core/files/program_folders.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "resources/strings/string_resources.h"
#include "ui/controls/page_container.h"
#include "ui/dialogs/close_prompt.h"
#include "ui/dialogs/page_dialog.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/ecard_page_services.h"
#include "ui/services/player_page_services.h"
#include "ui/services/show_document.h"

namespace tarveny {
namespace {

// These numbers belong to the window's resources: the template and the colour go to the base
// dialog, the bitmap is the skin, and the string is the About item's text, without which no
// caption menu appears.
constexpr int32_t kMainWindowTemplate = 102;
constexpr uint32_t kMainWindowColor = 0xFFFFFE;
constexpr int32_t kMainSkinBitmap = 779;
constexpr int32_t kAboutMenuString = 101;
constexpr int32_t kAboutCommand = 16;
const std::string kShowWord = "show";

// Keeps the low 32 bits of a running millisecond count as the seed, so the tip of the day is not
// picked from the same random sequence at every start.
uint32_t MonotonicSeed() {
    QElapsedTimer clock;
    clock.start();
    return static_cast<uint32_t>(clock.msecsSinceReference());
}

}  // namespace

CQuintaloeDlg::CQuintaloeDlg()
    : CAppDialog(kMainWindowTemplate, nullptr, kMainWindowColor), random_(MonotonicSeed()) {
    SetMainWindowMode(true);
    SetResizable(true);
    SetCaption("");
    // The page objects exist from here on, but CreatePages runs only in OnInitDialog, after the
    // container is attached to its control.
    AddPages();
}

// This body runs before the base class destructors, so the pages are taken out of the container
// while the window itself is still whole. Clearing the services pointer last keeps it from
// pointing at a destroyed window.
CQuintaloeDlg::~CQuintaloeDlg() {
    DeleteTempFolder();
    if (container_ != nullptr) {
        container_->RemoveAllPages();
    }
    SetMainWindowServices(nullptr);
}

void CQuintaloeDlg::AddPages() {
    container_ = new CPageContainer(this, this);
    for (CPageDialog* page : MakeMainWindowPages(this)) {
        container_->AddPage(page);
    }
}

bool CQuintaloeDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    // Registered before CreatePages, so code that runs while the pages are being created can
    // already reach the window's services.
    SetMainWindowServices(this);
    AttachControl(kContainerId, container_);
    banner_ = GetDlgItem(kBannerId);
    setWindowIcon(QIcon(QStringLiteral(":/bitmaps/775.png")));
    container_->CreatePages();
    SetSkinBitmap(kMainSkinBitmap);
    SetSkinHitTesting(true);
    setWindowTitle(QStringLiteral("Tarveny 1.0"));
    UpdateControls();
    PlaceWindow();
    // The pages take no input until the first timer tick has finished with the welcome box or the
    // tip; RunStartupTick enables the container again.
    container_->setEnabled(false);
    SetTimer(kStartupTimerId, kStartupTimerMilliseconds);
    return true;
}

void CQuintaloeDlg::PlaceWindow() {
    const StartGeometry geometry = ComputeStartGeometry(
        AppProfile(), AvailableScreenRect(), GetMinimumWidth(), GetMinimumHeight());
    SetRestoreRect(geometry.restore);
    // The maximising itself waits for the first tick, which reads and clears this flag. Until then
    // the window has the plain rectangle set below.
    if (geometry.startMaximized) {
        AppState::SetStartMaximizedPending();
    }
    setGeometry(geometry.window.left, geometry.window.top, geometry.window.Width(),
                geometry.window.Height());
    // Qt sends no resize event at once to a hidden window, and none when the size stays the same,
    // so the layout is run here directly.
    LayoutWindow();
}

// Places the banner from the client's bottom edge and stretches the container from its present
// corner. For a client of 1000 by 700 at 0,0 the banner gets x 18, y 620, width 980 - 18 = 962 and
// height 65; a container at 10,30 gets 975 by 656.
void CQuintaloeDlg::LayoutWindow() {
    const PixelRect client = GetClientRect();
    if (banner_ != nullptr) {
        const int32_t x = client.left + 18;
        banner_->setGeometry(x, client.bottom - 80, (client.right - 20) - x, 65);
    }
    // The sums are in this window's client coordinates, so they are skipped while the container
    // has another parent.
    if (container_ != nullptr && container_->parentWidget() == this) {
        const QPoint corner = container_->pos();
        container_->setGeometry(corner.x(), corner.y(), client.right - 15 - corner.x(),
                                client.bottom - 14 - corner.y());
        container_->LayoutPages();
    }
}

void CQuintaloeDlg::OnSize(int32_t width, int32_t height) {
    CAppDialog::OnSize(width, height);
    LayoutWindow();
}

bool CQuintaloeDlg::PreTranslateKey(QKeyEvent& event) {
    // Reporting the key as handled keeps Escape from reaching the base dialog's own key handling.
    if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_Escape) {
        return true;
    }
    return CAppDialog::PreTranslateKey(event);
}

// MainWindowServices

bool CQuintaloeDlg::IsCloseAllowed() const {
    return AppState::IsReady();
}

void CQuintaloeDlg::ShowAboutBox(QWidget* parent) {
    CAboutDlg about(parent != nullptr ? parent : this);
    about.DoModal();
}

void CQuintaloeDlg::BroadcastPhotoChanged(PhotoSlot* photo) {
    container_->BroadcastPhotoChanged(photo);
}

// A show that is still new loses its file, and the list is marked as changed even when the removal
// fails. The pages are told in every case, also when there is no document.
void CQuintaloeDlg::CloseShow() {
    ShowDocument* document = GetShowDocument();
    if (document != nullptr && document->IsNewShow()) {
        std::error_code ignored;
        std::filesystem::remove(document->GetFilePath(), ignored);
        AppState::SetShowListChanged();
    }
    BroadcastShowClosed();
}

void CQuintaloeDlg::BroadcastShowClosed() {
    container_->BroadcastShowClosed();
}

void CQuintaloeDlg::ShowPage(int32_t index, bool activate) {
    container_->ShowPage(index, activate);
}

void CQuintaloeDlg::PlayAlbum(const std::string& path) {
    PlayerPageServices* player = GetPlayAlbumPage();
    if (path.empty() || player == nullptr) {
        return;
    }
    // The back page and the path are set before the page is activated, on both ways below, so that
    // activation finds the new values.
    player->SetBackPage(kMainMenuPage);
    player->SetPlayMode(path);
    if (container_->GetCurrentIndex() == kPlayerPage) {
        // ShowPage does nothing for the current page, and the old movie would go on.
        CPageDialog* page = container_->GetPage(kPlayerPage);
        page->OnActivate();
        page->UpdateControls();
        return;
    }
    ShowPage(kPlayerPage, true);
}

void CQuintaloeDlg::OpenShow(const std::string& path) {
    ShowDocument* document = GetShowDocument();
    if (path.empty() || document == nullptr) {
        return;
    }
    // The page changes only after a successful load; on failure the user stays on the current
    // page.
    if (!document->Load(path)) {
        Prompt({PromptKind::Error,
                "Unable to open this " + kShowWord + " for editing! The file seems to be damaged."});
        return;
    }
    ShowPage(kCollectPhotosPage, true);
}

// Returns true only when the file is really gone. An empty path, an answer other than Yes and a
// failed removal all give false and leave the show list unmarked.
bool CQuintaloeDlg::DeleteShow(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const PromptAnswer answer =
        Prompt({PromptKind::Question, "Are you sure you want to delete this " + kShowWord + "?",
                PromptButtons::YesNo});
    if (answer != PromptAnswer::Yes) {
        return false;
    }
    std::error_code error;
    // remove also returns false, without setting an error, when the file does not exist, so a
    // missing file gets the same message.
    if (!std::filesystem::remove(path, error)) {
        Prompt({PromptKind::Error, "Unable to delete this " + kShowWord + "!"});
        return false;
    }
    AppState::SetShowListChanged();
    return true;
}

PlayerPageServices* CQuintaloeDlg::GetPlayAlbumPage() {
    // The cast gives null when the page at this index is missing or does not offer the player
    // services; PlayAlbum tests for that.
    return dynamic_cast<PlayerPageServices*>(container_->GetPage(kPlayerPage));
}

ECardPageServices* CQuintaloeDlg::GetInsertMessagesPage() {
    return dynamic_cast<ECardPageServices*>(GetPage(kInsertMessagesPage));
}

CPageDialog* CQuintaloeDlg::GetPage(int32_t index) const {
    return container_ != nullptr ? container_->GetPage(index) : nullptr;
}

void CQuintaloeDlg::ForwardToCaptureSWF(float captureRate, float secondsPerFrame,
                                        const std::string& frameCountList, int32_t showCount,
                                        std::span<const int32_t> secondsPerPhoto) {
    // The job is dropped silently when the page at this index is not the capture page.
    if (auto* capture = dynamic_cast<CCaptureSWFDlg*>(GetPage(kCaptureMoviePage))) {
        capture->SetCaptureJob(captureRate, secondsPerFrame, frameCountList, showCount, secondsPerPhoto);
    }
}

void CQuintaloeDlg::SaveWindowRect() {
    savedWindowRect_ = GetWindowRect();
}

// Pulls in only the right and bottom edges, so the window shrinks and does not shift: a saved
// rectangle from 100 to 2000 on a desktop ending at 1920 opens at 100 with width 1820.
void CQuintaloeDlg::RestoreWindowRect() {
    const PixelRect desktop = AvailableScreenRect();
    PixelRect rect = savedWindowRect_;
    rect.right = std::min(rect.right, desktop.right);
    rect.bottom = std::min(rect.bottom, desktop.bottom - kTaskbarAllowance);
    setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

bool CQuintaloeDlg::SaveChanges() {
    return container_->SaveCurrentPage();
}

// Closing

void CQuintaloeDlg::OnCloseBox() {
    RequestClose();
}

void CQuintaloeDlg::RequestClose() {
    close();
}

// A close takes two passes. The first is refused and starts the prompt; if the prompt approves,
// its callback sets the flag and closes again, and that second pass ends the dialog. Without
// approval the flag stays false, so the next attempt asks again.
void CQuintaloeDlg::closeEvent(QCloseEvent* event) {
    if (!closeApproved_) {
        event->ignore();
        RunMainWindowClosePrompt(*this, [this] {
            closeApproved_ = true;
            // Queued, so the second close starts from the event loop and not inside the close
            // event that may still be running.
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        });
        return;
    }
    event->accept();
    StoreGeometryAndHide();
    EndDialog(IDCANCEL);
}

void CQuintaloeDlg::StoreGeometryAndHide() {
    // The rectangles and the maximised state are read before hide, while the window is still as
    // the user left it.
    StoreWindowGeometry(AppProfile(), GetWindowRect(), GetRestoreRect(), IsMaximized());
    hide();
}

void CQuintaloeDlg::contextMenuEvent(QContextMenuEvent* event) {
    // The window menu's About item lives on the skin's caption.
    const std::string text = LoadStringResource(kAboutMenuString);
    if (text.empty() || event->pos().y() >= art::skin::kCaptionBandHeight) {
        CAppDialog::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    QAction* about = menu.addAction(QString::fromStdString(text));
    about->setData(kAboutCommand);
    // exec returns null when the menu is dismissed, and then no box opens.
    if (menu.exec(event->globalPos()) == about) {
        CSysMenuAboutDlg box(this);
        box.DoModal();
    }
}

}  // namespace tarveny
