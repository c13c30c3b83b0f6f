/*
 * Edits a private copy of a CompressorChoice, which the caller reads through GetChoice after the
 * dialog. The three numbers travel through DoDataExchange, while the codec travels through the
 * data attached to each list entry. UpdateControls brings the numbers into range, and OnOK applies
 * and updates before closing, so an accepted choice has passed through both.
 */
#include "output/video_pages/codec_chooser_dlg.h"

#include <QComboBox>

#include <algorithm>

#include "output/video/fourcc.h"
#include "output/video/video_codecs.h"
#include "ui/dialogs/edit_frames.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/qt_fonts.h"

namespace tarveny {
namespace {

constexpr uint32_t kChooserBackground = 0xFFFFFE;
constexpr int32_t kChooserLabelStyle = 3;
constexpr int32_t kChooserLabels[] = {3511, 3513, 3515, 3517, 3518, 3520};
constexpr int32_t kChooserEdits[] = {CCodecChooserDlg::kQualityId, CCodecChooserDlg::kKeyRateId,
                                     CCodecChooserDlg::kDataRateId};
constexpr int32_t kChooserHighestQuality = 10000;

constexpr HoverButtonLook kChooserButtons[] = {
    {IDOK, 261, "Ok"},
    {IDCANCEL, 260, "Cancel"},
};

}  // namespace

CCodecChooserDlg::CCodecChooserDlg(QWidget* parent, const CompressorChoice& choice)
    : CAppDialog(kTemplateId, parent, kChooserBackground), choice_(choice) {
    SetCaption("Choose AVI CODEC");
}

bool CCodecChooserDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    for (int32_t id : kChooserLabels) {
        AttachLabel(id, kChooserLabelStyle);
    }
    for (int32_t id : kChooserEdits) {
        // The result is used without a null test, so the template must contain each of these
        // edits.
        GetDlgItem(id)->setFont(ToQFont(SmallFont()));
    }
    AttachHoverButtons(kChooserButtons);
    if (auto* list = dynamic_cast<QComboBox*>(GetDlgItem(kCompressorListId))) {
        // Each entry carries its four-character code as item data. Selecting and reading back go
        // by that code, so the displayed names can change freely.
        list->addItem(QString::fromStdString(GetCodecName(kFourccUncompressed)), kFourccUncompressed);
        for (const VideoCompressor& compressor : VideoCompressors()) {
            list->addItem(QString::fromUtf8(compressor.name), compressor.fourcc);
        }
    }
    // A codec that is not in the list falls back to the uncompressed entry, which was added above.
    if (!SelectCodec(choice_.codec)) {
        SelectCodec(kFourccUncompressed);
    }
    UpdateControls();
    return true;
}

bool CCodecChooserDlg::SelectCodec(uint32_t codec) {
    auto* list = dynamic_cast<QComboBox*>(GetDlgItem(kCompressorListId));
    // Codes that IsCompressedCodec rejects are all looked up as kFourccUncompressed, and that
    // value, not the one passed in, is stored in choice_.
    const uint32_t wanted = IsCompressedCodec(codec) ? codec : kFourccUncompressed;
    const int index = list != nullptr ? list->findData(wanted) : -1;
    // A missing list and an unknown code both give -1; the current selection and choice_ then stay
    // as they were.
    if (index < 0) {
        return false;
    }
    list->setCurrentIndex(index);
    choice_.codec = wanted;
    return true;
}

void CCodecChooserDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Int(kQualityId, choice_.quality);
    exchange.Int(kKeyRateId, choice_.keyRate);
    exchange.Int(kDataRateId, choice_.dataRate);
}

void CCodecChooserDlg::Apply() {
    CAppDialog::Apply();
    // The exchange covers only the numbers, so the list's selection is collected here. An index of
    // -1 means that nothing is selected, and the previous codec is kept.
    if (const auto* list = dynamic_cast<QComboBox*>(GetDlgItem(kCompressorListId)); list != nullptr &&
                                                                                       list->currentIndex() >= 0) {
        choice_.codec = list->currentData().toUInt();
    }
}

void CCodecChooserDlg::UpdateControls() {
    // The limits are applied before the base update runs. A quality of 12000 becomes 10000, a key
    // rate of 0 becomes 1 and a data rate of -5 becomes 0.
    choice_.quality = std::clamp(choice_.quality, 0, kChooserHighestQuality);
    choice_.keyRate = std::max(choice_.keyRate, 1);
    choice_.dataRate = std::max(choice_.dataRate, 0);
    CAppDialog::UpdateControls();
}

// The values leave in their ranges.
void CCodecChooserDlg::OnOK() {
    ApplyAndUpdate();
    CAppDialog::OnOK();
}

void CCodecChooserDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    // The frames come after the background, which would otherwise paint over them.
    DrawEditFrames(dc, *this, kChooserEdits);
}

}  // namespace tarveny
