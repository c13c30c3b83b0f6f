#pragma once

#include "editing/style_editor_dlg.h"

namespace tarveny {

// Tab 2 of the customise page: the show's intro and the colour of its text.
class CEditIntroDlg final : public CStyleEditorDlg {
public:
    static constexpr int32_t kTemplateId = 669;
    static constexpr int32_t kFlashId = 1814;
    static constexpr int32_t kStyleLabelId = 1846;
    static constexpr int32_t kPlayId = 1850;
    static constexpr int32_t kColorButtonId = 1894;

    explicit CEditIntroDlg(CCustomizeTemplateTabDlg* page);
};

}  // namespace tarveny
