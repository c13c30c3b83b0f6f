#pragma once

#include <cstdint>
#include <string>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CLinkLabel;
struct AviSettings;

// The seven fields the codec dialog edits, the frame rate as a float as the dialog holds it.
struct AviCodecValues {
    int32_t Width = 0;
    int32_t Height = 0;
    float Fps = 0;
    uint32_t CompCodec = 0;
    int32_t Quality = 0;
    int32_t KeyRate = 0;
    int32_t DataRate = 0;

    static AviCodecValues From(const AviSettings& settings);
    // Writes the seven fields back, the frame rate widened to a double.
    void CopyInto(AviSettings& settings) const;
};

// "Setup AVI CODEC": the frame width, height and rate in framed edits, the compressor's
// name with "Change", which opens the compressor chooser. Every change is brought into
// range: width 16..800 rounded down to a multiple of 4, height 16..600, 0.1..100 frames a
// second. A compressor that cannot take a 24-bit frame of the size is refused with a
// message and nothing changes.
class CAviCodecDlg final : public CAppDialog {
public:
    static constexpr int32_t kTemplateId = 351;
    static constexpr int32_t kWidthId = 1481;
    static constexpr int32_t kHeightId = 1483;
    static constexpr int32_t kFrameRateId = 1488;
    static constexpr int32_t kCodecNameId = 1485;
    static constexpr int32_t kChangeId = 1486;

    explicit CAviCodecDlg(QWidget* parent);

    void SetValues(const AviCodecValues& values) { values_ = values; }
    const AviCodecValues& GetValues() const { return values_; }

    void Apply() override;
    void UpdateControls() override;
    void OnCommand(int32_t id, int32_t code) override;
    // Takes the chooser's compressor, quality, key-frame rate and data rate; false, with
    // the message and nothing changed, when the compressor refuses the frame size.
    bool TakeCompressor(uint32_t codec, int32_t quality, int32_t keyRate, int32_t dataRate);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    void OnOK() override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    void OnChangeCodec();

    AviCodecValues values_;
    std::string shownCodecName_;
    CLinkLabel* codecName_ = nullptr;
};

}  // namespace tarveny
