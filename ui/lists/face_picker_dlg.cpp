/*
 * Runs a dialog that lists the JPEG files of the face library and returns the path of the chosen
 * one. FillList adds the files, UpdateControls ties the OK button to the selection, and OnOK
 * stores the path before closing. A double click or Enter in the list reaches OnOK as a command,
 * without the button.
 */
#include "ui/lists/face_picker_dlg.h"

#include "core/files/file_operations.h"
#include "core/files/folder_listing.h"
#include "core/files/program_folders.h"
#include "ui/dialogs/common_resources.h"
#include "ui/lists/face_list_ctrl.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// The layout keeps the bar 4 pixels right of the list.
constexpr ListPopupParts kFacePickerParts{
    .listId = 1283, .scrollBarId = 1284, .barGap = 4, .skinBitmap = kCommonSkinBitmap};
constexpr HoverButtonLook kFacePickerButtons[] = {{IDCANCEL, 260, "Cancel"}, {IDOK, 261, "Choose the selected face"}};

}  // namespace

CFacePickerDlg::CFacePickerDlg(QWidget* parent)
    : CListPopupDlg(kTemplateId, parent, std::nullopt, kFacePickerParts), list_(AdoptList(new CFaceListCtrl(this))) {
    SetCaption("Select face from library");
}

bool CFacePickerDlg::OnInitDialog() {
    AttachHoverButtons(kFacePickerButtons);
    CListPopupDlg::OnInitDialog();
    UpdateControls();
    return true;
}

void CFacePickerDlg::FillList() {
    std::vector<std::string> faces;
    ListFolderFilesByExtension(GetFaceLibraryFolder(), "jpg", SubfolderHandling::Skip, faces);
    for (const std::string& face : faces) {
        // A file deleted since the folder was listed is skipped. As the next line tests the list's
        // count, the first face really added gets the selection.
        if (FileExists(face)) {
            list_->AddItem(face, false, list_->GetCount() == 0);
        }
    }
}

void CFacePickerDlg::UpdateControls() {
    list_->Invalidate();
    // An empty library leaves nothing selected, and so OK disabled.
    EnableDlgItem(IDOK, list_->GetFirstSelectedItem() != nullptr);
    CListPopupDlg::UpdateControls();
}

void CFacePickerDlg::Apply() {
    CListPopupDlg::Apply();
    UpdateControls();
}

void CFacePickerDlg::OnOK() {
    const CThumbItemBase* face = list_->GetFirstSelectedItem();
    // Checked again because the command can come from the list as well as from the button.
    if (face == nullptr) {
        return;
    }
    resultPath_ = face->GetPath();
    EndDialog(IDOK);
}

// Works upwards from the bottom edge. With bottom 500 and a button 30 high, the buttons stand at
// 460, and a list at y 40 gets a height of 410, ending 10 pixels above them.
void CFacePickerDlg::Layout(int32_t /*left*/, int32_t /*top*/, int32_t right, int32_t bottom) {
    QWidget* choose = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    if (choose == nullptr || cancel == nullptr) {
        return;
    }
    const int32_t buttonTop = bottom - 10 - choose->height();
    choose->move(choose->x(), buttonTop);
    cancel->move(cancel->x(), buttonTop);
    // The list's bar stands at its right edge.
    list_->setGeometry(list_->x(), list_->y(), right - 10 - list_->x(), buttonTop - 10 - list_->y());
}

}  // namespace tarveny
