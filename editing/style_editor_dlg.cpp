/*
 * Implements one editor for several text parts of a show; a StyleEditorKind supplies the control
 * ids and the pointers to the document's getters and setters. The document is the only store of
 * style and colour: UpdateControls reads them from it, and Apply and ChooseStyleFile write them to
 * it, then refresh the page and the preview. The controls exist only after OnInitDialog, which is
 * why the other methods test their pointers first. Layout and OnSize both end in LayoutControls,
 * which starts from where the controls stand at that moment.
 */
#include "editing/style_editor_dlg.h"

#include <QKeyEvent>
#include <QMenu>

#include "editing/component_names.h"
#include "editing/customize_layout.h"
#include "editing/customize_template_tab_dlg.h"
#include "editing/style_menu.h"
#include "flash/widget/shockwave_flash.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "ui/controls/color_button.h"
#include "ui/controls/hover_button.h"
#include "ui/controls/skin_label.h"
#include "ui/controls/theme.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr uint32_t kStyleEditorBackground = 0xFFFFFF;
constexpr uint32_t kStyleEditorBoxFill = 0xFBF8F3;  // RGB(243,248,251)
constexpr int32_t kStyleEditorBoxMargin = 8;
constexpr int32_t kStyleLabelBitmap = 647;
constexpr int32_t kStyleMenuGap = 8;

// The move is relative, so the caller must work out dx from the control's present place; repeating
// an old shift would make the column drift. A missing control is skipped.
QWidget* MoveStyleControlBy(QWidget* control, int32_t dx) {
    if (control != nullptr) {
        control->move(control->x() + dx, control->y());
    }
    return control;
}

}  // namespace

CStyleEditorDlg::CStyleEditorDlg(const StyleEditorKind& kind, CCustomizeTemplateTabDlg* page)
    : CCustomizeEditorDlg(kind.templateId, page, kStyleEditorBackground), kind_(kind) {}

bool CStyleEditorDlg::OnInitDialog() {
    CCustomizeEditorDlg::OnInitDialog();
    AttachLabel(kind_.rowLabelId, 4);
    AttachLabel(kind_.textColorLabelId, 4);
    styleLabel_ = Attach(kind_.styleLabelId, new CSkinLabel(nullptr, "", kStyleLabelBitmap, 2));
    colorButton_ = Attach(kind_.colorButtonId, new CColorButton(this, false));
    AttachHoverButton({kind_.playId, 163, "Play"});
    // The exporter asks for the document each time it runs instead of capturing it, and reports
    // failure when there is none.
    AttachPreview(kind_.flashId, kPollTimer, QString::fromLatin1(kind_.label), [](const std::string& path) {
        QuintaloeDoc* document = Document();
        return document != nullptr && document->ExportPreviewSwfFile(path, 0, false);
    });
    return true;
}

// Also serves the Play button, so playing again and returning to the editor take the same path.
void CStyleEditorDlg::OnActivate() {
    ShowPreview();
    UpdateControls();
}

void CStyleEditorDlg::Apply() {
    CCustomizeEditorDlg::Apply();
    QuintaloeDoc* document = Document();
    if (document == nullptr || colorButton_ == nullptr) {
        return;
    }
    const uint32_t colour = colorButton_->GetColor();
    // The preview and page are refreshed only for a real change of colour, so an Apply that
    // changes nothing does not restart the movie.
    if (colour != (document->*kind_.getTextColour)()) {
        (document->*kind_.setTextColour)(colour);
        UpdatePage();
        ShowPreview();
    }
    UpdateControls();
}

void CStyleEditorDlg::UpdateControls() {
    CCustomizeEditorDlg::UpdateControls();
    const QuintaloeDoc* document = Document();
    if (styleLabel_ == nullptr || document == nullptr) {
        return;
    }
    styleLabel_->SetText(ComponentDisplayName((document->*kind_.getComponent)()));
    colorButton_->SetColor((document->*kind_.getTextColour)());
    // The colour is locked while the page is in progress; OnChooseStyle refuses the style menu
    // under the same condition.
    colorButton_->Enable(!IsPageInProgress());
}

void CStyleEditorDlg::OnCommand(int32_t id, int32_t code) {
    if (id == kind_.styleLabelId && code == STN_CLICKED) {
        OnChooseStyle();
    } else if (id == kind_.playId && code == BN_CLICKED) {
        OnActivate();
    } else {
        CCustomizeEditorDlg::OnCommand(id, code);
    }
}

// Recurses into items without a file, which become sub-menus. The full path travels as the
// action's data because the display name alone would not identify the file.
void CStyleEditorDlg::FillStyleMenu(QMenu& menu, const std::vector<StyleMenuItem>& items) {
    for (const StyleMenuItem& item : items) {
        if (item.IsSubMenu()) {
            FillStyleMenu(*menu.addMenu(QString::fromStdString(item.name)), item.children);
        } else {
            menu.addAction(QString::fromStdString(item.name))->setData(QString::fromStdString(item.file));
        }
    }
}

void CStyleEditorDlg::OnChooseStyle() {
    if (IsPageInProgress() || styleLabel_ == nullptr) {
        return;
    }
    // The menu owns its actions, so the chosen one is valid only while this local lives; its path
    // is copied out before the method returns.
    QMenu menu(this);
    FillStyleMenu(menu, BuildStyleMenu(kind_.folder()));
    const QPoint at = styleLabel_->mapToGlobal(QPoint(0, styleLabel_->height() + kStyleMenuGap));
    // exec runs its own event loop until the menu closes. BeginPopup and EndPopup must stay paired
    // around it, and EndPopup comes before ChooseStyleFile, which may open an error prompt.
    BeginPopup();
    const QAction* chosen = menu.exec(at);
    EndPopup();
    // A menu dismissed without a choice gives null, and the style stays as it was.
    if (chosen != nullptr) {
        ChooseStyleFile(chosen->data().toString().toStdString());
    }
}

bool CStyleEditorDlg::ChooseStyleFile(const std::string& file) {
    QuintaloeDoc* document = Document();
    if (document == nullptr) {
        return false;
    }
    // On refusal the user is told and the preview, page and controls are not refreshed.
    if (!(document->*kind_.setComponent)(file, 0)) {
        Prompt({PromptKind::Error, kUnusableComponentText});
        return false;
    }
    ShowPreview();
    UpdatePage();
    UpdateControls();
    return true;
}

void CStyleEditorDlg::OnEraseBkgnd(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), kStyleEditorBackground);
    if (CShockwaveFlash* flash = GetFlash()) {
        const QRect area = flash->geometry();
        DrawRoundBox(dc,
                     {area.left() - kStyleEditorBoxMargin, area.top() - kStyleEditorBoxMargin,
                      area.right() + 1 + kStyleEditorBoxMargin, area.bottom() + 1 + kStyleEditorBoxMargin},
                     3, kStyleEditorBoxFill, true);
    }
}

// The rectangle passed in is not used; LayoutControls takes the client rectangle itself.
void CStyleEditorDlg::Layout(int32_t, int32_t, int32_t, int32_t) { LayoutControls(); }

void CStyleEditorDlg::OnSize(int32_t width, int32_t height) {
    CCustomizeEditorDlg::OnSize(width, height);
    LayoutControls();
}

void CStyleEditorDlg::LayoutControls() {
    CShockwaveFlash* flash = GetFlash();
    QWidget* play = GetDlgItem(kind_.playId);
    // A resize that comes before OnInitDialog has attached the controls ends here.
    if (styleLabel_ == nullptr || flash == nullptr || play == nullptr) {
        return;
    }
    const QRect label = styleLabel_->geometry();
    const QRect area = flash->geometry();
    // QRect's inclusive right and bottom become exclusive edges by adding 1: a label at x 10 with
    // width 50 has right() 59 and is passed as 10 to 60.
    const StyleEditorLayout layout =
        LayoutStyleEditor(GetClientRect(), {label.left(), label.top(), label.right() + 1, label.bottom() + 1},
                          {area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    // The four controls get the same shift and so keep their spacing. Play moves only vertically,
    // and the movie takes a whole new rectangle.
    for (int32_t id : {kind_.styleLabelId, kind_.rowLabelId, kind_.textColorLabelId, kind_.colorButtonId}) {
        MoveStyleControlBy(GetDlgItem(id), layout.columnShift);
    }
    play->move(play->x(), layout.playTop);
    flash->setGeometry(layout.flash.left, layout.flash.top, layout.flash.Width(), layout.flash.Height());
    // The rounded box is painted around the movie's geometry, so it must be redrawn once the movie
    // has moved.
    update();
}

}  // namespace tarveny
