/*
 * Runs the page where a show gets its title, credits, photo time and music before it is saved and
 * played. Text goes from the edit fields into the page's members and from there, in Apply, into
 * the edited show; UpdateControls then goes the other way and reloads the members from the show,
 * which holds the lasting copy. Commands arrive in OnCommand, and those that leave the page stop
 * the music preview first. Since stopping also applies the page, typed text reaches the show
 * before another page opens.
 */
#include "pages/create_quintaloe_tab_dlg.h"

#include <QLineEdit>

#include <utility>

#include "media/sound_file_player.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/framed_edit.h"
#include "ui/controls/link_label.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/skin_label.h"
#include "ui/controls/theme.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/main_window_services.h"
#include "ui/services/player_page_services.h"
#include "ui/services/show_roads.h"

namespace tarveny {
namespace {

constexpr uint32_t kCreateQuintaloeTabPageColor = 0xFFFFFF;
constexpr int32_t kCreateQuintaloeTabHelpContext = 5;
constexpr int32_t kCreateQuintaloeTabBannerId = 1082;
constexpr int32_t kCreateQuintaloeTabBannerBitmap = 224;
constexpr int32_t kTitleCaptionId = 1349;
// Beside the title: how long a title the show's opening holds.
constexpr int32_t kTitleHintId = 1352;
constexpr int32_t kAfterLabelId = 1388;
constexpr int32_t kSecondsLabelId = 1313;
// A count of digits, not of seconds: 3 lets the field hold up to 999.
constexpr int32_t kSecondsLimit = 3;
constexpr int32_t kCreateQuintaloeTabOwnMusicSource = 1;
const std::string kCreateQuintaloeTabShowWord = "show";

}  // namespace

// The player is made here and kept for the page's life, which is why the preview methods use
// player_ without testing it.
CCreateQuintaloeTabDlg::CCreateQuintaloeTabDlg(QWidget* mainWindow)
    : CPageDialog(kTemplateId, mainWindow, kCreateQuintaloeTabPageColor),
      sideButtons_(*this, EditingSideButtons::kChangeMusicId, kSaveId),
      menuRunner_([](QMenu& menu, QPoint at) { return RunMusicMenu(menu, at); }),
      mp3Browser_(BrowseForMp3File),
      download_(*this, {"music", "Downloading music...", "Failed to download music file"}),
      player_(std::make_unique<SoundFilePlayer>()) {
    SetHelpContext(kCreateQuintaloeTabHelpContext);
}

// Defined here because the header only forward-declares SoundFilePlayer, and the unique_ptr needs
// the full type to delete it.
CCreateQuintaloeTabDlg::~CCreateQuintaloeTabDlg() = default;

bool CCreateQuintaloeTabDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    AttachControls();
    AttachHoverButtons(sideButtons_.Looks());
    // Play is the look that matches playButtonShowsStop_ starting as false; UpdatePlayButton
    // changes it only when playing_ differs from that flag.
    AttachHoverButton({kPlayMusicId, 163, "Play"});
    AttachHoverButton({kBusyCancelButtonId, 368, "Cancel"});
    SetHoverButtonLook({kCreateId, 190, "Create and save show"});
    SetDlgItemText(kTitleCaptionId, "Show title");
    return true;
}

void CCreateQuintaloeTabDlg::AttachControls() {
    for (int32_t id : {kTitleId, kDirectedById, kStarringId, kSecondsId}) {
        auto* edit = Attach(id, new CFramedEdit);
        edit->setMaxLength(id == kSecondsId ? kSecondsLimit : kTextLimit);
        // The show takes every keystroke, so a close, a timer's refresh or a page change
        // right after typing finds the text in the show.
        connect(edit, &QLineEdit::textEdited, this, [this] { Apply(); });
    }
    banner_ = Attach(kCreateQuintaloeTabBannerId, new CBitmapView(kCreateQuintaloeTabBannerBitmap, kCreateQuintaloeTabBannerBitmap));
    autoAdvance_ = Attach(kAutoAdvanceId, new CPictureCheck);
    Attach(kMusicLabelId, new CSkinLabel(nullptr, "Pick a song", -1, 5));
    musicName_ = Attach(kMusicNameId, new CLinkLabel);
    for (int32_t id : {kAutoAdvanceLabelId, kAfterLabelId, kSecondsLabelId, kTitleCaptionId}) {
        // The caption has to be read before Attach puts a new label under the same id.
        const std::string text = GetDlgItemText(id);
        auto* label = Attach(id, new CLinkLabel);
        label->SetText(text);
        ApplyLabelStyle(*label, 3);
    }
    AttachLabel(kTitleHintId, 7);
}

void CCreateQuintaloeTabDlg::DoDataExchange(DataExchange& exchange) {
    // The preview's watch and a download refresh the page several times a second: a field
    // being typed in, or already showing the text, is left alone (setting it again would
    // move the caret to the end).
    const auto refreshes = [&](int32_t id, const std::string& value) {
        // A field that is missing or is not a line edit gives null here and is skipped when the
        // page is filled, while saving reads all four fields whatever their focus.
        const auto* edit = qobject_cast<const QLineEdit*>(GetDlgItem(id));
        return exchange.IsSaving() ||
               (edit != nullptr && !edit->hasFocus() && edit->text().toStdString() != value);
    };
    for (const auto& [id, text] : {std::pair{kTitleId, &title_}, std::pair{kDirectedById, &directedBy_},
                                   std::pair{kStarringId, &starring_}}) {
        if (refreshes(id, *text)) {
            exchange.Text(id, *text);
        }
    }
    // The number is compared as text: with seconds_ at 5, a field showing "5" is left alone, while
    // "05" counts as different and is refreshed once the field loses focus.
    if (refreshes(kSecondsId, std::to_string(seconds_))) {
        exchange.Int(kSecondsId, seconds_);
    }
}

void CCreateQuintaloeTabDlg::OnActivate() {
    playing_ = false;
    sideButtons_.Activate();
    UpdateControls();
}

void CCreateQuintaloeTabDlg::LoadStrings() {
    const QuintaloeDoc* document = GetEditedShow();
    if (document == nullptr) {
        return;
    }
    title_ = document->GetTitle();
    starring_ = document->GetStarring();
    directedBy_ = document->GetDirectedBy();
    seconds_ = document->GetSecondsPerPhoto();
}

void CCreateQuintaloeTabDlg::UpdateControls() {
    // From here on the members mirror the show, so Apply may write them back. Before the first
    // pass they are still empty, and writing them would wipe the show's title and credits.
    filled_ = true;
    // A song that ends by itself is noticed here, not by an event: playing_ drops to false, and
    // the watch timer sees that and stops.
    if (playing_ && !player_->IsPlaying()) {
        playing_ = false;
    }
    UpdatePlayButton();
    LoadStrings();
    const QuintaloeDoc* document = GetEditedShow();
    const bool autoAdvance = document != nullptr && document->GetAutoAdvance();
    if (banner_ != nullptr) {
        banner_->SetShowFirst(false);
        banner_->update();
        autoAdvance_->SetCheck(autoAdvance);
    }
    for (int32_t id : {kSecondsId, kAfterLabelId, kSecondsLabelId}) {
        ShowDlgItem(id, autoAdvance);
    }
    const bool busy = IsBusy();
    sideButtons_.Update();
    for (int32_t id : {kPlayMusicId, kTitleId, kDirectedById, kStarringId, kMusicLabelId,
                       kAutoAdvanceId, kSecondsId}) {
        EnableDlgItem(id, !busy);
    }
    // Being busy is not enough for Cancel to show: reading a local music file also uses the
    // worker, but Cancel belongs to a download.
    ShowDlgItem(kBusyCancelButtonId, busy && download_.IsActive());
    EnableDlgItem(kBusyCancelButtonId, busy);
    UpdateMusicName();
    CPageDialog::UpdateControls();
}

// Returns when the button already has the wanted look, because the watch timer brings
// UpdateControls here four times a second during a preview.
void CCreateQuintaloeTabDlg::UpdatePlayButton() {
    if (playing_ == playButtonShowsStop_) {
        return;
    }
    playButtonShowsStop_ = playing_;
    SetHoverButtonLook(playing_ ? HoverButtonLook{kPlayMusicId, 164, "Stop"}
                                : HoverButtonLook{kPlayMusicId, 163, "Play"});
    if (QWidget* button = GetDlgItem(kPlayMusicId)) {
        button->update();
    }
}

void CCreateQuintaloeTabDlg::UpdateMusicName() {
    const QuintaloeDoc* document = GetEditedShow();
    if (musicName_ == nullptr || document == nullptr) {
        return;
    }
    std::string text = "Original template music";
    if (document->GetMusicSource() == kCreateQuintaloeTabOwnMusicSource) {
        text = document->GetMusicTitleText();
        if (text.empty()) {
            text = "No music";
        }
    }
    if (musicName_->GetText() != text) {
        musicName_->SetText(text);
        ApplyLabelStyle(*musicName_, 3);
    }
}

// Writes back just the values that differ, so a call with nothing new, such as many that
// StopMusicPreview makes, runs no setter on the show. UpdateControls then reloads the members, so
// they hold whatever the show kept.
void CCreateQuintaloeTabDlg::Apply() {
    CPageDialog::Apply();
    QuintaloeDoc* document = GetEditedShow();
    if (filled_ && document != nullptr) {
        if (title_ != document->GetTitle()) {
            document->SetTitle(title_);
        }
        if (starring_ != document->GetStarring()) {
            document->SetStarring(starring_);
        }
        if (directedBy_ != document->GetDirectedBy()) {
            document->SetDirectedBy(directedBy_);
        }
        if (seconds_ != document->GetSecondsPerPhoto()) {
            document->SetSecondsPerPhoto(seconds_);
        }
    }
    UpdateControls();
}

void CCreateQuintaloeTabDlg::ToggleAutoAdvance() {
    if (QuintaloeDoc* document = GetEditedShow()) {
        document->SetAutoAdvance(document->GetAutoAdvance() ? 0 : 1);
    }
    update();
    UpdateControls();
}

void CCreateQuintaloeTabDlg::GoToPage(int32_t index) {
    StopMusicPreview();
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->ShowPage(index, true);
    }
}

void CCreateQuintaloeTabDlg::PlayShow() {
    const QuintaloeDoc* document = GetEditedShow();
    MainWindowServices* window = FindMainWindowServices(this);
    if (document == nullptr || window == nullptr) {
        return;
    }
    if (PlayerPageServices* player = window->GetPlayAlbumPage()) {
        // The player page is given the file and its way back before it is shown. Going back from
        // it leads to the main menu, not to this page.
        player->SetPlayMode(document->GetFilePath());
        player->SetBackPage(kMainMenuPage);
    }
    window->ShowPage(kPlayerPage, true);
}

void CCreateQuintaloeTabDlg::OnCreate() {
    StopMusicPreview();
    Apply();
    const QuintaloeDoc* document = GetEditedShow();
    if (document == nullptr) {
        return;
    }
    // The title is tested in the show, not in the field, so the Apply above has to run first. An
    // empty title ends the command with nothing saved.
    if (document->GetTitle().empty()) {
        Prompt({PromptKind::Error, "Please supply title for this " + kCreateQuintaloeTabShowWord + " first!"});
        return;
    }
    // The outcome comes through the callback. After a failed save the page just stays; after a
    // good one the list flag makes the main menu refill its shows at its next update.
    SaveShowFromPage(*this, [this](bool saved) {
        if (saved) {
            update();
            AppState::SetShowListChanged();
            PlayShow();
        }
    });
}

void CCreateQuintaloeTabDlg::OnPreview() {
    StopMusicPreview();
    PlayShow();
}

bool CCreateQuintaloeTabDlg::SaveChanges() {
    StopMusicPreview();
    return SaveChangesFromPage(*this, [this](bool) { UpdateControls(); });
}

void CCreateQuintaloeTabDlg::OnBackToMenu() {
    StopMusicPreview();
    LeaveShowToMenu(*this);
}

void CCreateQuintaloeTabDlg::OnCommand(int32_t id, int32_t code) {
    // Labels report STN_CLICKED and buttons BN_CLICKED; taking both lets "Pick a song" and the
    // auto-advance caption act like buttons.
    const bool clicked = code == BN_CLICKED || code == STN_CLICKED;
    if (!clicked) {
        CPageDialog::OnCommand(id, code);
    } else if (id == kBusyCancelButtonId) {
        OnCancelDownload();
    } else if (id == kMusicLabelId) {
        OnChooseMusic();
    } else if (id == kPlayMusicId) {
        playing_ ? StopMusicPreview() : PlayMusicPreview();
    } else if (id == kAutoAdvanceId || (id == kAutoAdvanceLabelId && !IsBusy())) {
        // UpdateControls disables the check while the page is busy but not its caption, so the
        // caption's click is tested against IsBusy here.
        ToggleAutoAdvance();
    } else if (id == kCreateId) {
        OnCreate();
    } else if (id == kPreviewId) {
        OnPreview();
    } else if (id == kSaveId) {
        SaveChanges();
    } else if (id == EditingSideButtons::kBackToMenuId) {
        OnBackToMenu();
    } else if (id == EditingSideButtons::kBackId) {
        GoToPage(kDecoratePage);
    } else if (sideButtons_.TargetPage(id) >= 0) {
        StopMusicPreview();
        sideButtons_.GoTo(id);
    } else {
        CPageDialog::OnCommand(id, code);
    }
}

void CCreateQuintaloeTabDlg::Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (banner_ == nullptr) {
        return;
    }
    sideButtons_.Layout(left, right, bottom);
    QWidget* help = GetDlgItem(kHelpButtonId);
    // The banner ends 10 pixels short of the help button, or of the page edge without one. With
    // left 0 and the button at 700 it runs from 10 to 690, 680 wide; a page too narrow gives width
    // 0.
    const int32_t bannerRight = help != nullptr ? help->x() - 10 : right - 10;
    banner_->setGeometry(left + 10, top + 10, std::max(0, bannerRight - left - 10),
                         banner_->height());
}

void CCreateQuintaloeTabDlg::OnEraseBkgnd(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), 0xFFFFFE);
}

}  // namespace tarveny
