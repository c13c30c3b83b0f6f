/*
 * Edits the look of the whole show: background, layout, buttons, photo frame, font and their
 * colours. A choice is written to the document first, then the page and the preview are refreshed,
 * and UpdateControls reads the document back into the labels and colour buttons. Components and
 * background kinds take effect at once, while colours wait in their buttons until Apply compares
 * and writes them. Each finished preview starts a timer whose snapshot becomes the show's custom
 * preview picture. OnInitDialog must have created the controls before the refresh and layout
 * methods can do anything, and those methods return early until then.
 */
#include "editing/edit_appearance_dlg.h"

#include <QMenu>

#include <algorithm>

#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/picture/picture.h"
#include "editing/background_kind_choice.h"
#include "editing/component_names.h"
#include "editing/custom_preview_crop.h"
#include "editing/customize_layout.h"
#include "editing/customize_template_tab_dlg.h"
#include "flash/widget/shockwave_flash.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "ui/capture/window_capture.h"
#include "ui/controls/color_button.h"
#include "ui/controls/skin_label.h"
#include "ui/controls/theme.h"
#include "ui/lists/picker_dlg.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr uint32_t kAppearanceBackground = 0xFFFFFE;
// Colours keep red in the lowest byte: 0xF3 is 243, 0xF8 is 248 and 0xFB is 251.
constexpr uint32_t kAppearanceBoxFill = 0xFBF8F3;  // RGB(243,248,251)
constexpr int32_t kAppearanceBoxMargin = 10;
constexpr int32_t kAppearancePickerGap = 5;
constexpr int32_t kAppearanceKindMenuGap = 3;
constexpr int32_t kAppearanceLabelBitmap = 647;

constexpr int32_t kAppearanceRowLabelIds[] = {1798, 1800, 1805, 1831, 1838, 1897};
// In the order Apply writes them: background, caption, photo frame, background
// component, buttons.
constexpr std::array<int32_t, 5> kAppearanceColorIds = {
    CEditAppearanceDlg::kBackgroundColorId, CEditAppearanceDlg::kCaptionColorId,
    CEditAppearanceDlg::kFrameColorId, CEditAppearanceDlg::kComponentColorId,
    CEditAppearanceDlg::kButtonColorId};
// The position here is the slot in choiceLabels_, so kLayoutLabelId, the third entry, is
// choiceLabels_[2]. A new id needs a slot in that member too.
constexpr std::array<int32_t, 6> kAppearanceChoiceIds = {
    CEditAppearanceDlg::kKindLabelId,   CEditAppearanceDlg::kBackgroundLabelId,
    CEditAppearanceDlg::kLayoutLabelId, CEditAppearanceDlg::kButtonLabelId,
    CEditAppearanceDlg::kFrameLabelId,  CEditAppearanceDlg::kFontLabelId};

// A row whose label opens the component picker on a folder of accessories.
struct AppearanceComponentRow {
    int32_t labelId;
    // Called whenever the picker opens, so no folder path is stored in the table.
    std::string (*folder)();
    // Gives false if the document cannot use the file; ChooseComponent then shows an error.
    bool (QuintaloeDoc::*set)(const std::string& file, int32_t variant);
    // The component now in the document, from which the label's text is made.
    const std::string& (QuintaloeDoc::*get)() const;
};

// The background kind has no row, because it is chosen from a menu and not from a folder. Each
// label here must also be in kAppearanceChoiceIds, since UpdateChoiceLabels uses the label it
// looks up without a null test.
constexpr AppearanceComponentRow kAppearanceComponentRows[] = {
    {CEditAppearanceDlg::kLayoutLabelId, GetLayoutsFolder, &QuintaloeDoc::SetLayoutComponent,
     &QuintaloeDoc::GetLayoutComponent},
    {CEditAppearanceDlg::kButtonLabelId, GetButtonsFolder, &QuintaloeDoc::SetButtonComponent,
     &QuintaloeDoc::GetButtonComponent},
    {CEditAppearanceDlg::kFrameLabelId, GetFramesFolder, &QuintaloeDoc::SetPhotoFrameComponent,
     &QuintaloeDoc::GetPhotoFrameComponent},
    {CEditAppearanceDlg::kFontLabelId, GetFontsFolder, &QuintaloeDoc::SetFontComponent,
     &QuintaloeDoc::GetFontComponent},
    {CEditAppearanceDlg::kBackgroundLabelId, GetBackgroundsFolder,
     &QuintaloeDoc::SetBackgroundComponent, &QuintaloeDoc::GetBackgroundComponent},
};

// Null for a label outside the table, which is how OnCommand tells component labels from other
// controls. The rows are constants, so the pointer stays valid.
const AppearanceComponentRow* FindAppearanceComponentRow(int32_t labelId) {
    for (const AppearanceComponentRow& row : kAppearanceComponentRows) {
        if (row.labelId == labelId) {
            return &row;
        }
    }
    return nullptr;
}

// The cases must pair with those of SetAppearanceDocumentColour: Apply compares through this
// function and writes through the other, and a mismatch would make it see a change every time. The
// default case serves the button colour.
uint32_t AppearanceDocumentColour(const QuintaloeDoc& document, int32_t buttonId) {
    switch (buttonId) {
        case CEditAppearanceDlg::kBackgroundColorId:
            return document.GetBackgroundColour();
        case CEditAppearanceDlg::kCaptionColorId:
            return document.GetCaptionColour();
        case CEditAppearanceDlg::kFrameColorId:
            return document.GetPhotoFrameColour();
        case CEditAppearanceDlg::kComponentColorId:
            return document.GetBackgroundComponentColour();
        default:
            return document.GetButtonColour();
    }
}

void SetAppearanceDocumentColour(QuintaloeDoc& document, int32_t buttonId, uint32_t colour) {
    switch (buttonId) {
        case CEditAppearanceDlg::kBackgroundColorId:
            document.SetBackgroundColour(colour);
            break;
        case CEditAppearanceDlg::kCaptionColorId:
            document.SetCaptionColour(colour);
            break;
        case CEditAppearanceDlg::kFrameColorId:
            document.SetPhotoFrameColour(colour);
            break;
        case CEditAppearanceDlg::kComponentColorId:
            document.SetBackgroundComponentColour(colour);
            break;
        default:
            document.SetButtonColour(colour);
            break;
    }
}

// A missing control gives a null rectangle, which QRect::united ignores, so it does not stretch
// the column's bounds towards the origin.
QRect AppearanceGeometryOf(QWidget* control) { return control != nullptr ? control->geometry() : QRect(); }

}  // namespace

CEditAppearanceDlg::CEditAppearanceDlg(CCustomizeTemplateTabDlg* page)
    : CCustomizeEditorDlg(kTemplateId, page, kAppearanceBackground) {}

// Fills the label and button arrays in the order of the id tables, which the lookups by id depend
// on. Later methods test only colorButtons_[0], because one loop creates all the colour buttons.
bool CEditAppearanceDlg::OnInitDialog() {
    CCustomizeEditorDlg::OnInitDialog();
    for (int32_t id : kAppearanceRowLabelIds) {
        AttachLabel(id, 4);
    }
    for (std::size_t index = 0; index < kAppearanceChoiceIds.size(); ++index) {
        choiceLabels_[index] =
            Attach(kAppearanceChoiceIds[index], new CSkinLabel(nullptr, "", kAppearanceLabelBitmap, 2));
    }
    for (std::size_t index = 0; index < kAppearanceColorIds.size(); ++index) {
        colorButtons_[index] = Attach(kAppearanceColorIds[index], new CColorButton(this, false));
    }
    ShowDlgItem(kMoreId, false);
    // The document is looked up on each call rather than captured, so the preview follows
    // whichever document is current. Without a document or a photo the export reports failure.
    AttachPreview(kFlashId, kPollTimer, QStringLiteral("editCustom"), [](const std::string& path) {
        QuintaloeDoc* document = Document();
        return document != nullptr && document->GetPhotoCount() > 0 &&
               document->ExportPreviewSwfFile(path, 0, true);
    });
    return true;
}

// Finds the button by the id's position in the table: kFrameColorId is third, so it is
// colorButtons_[2]. An unknown id gives null, and so does a known one before OnInitDialog has run.
CColorButton* CEditAppearanceDlg::GetColorButton(int32_t id) const {
    const auto found = std::find(kAppearanceColorIds.begin(), kAppearanceColorIds.end(), id);
    return found == kAppearanceColorIds.end()
               ? nullptr
               : colorButtons_[static_cast<std::size_t>(found - kAppearanceColorIds.begin())];
}

CSkinLabel* CEditAppearanceDlg::GetChoiceLabel(int32_t id) const {
    const auto found = std::find(kAppearanceChoiceIds.begin(), kAppearanceChoiceIds.end(), id);
    return found == kAppearanceChoiceIds.end()
               ? nullptr
               : choiceLabels_[static_cast<std::size_t>(found - kAppearanceChoiceIds.begin())];
}

// The document may have changed while another tab was in front, so both the preview and the
// controls are renewed from it.
void CEditAppearanceDlg::OnActivate() {
    ShowPreview();
    UpdateControls();
}

// A snapshot still waiting is dropped, so the custom preview is not replaced after the user has
// left the tab.
void CEditAppearanceDlg::OnTabLeave() {
    KillTimer(kSnapshotTimer);
    CCustomizeEditorDlg::OnTabLeave();
}

// The common gate for choices: it is tested before a menu or picker opens, again before a choice
// is written, and to enable the colour buttons.
bool CEditAppearanceDlg::AcceptsChoices() const {
    const QuintaloeDoc* document = Document();
    return document != nullptr && document->GetPhotoCount() > 0 && !IsPageInProgress();
}

// Choices ---------------------------------------------------------------------------------

void CEditAppearanceDlg::OnCommand(int32_t id, int32_t code) {
    // The kind label opens a menu instead of a picker, so it is tested apart from the table. What
    // neither branch takes goes to the base class.
    if (code == STN_CLICKED && id == kKindLabelId) {
        OnChooseKind();
    } else if (code == STN_CLICKED && FindAppearanceComponentRow(id) != nullptr) {
        OnPickComponent(id);
    } else {
        CCustomizeEditorDlg::OnCommand(id, code);
    }
}

void CEditAppearanceDlg::OnChooseKind() {
    CSkinLabel* label = GetChoiceLabel(kKindLabelId);
    if (!AcceptsChoices() || label == nullptr) {
        return;
    }
    QMenu menu(this);
    FillKindMenu(menu);
    BeginPopup();
    const QAction* chosen =
        menu.exec(label->mapToGlobal(QPoint(0, label->height() + kAppearanceKindMenuGap)));
    EndPopup();
    // Null means the menu was closed without a choice. The action belongs to the menu, which is
    // still alive here.
    if (chosen != nullptr) {
        ChooseKind(chosen->data().toInt());
    }
}

// Each entry carries its kind plus one, and ChooseKind takes the one off again: kind 2 is stored
// as 3 and comes back as 2.
void CEditAppearanceDlg::FillKindMenu(QMenu& menu) {
    for (int32_t kind = kSingleColorBackground; kind <= kStylishBackground; ++kind) {
        menu.addAction(QString::fromStdString(BackgroundKindName(kind)))->setData(kind + 1);
    }
}

void CEditAppearanceDlg::ChooseKind(int32_t menuId) {
    QuintaloeDoc* document = Document();
    // Tested again although OnChooseKind has done so, because the menu ran its own event loop in
    // between.
    if (document == nullptr || !AcceptsChoices()) {
        return;
    }
    if (ChooseBackgroundKind(*document, menuId - 1) == KindChoice::ComponentFailed) {
        Prompt({PromptKind::Error, kUnusableComponentText});
    }
    // Runs after a failed component too, so the preview and labels show whatever state the
    // document is in now.
    ShowPreview();
    AfterChoice();
}

// Gives an empty path for a label without a table row or when there is no document.
std::string CEditAppearanceDlg::ComponentFolder(int32_t labelId) const {
    const AppearanceComponentRow* row = FindAppearanceComponentRow(labelId);
    const QuintaloeDoc* document = Document();
    if (row == nullptr || document == nullptr) {
        return {};
    }
    // Backgrounds are kept in one subfolder per kind, so the picker lists only those that fit the
    // current kind. The path is matched without regard to case, as the folder on disk may be
    // spelled differently.
    if (labelId == kBackgroundLabelId) {
        return ResolvePathNoCase(
            JoinPath(row->folder(), BackgroundKindFolder(document->GetBackgroundKind())));
    }
    return row->folder();
}

void CEditAppearanceDlg::OnPickComponent(int32_t labelId) {
    CSkinLabel* label = GetChoiceLabel(labelId);
    if (!AcceptsChoices() || label == nullptr) {
        return;
    }
    const QPoint at = label->mapToGlobal(QPoint(0, label->height() + kAppearancePickerGap));
    // Fonts are told apart by their names; the other components by their pictures.
    const bool captions = labelId == kFontLabelId;
    // The picker gets a rectangle of no size as its anchor: for a label 20 pixels high, a single
    // point 25 pixels below the label's top edge.
    CPickerDlg picker(this, ComponentFolder(labelId), {at.x(), at.y(), at.x(), at.y()}, captions);
    BeginPopup();
    const int32_t result = picker.DoModal();
    EndPopup();
    // An accepted picker without a path changes nothing. A negative index, meaning no particular
    // variant, is raised to 0.
    if (result == IDOK && !picker.GetChosenPath().empty()) {
        ChooseComponent(labelId, picker.GetChosenPath(), std::max(0, picker.GetChosenIndex()));
    }
}

// The table row supplies the document's setter, so one method serves all five kinds of component.
// Returns true only if the document took the file.
bool CEditAppearanceDlg::ChooseComponent(int32_t labelId, const std::string& file, int32_t variant) {
    const AppearanceComponentRow* row = FindAppearanceComponentRow(labelId);
    QuintaloeDoc* document = Document();
    if (row == nullptr || document == nullptr || !AcceptsChoices()) {
        return false;
    }
    if (!(document->*row->set)(file, variant)) {
        Prompt({PromptKind::Error, kUnusableComponentText});
        // The labels are read from the document again, so they name the component it really holds
        // after the refusal.
        UpdateControls();
        return false;
    }
    UpdatePage();
    ShowPreview();
    UpdateControls();
    return true;
}

// Writes the colours only if at least one differs from the document, which spares an unneeded
// export of the preview. If just the caption colour was changed, all five are written, four of
// them with the values they already had.
void CEditAppearanceDlg::Apply() {
    CCustomizeEditorDlg::Apply();
    QuintaloeDoc* document = Document();
    if (document == nullptr || colorButtons_[0] == nullptr) {
        return;
    }
    const bool changed = std::any_of(kAppearanceColorIds.begin(), kAppearanceColorIds.end(), [&](int32_t id) {
        return GetColorButton(id)->GetColor() != AppearanceDocumentColour(*document, id);
    });
    if (changed) {
        for (int32_t id : kAppearanceColorIds) {
            SetAppearanceDocumentColour(*document, id, GetColorButton(id)->GetColor());
        }
        UpdatePage();
        ShowPreview();
    }
    // Must come after the colours are written, because it sets the buttons back to the document's
    // colours.
    UpdateControls();
}

// Leaves the preview alone; ChooseKind has already asked for it.
void CEditAppearanceDlg::AfterChoice() {
    UpdatePage();
    UpdateControls();
}

// The custom preview picture ------------------------------------------------------------

void CEditAppearanceDlg::OnPreviewReady() { SetTimer(kSnapshotTimer, kSnapshotMilliseconds); }

void CEditAppearanceDlg::OnTimer(int32_t id) {
    if (id == kSnapshotTimer) {
        OnSnapshotTimer();
        return;
    }
    // Other timers, such as the kPollTimer handed to AttachPreview, are left to the base class.
    CCustomizeEditorDlg::OnTimer(id);
}

// The preview is rendered, not read from the screen, so whatever covers the control never
// gets into the show's picture.
void CEditAppearanceDlg::OnSnapshotTimer() {
    // The timer would keep firing until stopped, so it is ended first, before the early return.
    // One finished preview thus leads to one snapshot.
    KillTimer(kSnapshotTimer);
    CShockwaveFlash* flash = GetFlash();
    QuintaloeDoc* document = Document();
    if (flash == nullptr || document == nullptr) {
        return;
    }
    Picture picture;
    // Both steps must succeed before the document is touched; otherwise the show keeps the custom
    // preview it had.
    if (CaptureImageToBitmap(picture, flash->Snapshot(flash->width(), flash->height())) &&
        CropToFourByThree(picture)) {
        document->SetCustomPreview(picture);
    }
}

// Refresh -------------------------------------------------------------------------------

void CEditAppearanceDlg::UpdateControls() {
    CCustomizeEditorDlg::UpdateControls();
    // Can be called before OnInitDialog has made the controls; the helpers below use them without
    // a null test.
    if (colorButtons_[0] == nullptr) {
        return;
    }
    const QuintaloeDoc* document = Document();
    UpdateChoiceLabels();
    UpdateColorButtons(AcceptsChoices());
    const int32_t kind = document != nullptr ? document->GetBackgroundKind() : kSingleColorBackground;
    // A single colour shows the background's colour button and hides its component label; any
    // other kind does the opposite. The component's colour also waits until a component is set,
    // and the frame and button colours likewise appear only when there is a component to colour.
    const bool componentKind = kind != kSingleColorBackground;
    ShowDlgItem(kBackgroundLabelId, componentKind);
    ShowDlgItem(kBackgroundColorId, !componentKind);
    ShowDlgItem(kComponentColorId,
                componentKind && document != nullptr && document->HasBackgroundComponent());
    ShowDlgItem(kFrameColorId, document != nullptr && document->HasPhotoFrameComponent());
    ShowDlgItem(kButtonColorId, document != nullptr && document->HasButtonComponent());
}

// Without a document the labels keep their last text.
void CEditAppearanceDlg::UpdateChoiceLabels() {
    const QuintaloeDoc* document = Document();
    if (document == nullptr) {
        return;
    }
    GetChoiceLabel(kKindLabelId)->SetText(BackgroundKindName(document->GetBackgroundKind()));
    for (const AppearanceComponentRow& row : kAppearanceComponentRows) {
        GetChoiceLabel(row.labelId)->SetText(ComponentDisplayName((document->*row.get)()));
    }
}

// Overwrites a colour that was picked but not yet applied. Afterwards the buttons match the
// document, so Apply finds no difference until the user picks again.
void CEditAppearanceDlg::UpdateColorButtons(bool enabled) {
    const QuintaloeDoc* document = Document();
    for (int32_t id : kAppearanceColorIds) {
        CColorButton* button = GetColorButton(id);
        if (document != nullptr) {
            button->SetColor(AppearanceDocumentColour(*document, id));
        }
        button->Enable(enabled);
    }
}

// Painting and layout ----------------------------------------------------------------

void CEditAppearanceDlg::OnEraseBkgnd(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), kAppearanceBackground);
    if (CShockwaveFlash* flash = GetFlash()) {
        const QRect area = flash->geometry();
        // QRect's right and bottom edges lie inside the area, hence the added 1. For a movie at x
        // 20 that is 100 wide, right() is 119 and the box runs from 10 to 130.
        DrawRoundBox(dc,
                     {area.left() - kAppearanceBoxMargin, area.top() - kAppearanceBoxMargin,
                      area.right() + 1 + kAppearanceBoxMargin, area.bottom() + 1 + kAppearanceBoxMargin},
                     0, kAppearanceBoxFill, true);
    }
}

// The proposed rectangle is ignored, because LayoutControls works from the client area and the
// controls' present places.
void CEditAppearanceDlg::Layout(int32_t, int32_t, int32_t, int32_t) { LayoutControls(); }

void CEditAppearanceDlg::OnSize(int32_t width, int32_t height) {
    CCustomizeEditorDlg::OnSize(width, height);
    LayoutControls();
}

// Moves the whole column sideways by one shared distance and gives the movie the place and size
// worked out for it. Does nothing until both the movie and the background row's label exist.
void CEditAppearanceDlg::LayoutControls() {
    CShockwaveFlash* flash = GetFlash();
    QWidget* backgroundLabel = GetDlgItem(kBackgroundRowLabelId);
    if (flash == nullptr || backgroundLabel == nullptr) {
        return;
    }
    std::vector<QWidget*> column;
    for (int32_t id : kAppearanceRowLabelIds) {
        column.push_back(GetDlgItem(id));
    }
    for (int32_t id : kAppearanceChoiceIds) {
        column.push_back(GetDlgItem(id));
    }
    for (int32_t id : kAppearanceColorIds) {
        column.push_back(GetDlgItem(id));
    }
    QRect bounds;
    // Hidden controls count too, so the column keeps its bounds when UpdateControls shows or hides
    // a colour button.
    for (QWidget* control : column) {
        bounds = bounds.united(AppearanceGeometryOf(control));
    }
    const QRect area = flash->geometry();
    // The shift is relative to where the controls stand now, so everything is measured before the
    // first one moves. The added 1 again turns QRect's inner edges into outer ones.
    const AppearanceLayout layout = LayoutAppearanceEditor(
        GetClientRect(), {bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1},
        backgroundLabel->x(), {area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    for (QWidget* control : column) {
        if (control != nullptr) {
            control->move(control->x() + layout.columnShift, control->y());
        }
    }
    flash->setGeometry(layout.flash.left, layout.flash.top, layout.flash.Width(), layout.flash.Height());
    // OnEraseBkgnd draws the rounded box around the movie's geometry, so the dialog is repainted
    // once the movie has moved.
    update();
}

}  // namespace tarveny
