#pragma once

#include <cstdint>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

// What the compressor chooser shows and hands back.
struct CompressorChoice {
    uint32_t codec = 0;
    // 0 to 10000.
    int32_t quality = 0;
    // A key frame every so many frames, at least 1.
    int32_t keyRate = 1;
    // Kilobytes a second; kept, though the compressors ignore it.
    int32_t dataRate = 0;
};

// "Choose AVI CODEC": the program's compressors by name ("<Uncompressed>" first), the
// quality, the key-frame rate and the data rate. Values outside their ranges are brought
// into them.
class CCodecChooserDlg final : public CAppDialog {
public:
    static constexpr int32_t kTemplateId = 3510;
    static constexpr int32_t kCompressorListId = 3512;
    static constexpr int32_t kQualityId = 3514;
    static constexpr int32_t kKeyRateId = 3516;
    static constexpr int32_t kDataRateId = 3519;

    CCodecChooserDlg(QWidget* parent, const CompressorChoice& choice);

    const CompressorChoice& GetChoice() const { return choice_; }
    // Selects the compressor of that code in the list; false when it is not offered.
    bool SelectCodec(uint32_t codec);

    void Apply() override;
    void UpdateControls() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    void OnOK() override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    CompressorChoice choice_;
};

}  // namespace tarveny
