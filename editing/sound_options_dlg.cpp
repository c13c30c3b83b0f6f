/*
 * Runs a modal settings dialog around three values: whether playback starts by itself, the delay
 * in seconds, and the quality. The setters store values before the dialog opens, OnInitDialog
 * builds the controls from them, and UpdateControls copies the members back to the check pictures,
 * the slider and the visibility of the rows. Clicks and slider moves change the members at once,
 * but the delay stays in its edit until Apply reads it.
 */
#include "editing/sound_options_dlg.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <charconv>

#include "platform/drawing/cdc.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/skin_slider.h"
#include "ui/controls/theme.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr uint32_t kSoundOptionsBackground = 0xFFFFFE;
constexpr int32_t kSoundOptionsSkin = 169;
constexpr int32_t kSoundOptionsCheckStrip = 407;
constexpr int32_t kSoundOptionsBoxMargin = 4;
// The row ids include kQualitySliderId (1544) here and kDelayEditId (1563) below, so hiding a row
// hides its input along with its labels.
constexpr int32_t kSoundOptionsQualityIds[] = {1545, 1544, 1547, 1548};
constexpr int32_t kSoundOptionsDelayIds[] = {1580, 1577, 1563};
constexpr int32_t kSoundOptionsStyledLabels[] = {1545, 1580, 1577, 1694, 1548, 1547, 1692};
constexpr HoverButtonLook kSoundOptionsButtons[] = {{IDOK, 261, "Ok"}, {IDCANCEL, 260, "Cancel"}};

// The delay edit's text: empty reads 0; digits only, held to 0..100 by the validator.
int32_t DelayOfText(const std::string& text) {
    int32_t seconds = 0;
    // The result code is ignored on purpose: when nothing can be parsed, from_chars leaves seconds
    // at its initial 0.
    std::from_chars(text.data(), text.data() + text.size(), seconds);
    return std::clamp(seconds, 0, CSoundOptionsDlg::kMaximumDelay);
}

}  // namespace

CSoundOptionsDlg::CSoundOptionsDlg(QWidget* parent, bool qualitySection, std::string playAfterText,
                                   std::string playOnClickText)
    : CAppDialog(kTemplateId, parent, kSoundOptionsBackground),
      qualitySection_(qualitySection),
      playAfterText_(std::move(playAfterText)),
      playOnClickText_(std::move(playOnClickText)) {
    SetCaption("More settings");
}

void CSoundOptionsDlg::SetDelay(int32_t seconds) {
    // Only the member changes. The edit gets its text in OnInitDialog, so a delay set later would
    // be overwritten by the next Apply. A call with 250 stores 100.
    delay_ = std::clamp(seconds, 0, kMaximumDelay);
}

void CSoundOptionsDlg::SetSoundQuality(int32_t quality) {
    quality_ = std::clamp(quality, 0, kHighestQuality);
}

bool CSoundOptionsDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    SetSkinBitmap(kSoundOptionsSkin);
    AttachHoverButtons(kSoundOptionsButtons);
    SetDlgItemText(kPlayAfterLabelId, playAfterText_);
    SetDlgItemText(kPlayOnClickLabelId, playOnClickText_);
    for (int32_t id : kSoundOptionsStyledLabels) {
        AttachLabel(id, 3);
    }
    playAfterCheck_ = Attach(kPlayAfterCheckId, new CPictureCheck(kSoundOptionsCheckStrip));
    playOnClickCheck_ = Attach(kPlayOnClickCheckId, new CPictureCheck(kSoundOptionsCheckStrip));
    qualitySlider_ = Attach(kQualitySliderId, new CSkinSlider(this, false));
    if (qualitySlider_ != nullptr) {
        qualitySlider_->SetRange(kHighestQuality);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kDelayEditId))) {
        edit->setFont(font());
        // Accepts up to two digits or exactly 100, so "10" can grow to "100" but not to "101". The
        // edit is the validator's parent and deletes it.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("100|[0-9]{0,2}"), edit));
        edit->setText(QString::number(delay_));
    }
    UpdateControls();
    update();
    return true;
}

void CSoundOptionsDlg::UpdateControls() {
    for (int32_t id : kSoundOptionsQualityIds) {
        ShowDlgItem(id, qualitySection_);
    }
    // The delay row is of use only when playback starts by itself, so it follows playAfter_, while
    // the quality row is fixed at construction.
    for (int32_t id : kSoundOptionsDelayIds) {
        ShowDlgItem(id, playAfter_);
    }
    if (playAfterCheck_ != nullptr) {
        playAfterCheck_->SetCheck(playAfter_);
        playOnClickCheck_->SetCheck(!playAfter_);
    }
    if (qualitySlider_ != nullptr) {
        qualitySlider_->SetPos(quality_);
    }
    CAppDialog::UpdateControls();
}

void CSoundOptionsDlg::Apply() {
    // The edit is read whatever the choice is, so switching to play on click does not reset the
    // delay.
    delay_ = DelayOfText(GetDlgItemText(kDelayEditId));
    UpdateControls();
}

void CSoundOptionsDlg::OnOK() {
    // Must come before EndDialog, or the caller would read back the delay from before the edit was
    // changed.
    Apply();
    EndDialog(IDOK);
}

void CSoundOptionsDlg::SetChoice(bool playAfter) {
    playAfter_ = playAfter;
    UpdateControls();
    // The repaint is needed because OnEraseBkgnd draws the box around the delay edit only while
    // playAfter_ is set.
    update();
}

void CSoundOptionsDlg::OnPlayAfterShowUp() {
    SetChoice(true);
}

void CSoundOptionsDlg::OnPlayOnClick() {
    SetChoice(false);
}

void CSoundOptionsDlg::OnSliderChanged(int32_t position, CSkinSlider* slider, int32_t /*final*/) {
    if (slider == qualitySlider_) {
        quality_ = std::clamp(position, 0, kHighestQuality);
        UpdateControls();
    }
}

void CSoundOptionsDlg::OnCommand(int32_t id, int32_t code) {
    if (code == STN_CLICKED || code == BN_CLICKED) {
        // A label acts like the check next to it. The return keeps a handled click from the base
        // class.
        if (id == kPlayAfterCheckId || id == kPlayAfterLabelId) {
            OnPlayAfterShowUp();
            return;
        }
        if (id == kPlayOnClickCheckId || id == kPlayOnClickLabelId) {
            OnPlayOnClick();
            return;
        }
    }
    CAppDialog::OnCommand(id, code);
}

void CSoundOptionsDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    const QWidget* edit = GetDlgItem(kDelayEditId);
    if (!playAfter_ || edit == nullptr) {
        return;
    }
    // QRect::right() is the last pixel inside, so 1 is added for an exclusive edge. An edit at x
    // 100 with width 40 has right() 139, and its box runs from 96 to 144.
    const QRect place = edit->geometry();
    DrawRoundBox(dc,
                 {place.left() - kSoundOptionsBoxMargin, place.top() - kSoundOptionsBoxMargin,
                  place.right() + 1 + kSoundOptionsBoxMargin, place.bottom() + 1 + kSoundOptionsBoxMargin},
                 3, 0xFFFFFF, true);
}

}  // namespace tarveny
