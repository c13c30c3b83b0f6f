/*
 * Lets the user edit a private copy of the video's size, frame rate and compressor. The caller
 * hands the copy in through SetValues, and reads it back through GetValues to keep it.
 * DoDataExchange moves the size and rate between the edits and values_, and UpdateControls brings
 * them into range and shows the compressor's name. The compressor's four fields change only
 * through TakeCompressor, which first tests them against the current frame size.
 */
#include "output/video_pages/avi_codec_dlg.h"

#include <charconv>
#include <system_error>

#include "output/video/avi_settings.h"
#include "output/video/bitmap_info.h"
#include "output/video/video_codecs.h"
#include "output/video_pages/codec_chooser_dlg.h"
#include "platform/prompt_service.h"
#include "ui/controls/link_label.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/edit_frames.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/qt_fonts.h"

namespace tarveny {
namespace {

constexpr uint32_t kAviCodecBackground = 0xFFFFFE;
constexpr int32_t kAviCodecLabelStyle = 3;
constexpr int32_t kAviCodecLabels[] = {1480, 1482, 1484, 1487};
// Each edit listed gets the small font in OnInitDialog and a drawn frame in OnEraseBkgnd.
constexpr int32_t kAviCodecEdits[] = {CAviCodecDlg::kWidthId, CAviCodecDlg::kHeightId,
                                      CAviCodecDlg::kFrameRateId};

constexpr HoverButtonLook kAviCodecButtons[] = {
    {CAviCodecDlg::kChangeId, 366, "Change Codec"},
    {IDOK, 261, "Ok"},
    {IDCANCEL, 260, "Cancel"},
};

// The frame rate as the edit shows it: the shortest text that reads back as the float, in
// any locale.
std::string FrameRateText(float fps) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, fps);
    // to_chars writes no closing zero, so the end it returns sets the length.
    return std::string(text, written.ptr);
}

// A text that is no number leaves the rate as it was.
void ReadFrameRate(const std::string& text, float& fps) {
    float read = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), read);
    // The number must fill the whole text: "25fps" reads as 25 but stops at the "f", so the old
    // rate stays. An empty text fails in the same way.
    if (parsed.ec == std::errc() && parsed.ptr == text.data() + text.size()) {
        fps = read;
    }
}

}  // namespace

AviCodecValues AviCodecValues::From(const AviSettings& settings) {
    // The values are matched by position, so they must follow the order of the struct's fields;
    // swapping two of the int32_t ones would still compile.
    return {settings.Width,    settings.Height,  static_cast<float>(settings.Fps), settings.CompCodec,
            settings.Quality, settings.KeyRate, settings.DataRate};
}

void AviCodecValues::CopyInto(AviSettings& settings) const {
    settings.Width = Width;
    settings.Height = Height;
    settings.Fps = static_cast<double>(Fps);
    settings.CompCodec = CompCodec;
    settings.Quality = Quality;
    settings.KeyRate = KeyRate;
    settings.DataRate = DataRate;
}

CAviCodecDlg::CAviCodecDlg(QWidget* parent) : CAppDialog(kTemplateId, parent, kAviCodecBackground) {
    SetCaption("Setup AVI CODEC");
}

bool CAviCodecDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    for (int32_t id : kAviCodecLabels) {
        AttachLabel(id, kAviCodecLabelStyle);
    }
    for (int32_t id : kAviCodecEdits) {
        GetDlgItem(id)->setFont(ToQFont(SmallFont()));
    }
    // Attached before UpdateControls runs below, which skips the name while this pointer is null.
    codecName_ = AttachLabel(kCodecNameId, kAviCodecLabelStyle);
    AttachHoverButtons(kAviCodecButtons);
    UpdateControls();
    return true;
}

void CAviCodecDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Int(kWidthId, values_.Width);
    exchange.Int(kHeightId, values_.Height);
    std::string rate = FrameRateText(values_.Fps);
    exchange.Text(kFrameRateId, rate);
    // Only saving parses the text back, so filling the edits cannot alter the rate.
    if (exchange.IsSaving()) {
        ReadFrameRate(rate, values_.Fps);
    }
}

void CAviCodecDlg::Apply() {
    CAppDialog::Apply();
    UpdateControls();
}

void CAviCodecDlg::UpdateControls() {
    values_.Width = ClampFrameWidth(values_.Width);
    values_.Height = ClampFrameHeight(values_.Height);
    values_.Fps = static_cast<float>(ClampFrameRate(values_.Fps));
    const std::string name = GetCodecName(values_.CompCodec);
    // An unchanged name is not set again. Without a label shownCodecName_ stays as it was, so a
    // later call still writes the name.
    if (codecName_ != nullptr && name != shownCodecName_) {
        shownCodecName_ = name;
        codecName_->SetText(name);
        ApplyLabelStyle(*codecName_, kAviCodecLabelStyle);
    }
    CAppDialog::UpdateControls();
}

void CAviCodecDlg::OnCommand(int32_t id, int32_t code) {
    if (id == kChangeId && code == BN_CLICKED) {
        OnChangeCodec();
        return;
    }
    CAppDialog::OnCommand(id, code);
}

void CAviCodecDlg::OnChangeCodec() {
    // Applied before the chooser opens, because TakeCompressor tests the codec against the width
    // and height in values_.
    ApplyAndUpdate();
    CCodecChooserDlg chooser(this, {values_.CompCodec, values_.Quality, values_.KeyRate, values_.DataRate});
    if (chooser.DoModal() == IDOK) {
        const CompressorChoice& choice = chooser.GetChoice();
        // The result needs no test: a refusal has shown its message and left values_ alone.
        TakeCompressor(choice.codec, choice.quality, choice.keyRate, choice.dataRate);
    }
    UpdateControls();
}

bool CAviCodecDlg::TakeCompressor(uint32_t codec, int32_t quality, int32_t keyRate, int32_t dataRate) {
    const std::unique_ptr<BitmapInfo> format = MakeBitmapInfo(values_.Width, values_.Height, BitmapKind::Rgb24);
    // Tested before the first assignment, so the four fields change together or not at all. A
    // format that could not be made counts as a refusal.
    if (format == nullptr || !CodecAcceptsFormat(codec, *format)) {
        Prompt({PromptKind::Error, "This CODEC does not accept current width, height you selected."});
        return false;
    }
    values_.CompCodec = codec;
    values_.Quality = quality;
    values_.KeyRate = keyRate;
    values_.DataRate = dataRate;
    UpdateControls();
    return true;
}

void CAviCodecDlg::OnOK() {
    ApplyAndUpdate();
    CAppDialog::OnOK();
}

void CAviCodecDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    DrawEditFrames(dc, *this, kAviCodecEdits);
}

}  // namespace tarveny
