// The gallery entries of the authoring tools: the template creator (its three panels), the
// clip-art and music packers, the Maker and the file dialog with an Open menu. Linked as an
// object library, so that its registration always runs.
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPixmap>

#include <algorithm>
#include <memory>
#include <string>

#include "authoring/dialogs/clipart_packer_dlg.h"
#include "authoring/dialogs/edit_panel_tab_view.h"
#include "authoring/dialogs/maker_dlg.h"
#include "authoring/dialogs/music_packer_dlg.h"
#include "authoring/dialogs/open_menu_file_dialog.h"
#include "authoring/dialogs/template_creator_dlg.h"
#include "show/template/quintaloe_template.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/gallery/gallery_sheet.h"

namespace tarveny {
namespace {

// The template the gallery's creator and Maker edit; it outlives every entry.
QuintaloeTemplate& GalleryTemplate() {
    static QuintaloeTemplate made;
    return made;
}

std::unique_ptr<QWidget> CreatorEntry(int32_t panel) {
    auto creator = std::make_unique<CTemplateCreatorDlg>(nullptr, GalleryTemplate());
    creator->EnsureInitialized();
    creator->SelectPanel(panel);
    return creator;
}

// The file dialog and its Open menu for the third file type, drawn on a sheet: the
// toolkit's file dialog is a top-level window of its own.
std::unique_ptr<QWidget> OpenMenuEntry() {
    COpenMenuFileDialog dialog(nullptr, "Open",
                               "Shows (*.qvm)|*.qvm|Templates (*.aft)|*.aft|Web pages (*.html)|*.html|"
                               "All files (*.*)|*.*|",
                               QDir::rootPath().toStdString());
    dialog.resize(560, 360);
    dialog.OnFileTypeChange(3);
    const QPixmap window = dialog.grab();
    const QPixmap menu = dialog.GetOpenMenu()->grab();
    auto sheet = std::make_unique<GallerySheet>("Open menu file dialog", window.width() + menu.width() + 60,
                                                std::max(window.height(), menu.height()) + 60);
    sheet->Place(new QLabel, 20, 40, window.width(), window.height())->setPixmap(window);
    sheet->Place(new QLabel, window.width() + 40, 40, menu.width(), menu.height())->setPixmap(menu);
    return sheet;
}

const bool kAuthoringRegistered = AddGalleryEntries({
    {"template-creator", [] { return CreatorEntry(CEditPanelTabView::kPhotosPanel); }},
    {"template-creator-text", [] { return CreatorEntry(CEditPanelTabView::kTextPanel); }},
    {"template-creator-accessories", [] { return CreatorEntry(CEditPanelTabView::kAccessoriesPanel); }},
    {"clipart-packer", [] { return Initialized(std::make_unique<CClipartPackerDlg>(nullptr)); }},
    {"music-packer",
     [] { return Initialized(std::make_unique<CMusicPackerDlg>(nullptr, CMusicPackerDlg::Start::Idle)); }},
    {"maker", [] { return Initialized(std::make_unique<CMakerDlg>(nullptr, GalleryTemplate())); }},
    {"open-menu-file-dialog", OpenMenuEntry},
});

}  // namespace
}  // namespace tarveny
