#pragma once

#include <cstdint>

#include "ui/dialogs/page_dialog.h"

namespace tarveny {

class CBitmapView;
class CCaptureSWFDlg;
class CPictureCheck;
struct AviSettings;

// Page 10: the kind of video (Video CD, Super Video CD or AVI; the DVD choice stays
// hidden), its television system, the animation mode, and the AVI setup. Every choice is
// made on a copy of the capture page's record that is handed back at once (saved); Next
// leads to the CD page in video mode.
class CChooseCDTypeDlg final : public CPageDialog {
public:
    static constexpr int32_t kTemplateId = 287;
    static constexpr int32_t kHelpContext = 9;
    static constexpr uint32_t kPageColor = 0xFFFFFE;
    static constexpr int32_t kSetupId = 1479;
    static constexpr int32_t kNextId = 1091;
    static constexpr int32_t kBackId = 1092;
    static constexpr int32_t kBackToMenuId = 1185;

    explicit CChooseCDTypeDlg(QWidget* mainWindow);

    // The capture page whose record the page edits; without one, the main window's page 12.
    void SetCapturePage(CCaptureSWFDlg* capture) { capturePage_ = capture; }

    void OnActivate() override;
    void OnCommand(int32_t id, int32_t code) override;
    void UpdateControls() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    // Copy out of page 12, change, hand back (saved), update.
    template <class Change>
    void ChangeSettings(Change change);
    CCaptureSWFDlg* CapturePage() const;
    bool CurrentSettings(AviSettings& settings) const;
    void RunCodecSetup();
    void SwitchTo(int32_t page);
    // Next: the CD page refills its lists in video mode.
    void StartVideoDisc();
    void SetCheck(int32_t id, bool checked);

    CBitmapView* banner_ = nullptr;
    CCaptureSWFDlg* capturePage_ = nullptr;
};

}  // namespace tarveny
