#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "editing/customize_editor_dlg.h"

class QMenu;

namespace tarveny {

class CColorButton;
class CSkinLabel;

// Tab 0 of the customise page: the show's background (kind, component, colours), layout,
// button set, photo frame, caption colour and default font. Each label opens a picker or a
// menu; each choice goes to the show at once and the preview is built again. Once the
// preview shows "editCustom", it is rendered into the show's custom preview picture.
class CEditAppearanceDlg final : public CCustomizeEditorDlg {
public:
    static constexpr int32_t kTemplateId = 666;
    static constexpr int32_t kFlashId = 1799;
    static constexpr int32_t kKindLabelId = 1837;
    static constexpr int32_t kBackgroundLabelId = 1843;
    static constexpr int32_t kLayoutLabelId = 1835;
    static constexpr int32_t kButtonLabelId = 1807;
    static constexpr int32_t kFrameLabelId = 1832;
    static constexpr int32_t kFontLabelId = 1898;
    static constexpr int32_t kBackgroundColorId = 1808;
    static constexpr int32_t kCaptionColorId = 1839;
    static constexpr int32_t kFrameColorId = 1888;
    static constexpr int32_t kComponentColorId = 1892;
    static constexpr int32_t kButtonColorId = 1889;
    static constexpr int32_t kMoreId = 1806;
    static constexpr int32_t kBackgroundRowLabelId = 1798;
    static constexpr int32_t kPollTimer = 124;
    static constexpr int32_t kSnapshotTimer = 111;
    static constexpr int32_t kSnapshotMilliseconds = 100;

    explicit CEditAppearanceDlg(CCustomizeTemplateTabDlg* page);

    void OnActivate() override;
    void OnTabLeave() override;
    void Apply() override;
    void UpdateControls() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnCommand(int32_t id, int32_t code) override;

    // The kind menu under its label; a chosen kind goes to the show.
    void OnChooseKind();
    // The kind of a menu id (1 to 4 are the kinds 0 to 3).
    void ChooseKind(int32_t menuId);
    // The kind menu's entries, each holding its menu id.
    static void FillKindMenu(QMenu& menu);
    // The component picker of the label (layout, button set, photo frame, font or
    // background component).
    void OnPickComponent(int32_t labelId);
    // Sets the component of the label's row; a file the show cannot use is reported.
    bool ChooseComponent(int32_t labelId, const std::string& file, int32_t variant);
    // The folder the label's picker lists.
    std::string ComponentFolder(int32_t labelId) const;
    // Takes the custom preview picture from the control (timer 111's tick).
    void OnSnapshotTimer();

    CColorButton* GetColorButton(int32_t id) const;
    CSkinLabel* GetChoiceLabel(int32_t id) const;

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;
    void OnSize(int32_t width, int32_t height) override;
    void OnTimer(int32_t id) override;
    void OnPreviewReady() override;

private:
    // A choice counts only with a photo and outside progress mode.
    bool AcceptsChoices() const;
    void UpdateChoiceLabels();
    void UpdateColorButtons(bool enabled);
    void AfterChoice();
    void LayoutControls();

    std::array<CColorButton*, 5> colorButtons_{};
    std::array<CSkinLabel*, 6> choiceLabels_{};
};

}  // namespace tarveny
