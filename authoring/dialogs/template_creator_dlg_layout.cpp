// The template creator's layout on every resize: the Photos panel's fields keep the image
// name 20 pixels from the right edge, the picture list and its scroll bar reach down to 20
// pixels above the bottom, the tabs and the white panel follow the right and bottom edges,
// and the Text and Accessories panels stand where the Photos panel stands.
#include "authoring/dialogs/template_creator_dlg.h"

#include <algorithm>

#include "platform/drawing/cdc.h"
#include "resources/dialogs/dialog_template.h"

namespace tarveny {
namespace {

constexpr int32_t kCreatorFieldsRightMargin = 20;
constexpr int32_t kCreatorListBottomMargin = 20;
constexpr int32_t kCreatorPanelRightMargin = 10;
constexpr int32_t kCreatorPanelBottomMargin = 15;
constexpr int32_t kCreatorPhotosLabelId = 3110;
constexpr int32_t kCreatorTextLabelId = 3120;
constexpr int32_t kCreatorAccessoriesLabelId = 3130;

// The control's place in the template, in pixels.
PixelRect TemplatePlace(const DialogTemplate& dialog, int32_t id) {
    for (const ControlTemplate& control : dialog.controls) {
        if (control.id == id) {
            return DialogUnitsToPixels(dialog, control.rect);
        }
    }
    return {};
}

void PlaceControl(QWidget* control, const PixelRect& place) {
    if (control != nullptr) {
        control->setGeometry(place.left, place.top, std::max(0, place.Width()), std::max(0, place.Height()));
    }
}

}  // namespace

void CTemplateCreatorDlg::OnSize(int32_t width, int32_t height) {
    CAppDialog::OnSize(width, height);
    if (IsInitialized()) {
        LayoutPanels(width, height);
    }
}

void CTemplateCreatorDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    const QWidget* panelArea = GetDlgItem(kPanelFrameId);
    if (panelArea == nullptr) {
        return;
    }
    const QRect area = panelArea->geometry();
    const PixelRect panel{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    dc.FillSolidRect(panel, 0xFFFFFF);
    const Pen oldPen = dc.SelectPen({PenStyle::Solid, 1, 0x000000});
    dc.MoveTo({panel.left, panel.top});
    dc.LineTo({panel.left, panel.bottom - 1});
    dc.LineTo({panel.right - 1, panel.bottom - 1});
    dc.LineTo({panel.right - 1, panel.top - 1});
    dc.SelectPen(oldPen);
}

void CTemplateCreatorDlg::LayoutPanels(int32_t width, int32_t height) {
    const DialogTemplate* dialog = GetTemplate();
    if (dialog == nullptr) {
        return;
    }
    const PixelRect imageName = TemplatePlace(*dialog, kImageNameId);
    const int32_t dx = width - kCreatorFieldsRightMargin - imageName.right;
    MovePanelControls({kReplaceableId, 3111, kImageNameId, 3112, 3113, kImageFrameLabelId, 3114, 3115,
                       kBackgroundColorId, kApplyColorToAllId},
                      dx, 0);
    // The list's bar stands at its right edge, where the template puts the bar.
    PixelRect list = TemplatePlace(*dialog, kImageListId);
    list.right = TemplatePlace(*dialog, kImageScrollBarId).right + dx;
    list.bottom = height - kCreatorListBottomMargin;
    PlaceControl(GetDlgItem(kImageListId), list);
    PixelRect tabs = TemplatePlace(*dialog, kPanelTabsId);
    tabs.right = width - kCreatorPanelRightMargin;
    PlaceControl(GetDlgItem(kPanelTabsId), tabs);
    PixelRect panel = TemplatePlace(*dialog, kPanelFrameId);
    panel.right = width - kCreatorPanelRightMargin;
    panel.bottom = height - kCreatorPanelBottomMargin;
    PlaceControl(GetDlgItem(kPanelFrameId), panel);
    const PixelRect photosLabel = TemplatePlace(*dialog, kCreatorPhotosLabelId);
    const PixelRect textLabel = TemplatePlace(*dialog, kCreatorTextLabelId);
    MovePanelControls({3120, kTextListId, 3121, kTextDescriptionId, 3122, kInitialTextId, 3123, kTextFrameLabelId,
                       3124, kMaxTextLengthId},
                      photosLabel.left - textLabel.left, photosLabel.top - textLabel.top);
    const PixelRect accessoriesLabel = TemplatePlace(*dialog, kCreatorAccessoriesLabelId);
    MovePanelControls({3130, kAttributeListId, 3131, kAttributeDescriptionId, 3132, kAttributeFrameLabelId, 3133,
                       kAttributeItemsId, kAddItemId, kDeleteItemId, 3134, kItemTextId, 3135, kVariableValueId,
                       kItemThumbnailId, kItemThumbnailButtonId},
                      photosLabel.left - accessoriesLabel.left, photosLabel.top - accessoriesLabel.top);
}

// Moves each control from its template place by (dx, dy).
void CTemplateCreatorDlg::MovePanelControls(std::initializer_list<int32_t> ids, int32_t dx, int32_t dy) {
    for (int32_t id : ids) {
        PixelRect place = TemplatePlace(*GetTemplate(), id);
        place.left += dx;
        place.right += dx;
        place.top += dy;
        place.bottom += dy;
        PlaceControl(GetDlgItem(id), place);
    }
}

}  // namespace tarveny
