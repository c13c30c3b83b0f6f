/*
 * Runs the gallery column: it lists a category's component files, switches category by mode or
 * menu, and inserts the chosen component into the photo. The current category is the shared state:
 * ShowMode and ShowCategoryMenu set it, Fill reads the folder of that name, and ShowLooks copies
 * it to the label. A drop is mapped to a stage point and handed to InsertAt, which settles the
 * package entry and asks the page to add it. Attach has to come first, since most methods use the
 * gallery and the label without a check.
 */
#include "editing/decorate/decoration_gallery_panel.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <vector>

#include "core/files/folder_listing.h"
#include "core/files/program_folders.h"
#include "editing/decorate/decorate_controls.h"
#include "editing/decorate/decorate_page_context.h"
#include "editing/decorate/decoration_drop.h"
#include "editing/decoration_gallery.h"
#include "show/document/quintaloe_doc.h"
#include "ui/controls/hover_button.h"
#include "ui/controls/skin_label.h"
#include "ui/controls/skin_scroll_style.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/clipart_package_dlg.h"
#include "ui/lists/clipart_thumb_item.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// Pixels kept free between the column and the page's right edge.
constexpr int32_t kGalleryPanelMargin = 10;
constexpr int32_t kGalleryPanelCategoryBitmap = 649;
// The one card type for which Drop accepts components that hide the photo.
constexpr int32_t kGalleryPanelCustomCardType = 4;

}  // namespace

DecorationGalleryPanel::DecorationGalleryPanel(DecoratePageContext& page, const ControlIds& ids)
    : page_(page), ids_(ids), category_(LookOfGalleryMode(GalleryMode::ClipArt).category) {}

void DecorationGalleryPanel::Attach() {
    CAppDialog& dialog = page_.PageDialog();
    // The gallery is made before its scroll bar, which is attached to it. The label can show its
    // text at once because the constructor has already set the category.
    gallery_ = dialog.Attach(ids_.gallery, new CDecorationGallery(&dialog));
    // The layout keeps the bar 2 pixels right of the gallery.
    PlaceSkinScrollBar(dialog, ids_.bar, gallery_, Qt::Vertical, 2);
    categoryLabel_ =
        dialog.Attach(ids_.categoryLabel, new CSkinLabel(nullptr, category_, kGalleryPanelCategoryBitmap, 5));
    if (gallery_ != nullptr) {
        gallery_->StartTimer();
    }
}

// Rebuilds the whole list from the files directly in the category's folder; subfolders are
// skipped. Before Attach it does nothing.
void DecorationGalleryPanel::Fill() {
    if (gallery_ == nullptr) {
        return;
    }
    std::vector<std::string> files;
    ListFolderFilesByExtension(ResolvePathNoCase(GetClipArtFolder() + "/" + category_), "kvc",
                               SubfolderHandling::Skip, files);
    {
        // The block closes the list update before the scroll to the top, so the scroll works on
        // the finished list.
        ThumbListUpdate update(*gallery_);
        gallery_->RemoveAll();
        for (const std::string& file : files) {
            gallery_->AddItem(file, false, false);
        }
    }
    gallery_->scrollToTop();
    gallery_->update();
}

void DecorationGalleryPanel::ShowMode(GalleryMode mode) {
    page_.WithOneRepaint([this, mode] {
        const GalleryModeLook look = LookOfGalleryMode(mode);
        // Mode, category and captions are set before Fill, which reads the category to find its
        // folder. All of it happens within one repaint.
        mode_ = mode;
        category_ = look.category;
        gallery_->ShowCaptions(look.captions);
        Fill();
    });
    page_.RefreshControls();
}

void DecorationGalleryPanel::ShowCategoryMenu() {
    if (page_.IsWorking()) {
        return;
    }
    std::vector<FolderEntry> entries;
    ReadFolderEntries(GetClipArtFolder(), entries);
    std::vector<std::string> folders;
    for (const FolderEntry& entry : entries) {
        if (entry.isFolder) {
            folders.push_back(entry.name);
        }
    }
    // The mode decides which of the clip-art folders are offered; with none left, no menu opens.
    const std::vector<std::string> offered = CategoryMenuFolders(std::move(folders), mode_);
    if (offered.empty()) {
        return;
    }
    QMenu menu(&page_.PageDialog());
    for (size_t k = 0; k < offered.size(); ++k) {
        // Entries are numbered from 1, so that a result below 1 can mean that nothing was chosen.
        // Choosing the third entry gives 3, which is offered[2].
        menu.addAction(QString::fromStdString(offered[k]))->setData(static_cast<int>(k + 1));
    }
    const QPoint at = categoryLabel_->mapToGlobal(QPoint(0, categoryLabel_->height() + 3));
    const int32_t chosen = RunAsDecoratePopup(page_, [this, &menu, at] { return page_.RunMenu(menu, at); });
    if (chosen < 1 || chosen > static_cast<int32_t>(offered.size())) {
        return;
    }
    const std::string& category = offered[static_cast<size_t>(chosen - 1)];
    // Choosing the category already shown leaves the list and its scroll position alone.
    if (category != category_) {
        category_ = category;
        Fill();
        page_.RefreshControls();
    }
}

// Dropping and inserting ---------------------------------------------------------------------

void DecorationGalleryPanel::Drop(int32_t screenX, int32_t screenY, CThumbItemBase* item, int32_t entryIndex,
                                  const PixelRect& flashRect) {
    const QuintaloeDoc* document = page_.Document();
    if (document == nullptr || item == nullptr) {
        return;
    }
    // Tested before the drop point is mapped, so the error also appears when such a component is
    // dropped beside the stage.
    if (document->GetCardType() != kGalleryPanelCustomCardType && IsHidePhotoComponent(item->GetPath())) {
        page_.ShowError("Hide photo clipart cannot be used with theme template!");
        return;
    }
    const std::optional<StagePoint> stage = DropPointOnStage(flashRect, {screenX, screenY});
    if (!stage) {
        return;
    }
    // The package selected in the gallery is inserted, whatever entry list it came from.
    InsertAt(gallery_->GetFirstSelectedItem(), flashRect, entryIndex, stage->x, stage->y);
}

void DecorationGalleryPanel::InsertAt(CThumbItemBase* item, const PixelRect& flashRect, int32_t entryIndex,
                                      double stageX, double stageY) {
    if (page_.IsWorking() || item == nullptr) {
        return;
    }
    page_.PausePolling();
    // An item that is no package, or a package with fewer than two entries, uses entry 0 whatever
    // entryIndex says.
    const auto* package = dynamic_cast<const CClipartThumbItem*>(item);
    int32_t variant = 0;
    if (package != nullptr && package->GetItemCount() >= 2) {
        variant = entryIndex;
        // A negative index means that no entry was picked yet, so the dialog asks. For a package
        // of five, index 2 is inserted directly, while -1 opens the dialog.
        if (entryIndex < 0) {
            CClipartPackageDlg dialog(&page_.PageDialog(), item->GetPath(), flashRect, false);
            if (!gallery_->HasCaptions()) {
                dialog.SetCaption("");
            }
            const int32_t result = RunAsDecoratePopup(page_, [&dialog] { return dialog.DoModal(); });
            // Cancelling gives -1, which skips the insert below but still reaches ResumePolling.
            variant = result == IDOK ? dialog.GetChosenIndex() : -1;
        }
    }
    if (variant >= 0) {
        // Set only around the page's call, so IsInserting is true while the decoration is being
        // added and false again before the controls are refreshed.
        inserting_ = true;
        const bool inserted = page_.AddDecorationToPhoto(item->GetPath(), variant, stageX, stageY, false);
        inserting_ = false;
        if (inserted) {
            page_.WithOneRepaint([this] {
                CAppDialog& dialog = page_.PageDialog();
                page_.RefreshControls();
                // Runs the layout again at the dialog's unchanged size, after the refresh has
                // updated the controls.
                dialog.Layout(0, 0, dialog.width(), dialog.height());
            });
        }
    }
    page_.ResumePolling();
}

// Looks, scrolling and layout ----------------------------------------------------------------

void DecorationGalleryPanel::ShowLooks(const DecorateControlLooks& looks) {
    CAppDialog& dialog = page_.PageDialog();
    for (int32_t k = 0; k < 4; ++k) {
        // The pressed look needs a hover button, but enabling works by id and is applied whatever
        // type the control has.
        if (auto* button = dynamic_cast<CHoverButton*>(dialog.GetDlgItem(ids_.modes[k]))) {
            button->SetPressed(looks.modeButtons[k].pressed);
        }
        dialog.EnableDlgItem(ids_.modes[k], looks.modeButtons[k].enabled);
    }
    if (categoryLabel_->GetText() != category_) {
        categoryLabel_->SetText(category_);
    }
    dialog.ShowDlgItem(ids_.categoryLabel, looks.categoryLabel.visible);
    const auto show = [&dialog](int32_t id, const ControlLook& look) {
        dialog.ShowDlgItem(id, look.visible);
        dialog.EnableDlgItem(id, look.enabled);
    };
    show(ids_.recordNewVoice, looks.recordNewVoice);
    show(ids_.importSound, looks.importSound);
    // Whether inserting is possible and whether dragging is allowed are separate looks, and the
    // gallery receives both before it is repainted.
    gallery_->EnableInsert(looks.navigationEnabled);
    gallery_->SetHasPhotos(looks.galleryDragAllowed);
    gallery_->update();
}

// Works from both ends: the buttons are placed up from listBottom, the label down from listTop,
// and the gallery takes the height between them.
int32_t DecorationGalleryPanel::LayOut(int32_t right, int32_t listTop, int32_t listBottom) {
    CAppDialog& dialog = page_.PageDialog();
    // Clip-art and sound, bubbles and voice, then the voice buttons.
    QWidget* buttons[] = {dialog.GetDlgItem(ids_.modes[0]), dialog.GetDlgItem(ids_.modes[2]),
                          dialog.GetDlgItem(ids_.modes[1]), dialog.GetDlgItem(ids_.modes[3]),
                          dialog.GetDlgItem(ids_.recordNewVoice), dialog.GetDlgItem(ids_.importSound)};
    // The 4 added pixels are the gap between buttons. For buttons 26 high a row takes 30, so with
    // listBottom at 700 the rows start at 610, 640 and 670.
    const int32_t buttonWidth = buttons[0]->width() + 4;
    const int32_t buttonHeight = buttons[0]->height() + 4;
    // As wide as two mode buttons at least.
    // The gallery's bar stands at its right edge.
    const int32_t columnWidth = std::max(2 * buttonWidth - 4, gallery_->width());
    const int32_t columnLeft = right - kGalleryPanelMargin - columnWidth;
    const int32_t buttonsTop = listBottom - 3 * buttonHeight;
    for (int32_t k = 0; k < 6; ++k) {
        // k % 2 picks the column and k / 2 the row, so the order of the array above decides where
        // each button stands.
        buttons[k]->move(columnLeft + (k % 2) * buttonWidth, buttonsTop + (k / 2) * buttonHeight);
    }
    categoryLabel_->setGeometry(columnLeft, listTop, columnWidth, categoryLabel_->height());
    const int32_t galleryTop = listTop + categoryLabel_->height() + 4;
    // The gallery keeps 4 pixels below the label and 6 above the buttons. On a very low page the
    // difference would be negative, so it is held at 0.
    const int32_t galleryHeight = std::max(0, buttonsTop - 6 - galleryTop);
    gallery_->setGeometry(columnLeft, galleryTop, columnWidth, galleryHeight);
    gallery_->update();
    return columnLeft;
}

// Only pauses the loading; the gallery and its items stay. Without a gallery it does nothing.
void DecorationGalleryPanel::Stop() {
    if (gallery_ != nullptr) {
        gallery_->PauseLoading();
    }
}

}  // namespace tarveny
