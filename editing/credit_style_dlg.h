#pragma once

#include "editing/style_editor_dlg.h"

namespace tarveny {

// Tab 3 of the customise page: the style of the show's credits and the colour of their text.
class CCreditStyleDlg final : public CStyleEditorDlg {
public:
    static constexpr int32_t kTemplateId = 674;
    static constexpr int32_t kFlashId = 1822;
    static constexpr int32_t kStyleLabelId = 1848;
    static constexpr int32_t kPlayId = 1851;
    static constexpr int32_t kColorButtonId = 1896;

    explicit CCreditStyleDlg(CCustomizeTemplateTabDlg* page);
};

}  // namespace tarveny
