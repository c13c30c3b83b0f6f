/*
 * Edits one set of compression values and measures them with a test export of the open show. What
 * the user asked for stays in values_, while the controls and the export work on a copy limited by
 * the music, which GetShownValues makes afresh on every call. A change goes into values_ and marks
 * the test files stale. The preview button exports on the busy worker, whose completion step
 * clears that mark and offers the preview; the dialog stays open until the user applies or
 * cancels.
 */
#include "output/settings/compression_settings_dlg.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/files/path_names.h"
#include "core/text/number_text.h"
#include "platform/ascii_case.h"
#include "platform/drawing/cdc.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "ui/dialogs/busy_work.h"
#include "ui/controls/full_screen_player_dlg.h"
#include "ui/controls/hover_button.h"
#include "ui/controls/link_label.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/skin_slider.h"
#include "ui/controls/theme.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr uint32_t kCompressionBackground = 0xFFFFFF;
constexpr int32_t kCompressionSkin = 169;
constexpr int32_t kPhotoSliderId = 1585;
constexpr int32_t kMusicSliderId = 1650;
constexpr int32_t kCompressCheckId = 1675;
constexpr int32_t kTrimCheckId = 1676;
constexpr int32_t kCompressLabelId = 1674;
constexpr int32_t kTrimLabelId = 1645;
constexpr int32_t kTrimEditId = 1646;
constexpr int32_t kMaximumQualityLabelId = 2026;
constexpr int32_t kOriginalLengthLabelId = 1654;
constexpr int32_t kUseSettingButtonId = 1181;
constexpr int32_t kHighestPhotoQuality = 4;
constexpr int32_t kHighestMusicQuality = 5;
constexpr int32_t kTrimBoxMargin = 4;

constexpr int32_t kCompressionLabels[] = {2026, 1647, 1645, 1654, 1649, 1643,
                                          1651, 1548, 1652, 1547, 1674};

// IDOK is the preview button and leaves the dialog open; kUseSettingButtonId is the one that
// closes it with IDOK.
constexpr HoverButtonLook kCompressionButtons[] = {
    {IDOK, 394, "Preview compression result"},
    {kUseSettingButtonId, 395, "Apply compression"},
    {IDCANCEL, 260, "Cancel"},
    {kBusyCancelButtonId, 260, "Cancel"},
};

// A path without a file name counts as no music too, and case does not matter: "No Music.dat"
// matches.
bool IsNoMusicFile(const std::string& path) {
    const std::string name = GetFileName(path);
    return name.empty() || EqualsNoCase(name, "no music.dat");
}

}  // namespace

ShowMusicFacts MusicFactsOf(const QuintaloeDoc& show) {
    ShowMusicFacts facts;
    facts.quality = show.GetMusicQuality();
    facts.seconds = show.GetMusicDuration();
    // Source 0 counts as present whatever the file name says; for other sources the name decides.
    facts.present = show.GetMusicSource() == 0 || !IsNoMusicFile(show.GetMusicFileName());
    return facts;
}

// Works on a copy, so the caller's values survive. With 60 seconds of music a trimSeconds of 90 is
// shown as 60 and one of 0 as 1.
CompressionSettings ShownCompression(const CompressionSettings& settings, const ShowMusicFacts& music) {
    CompressionSettings shown = settings;
    shown.musicQuality = std::min(shown.musicQuality, music.quality);
    // A length of 0 (a template without music) would cut the music to nothing.
    shown.trimSeconds = std::max(shown.trimSeconds, 1);
    // A music length of 0 must not act as the upper limit, or it would undo the minimum of 1 set
    // just above.
    if (music.seconds >= 1) {
        shown.trimSeconds = std::min(shown.trimSeconds, music.seconds);
    }
    return shown;
}

std::string CompressedKilobytesText(int64_t movieBytes, int64_t extraBytes) {
    // The sum is taken before the division, so both remainders count together; a broken kilobyte
    // is dropped. 2,000,000 and 97,152 bytes make 2,097,152, shown as "2,048".
    std::string text = std::to_string((movieBytes + extraBytes) / 1024);
    FormatWithThousands(text);
    return text;
}

CCompressionSettingsDlg::CCompressionSettingsDlg(QWidget* parent, std::string basePath,
                                                 int64_t extraBytes)
    : CAppDialog(kTemplateId, parent, kCompressionBackground),
      basePath_(std::move(basePath)),
      extraBytes_(extraBytes) {
    SetCaption("Change default compression settings");
    SetHelpContext(kHelpContext);
}

// The music facts must be read before the length label and UpdateControls, which both show them.
// Without an open document they keep their defaults, 0 seconds and no music, so the music controls
// end up disabled.
bool CCompressionSettingsDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    SetSkinBitmap(kCompressionSkin);
    if (QuintaloeDoc* show = TheDocument()) {
        show->Reload();
        music_ = MusicFactsOf(*show);
    }
    SetDlgItemText(kOriginalLengthLabelId,
                   "From original length of " + std::to_string(music_.seconds) + " seconds");
    AttachControls();
    UpdateControls();
    return true;
}

void CCompressionSettingsDlg::AttachControls() {
    for (int32_t id : kCompressionLabels) {
        AttachLabel(id, 3);
    }
    AttachHoverButtons(kCompressionButtons);
    photoSlider_ = Attach(kPhotoSliderId, new CSkinSlider(this, false));
    // A slider's position is the quality index itself, so OnSliderChanged can store it without
    // converting.
    photoSlider_->SetRange(kHighestPhotoQuality);
    musicSlider_ = Attach(kMusicSliderId, new CSkinSlider(this, false));
    musicSlider_->SetRange(kHighestMusicQuality);
    compressCheck_ = Attach(kCompressCheckId, new CPictureCheck(-1));
    trimCheck_ = Attach(kTrimCheckId, new CPictureCheck(-1));
}

// Serves both directions: loading puts the shown length into the edit, saving reads the edit back.
// If 90 is held but 60 shown, an untouched edit returns 60 and values_ keeps 90, while a typed 45
// is stored.
void CCompressionSettingsDlg::DoDataExchange(DataExchange& exchange) {
    int32_t trimSeconds = shownTrimSeconds_;
    exchange.Int(kTrimEditId, trimSeconds);
    // An edit that still shows the held length hands back the value as it came.
    if (exchange.IsSaving() && trimSeconds != shownTrimSeconds_) {
        values_.trimSeconds = trimSeconds;
        ValuesChanged();
    }
}

void CCompressionSettingsDlg::Apply() {
    UpdateData(true);
}

void CCompressionSettingsDlg::UpdateControls() {
    const CompressionSettings shown = GetShownValues();
    // Must be renewed with each refresh, because DoDataExchange fills the edit from it and
    // compares against it to tell whether the user typed something.
    shownTrimSeconds_ = shown.trimSeconds;
    const bool idle = !IsBusy();
    const bool musicEditable = idle && values_.compressMusic && music_.present;
    // This can run before AttachControls has filled the pointers. One test stands for all four, as
    // they are set there together.
    if (photoSlider_ != nullptr) {
        photoSlider_->SetPos(shown.photoQuality);
        photoSlider_->Enable(idle);
        musicSlider_->SetPos(shown.musicQuality);
        musicSlider_->Enable(musicEditable);
        trimCheck_->Enable(musicEditable);
        compressCheck_->Enable(idle && music_.present);
        trimCheck_->SetCheck(values_.trimMusic);
        compressCheck_->SetCheck(values_.compressMusic);
    }
    ShowDlgItem(kBusyCancelButtonId, !idle);
    EnableDlgItem(kBusyCancelButtonId, !idle);
    EnableDlgItem(kTrimEditId, musicEditable && values_.trimMusic);
    EnableDlgItem(IDOK, idle);
    EnableDlgItem(kUseSettingButtonId, idle);
    EnableDlgItem(IDCANCEL, idle);
    // The shown quality is already capped at the music's own, so this holds once the cap is
    // reached: with music of quality 3, a wish of 5 is shown as 3 and the label appears.
    ShowDlgItem(kMaximumQualityLabelId, shown.musicQuality >= music_.quality && music_.present);
    CAppDialog::UpdateControls();
}

// Stores the position without a limit; the refresh then sets the slider to what the music allows.
// With music of quality 3, a move to 5 keeps 5 in values_ and puts the slider at 3.
void CCompressionSettingsDlg::OnSliderChanged(int32_t position, CSkinSlider* slider,
                                              int32_t /*final*/) {
    if (slider == photoSlider_) {
        values_.photoQuality = position;
    } else if (slider == musicSlider_) {
        values_.musicQuality = position;
    }
    ValuesChanged();
    UpdateControls();
}

void CCompressionSettingsDlg::OnCommand(int32_t id, int32_t code) {
    if (code == BN_CLICKED && id == kUseSettingButtonId) {
        EndDialog(IDOK);
        return;
    }
    if (code == BN_CLICKED && id == kBusyCancelButtonId) {
        EndProgress();
        return;
    }
    if (code == STN_CLICKED) {
        // UpdateControls disables the checks during work but leaves the labels alone, so a click
        // on a label has to ask IsBusy itself.
        if (id == kCompressCheckId || (id == kCompressLabelId && !IsBusy())) {
            ToggleCompressMusic();
            return;
        }
        if (id == kTrimCheckId || (id == kTrimLabelId && !IsBusy())) {
            ToggleTrimMusic();
            return;
        }
    }
    CAppDialog::OnCommand(id, code);
}

// Leaves trimMusic as it is; trimming has no effect while compression is off and returns with it.
void CCompressionSettingsDlg::ToggleCompressMusic() {
    values_.compressMusic = !values_.compressMusic;
    ValuesChanged();
    UpdateControls();
}

// Keeps trimSeconds, so switching trimming back on brings the earlier length back.
void CCompressionSettingsDlg::ToggleTrimMusic() {
    values_.trimMusic = !values_.trimMusic;
    ValuesChanged();
    UpdateControls();
}

// Nothing is compared with the last export: moving a value away and back still leaves the files
// marked stale.
void CCompressionSettingsDlg::ValuesChanged() {
    filesStale_ = true;
}

void CCompressionSettingsDlg::OnOK() {
    // Has to come first, so that a length still sitting in the edit reaches values_ before the
    // export reads them.
    Apply();
    StartTestExport();
}

// The show is read back from its file, then the test movie is exported on the dialog's
// worker (the show waits meanwhile); the preview is offered once it was written.
void CCompressionSettingsDlg::StartTestExport() {
    QuintaloeDoc* show = TheDocument();
    // The running check stands before Reload so that a second request cannot reload the show under
    // an export in progress.
    if (show == nullptr || IsBusyWorkRunning() || !show->Reload()) {
        return;
    }
    const CompressionSettings shown = GetShownValues();
    MovieExportOptions options;
    options.compress = true;
    options.makePage = true;
    options.makePicture = true;
    options.photoQuality = shown.photoQuality;
    // The highest index leaves music at or below it unchanged.
    options.musicQuality = shown.compressMusic ? shown.musicQuality : kHighestMusicQuality;
    options.maxSeconds = shown.compressMusic && shown.trimMusic ? shown.trimSeconds : -1;
    // Options and path are copied into the job because it goes on after this method has returned.
    // The show is held by plain pointer and must outlive the work. After a failed export
    // filesStale_ stays set and no preview is offered.
    GetBusyWork().Start<bool>(
        [show, options, path = basePath_ + ".swf"](const ProgressCallback& progress) {
            return show->ExportMovie(path, options, progress);
        },
        [this](bool exported) {
            if (exported) {
                filesStale_ = false;
                OfferPreview();
            }
        });
}

void CCompressionSettingsDlg::OfferPreview() {
    const std::string moviePath = basePath_ + ".swf";
    std::error_code error;
    // With the error code a missing file does not throw; the offer is then dropped without a
    // message.
    const uintmax_t movieBytes = std::filesystem::file_size(moviePath, error);
    if (error) {
        return;
    }
    const PromptRequest question(
        PromptKind::Question,
        "Your show compressed size is " +
            CompressedKilobytesText(static_cast<int64_t>(movieBytes), extraBytes_) +
            "KB\nDo you want to preview this compressed show?",
        PromptButtons::YesNo);
    if (Prompt(question) != PromptAnswer::Yes) {
        return;
    }
    // Without a player there is no preview, and the test export still counts as done.
    if (std::unique_ptr<MoviePlayerControl> player = MakeMoviePlayer()) {
        CFullScreenPlayerDlg preview(this, moviePath, std::move(player));
        preview.DoModal();
    }
}

void CCompressionSettingsDlg::OnCancel() {
    // The export's completion step uses this dialog, so it must not close while work is running.
    if (IsBusy()) {
        return;
    }
    filesStale_ = true;
    EndDialog(IDCANCEL);
}

void CCompressionSettingsDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    if (const QWidget* edit = GetDlgItem(kTrimEditId)) {
        // QRect's right() and bottom() name the last pixel inside, hence the + 1. An edit at left
        // 100 with width 50 has right() 149, so the box runs from 96 to 154.
        const QRect place = edit->geometry();
        DrawRoundBox(dc,
                     {place.left() - kTrimBoxMargin, place.top() - kTrimBoxMargin,
                      place.right() + 1 + kTrimBoxMargin, place.bottom() + 1 + kTrimBoxMargin},
                     3, kCompressionBackground, true);
    }
}

}  // namespace tarveny
