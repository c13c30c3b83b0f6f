/*
 * Turns mouse and key input on the gallery into requests to the page. A press and Enter both try
 * OfferPackage first, and only a press it declines goes on to PressItem to become a drag. Right
 * click and Delete meet in VoicePathAt, which decides whether the item may be deleted, and
 * DeleteVoice, which asks, removes the file and has the page list the folder again. The insert
 * flag gates hovering, tips, presses and Enter, and the photo flag gates the last two; deleting
 * depends on neither.
 */
#include "editing/decoration_gallery.h"

#include <QAction>
#include <QMenu>

#include <filesystem>

#include "platform/prompt_service.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/clipart_thumb_item.h"

namespace tarveny {
namespace {

constexpr uint32_t kDecorationGalleryWhite = 0xFFFFFF;
// Two lines of the caption font: a name of two words breaks onto the second line.
constexpr int32_t kDecorationGalleryCaptionBand = 33;
// The package kind of a recorded voice, the only kind the user may delete.
constexpr int32_t kDecorationGalleryVoiceKind = 3;
constexpr int32_t kDecorationGalleryDeleteEntry = 1;

// A menu closed without a choice gives a null action and so 0, which is why entry numbers must not
// be 0.
int32_t RunDecorationGalleryMenu(QMenu& menu, QPoint at) {
    const QAction* chosen = menu.exec(at);
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

}  // namespace

CDecorationGallery::CDecorationGallery(CAppDialog* owner, QWidget* parent)
    : CDragGridCtrl(owner, true,
                   {LogFont::Of("Verdana", 13, FW_BOLD), kDecorationGalleryWhite, kDecorationGalleryCaptionBand,
                    true},
                   parent),
      menuRunner_(RunDecorationGalleryMenu) {}

CDecorationGallery::~CDecorationGallery() = default;

// The list takes over the item, so the returned pointer must not be deleted by the caller.
CThumbItemBase* CDecorationGallery::AddItem(const std::string& path, bool atFront, bool select) {
    auto item = std::make_unique<CClipartThumbItem>(path, 125, 105);
    return InsertItem(std::move(item), atFront, select);
}

void CDecorationGallery::ShowCaptions(bool captions) {
    captions_ = captions;
    SetCaptionMode(captions);
}

// Null when the owner does not implement the interface, so callers test the result before using
// it.
DecorationGalleryOwner* CDecorationGallery::Owner() const {
    return dynamic_cast<DecorationGalleryOwner*>(GetOwner());
}

void CDecorationGallery::OnMouseMove(uint32_t flags, PixelPoint point) {
    if (insertEnabled_) {
        CDragGridCtrl::OnMouseMove(flags, point);
    }
}

// True means the press or key has been dealt with. An item with two entries is offered to the
// page; one with a single entry gives false, which lets OnLButtonDown start a drag.
bool CDecorationGallery::OfferPackage(int32_t index) {
    CThumbItemBase* item = GetItem(index);
    const auto* package = dynamic_cast<const CClipartThumbItem*>(item);
    if (package == nullptr || package->GetItemCount() < 2) {
        return false;
    }
    if (DecorationGalleryOwner* owner = Owner()) {
        const PixelRect cell = CellRect(index);
        // Only the corner needs converting, because width and height are the same in client and
        // screen coordinates.
        const PixelPoint topLeft = ClientToScreen(cell.TopLeft());
        owner->InsertDecorationAt(item, PixelRect::FromSize(topLeft.x, topLeft.y, cell.Width(), cell.Height()), -1,
                                  0, 0);
    }
    return true;
}

void CDecorationGallery::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    if (!insertEnabled_ || !hasPhotos_) {
        return;
    }
    const int32_t index = ChoosableItemAt(point);
    if (index < 0) {
        return;
    }
    SelectOnly(GetItem(index));
    SetCurrentRow(index);
    Invalidate();
    if (OfferPackage(index)) {
        return;
    }
    if (DecorationGalleryOwner* owner = Owner()) {
        owner->OnZoomReset();
    }
    // Reached only for a single decoration, after the page's zoom has been reset.
    PressItem(index, point);
}

std::string CDecorationGallery::TipAt(PixelPoint point, PixelRect* zone) const {
    return insertEnabled_ ? CDragGridCtrl::TipAt(point, zone) : std::string();
}

void CDecorationGallery::DropAt(PixelPoint screenPoint, int32_t index) {
    if (DecorationGalleryOwner* owner = Owner()) {
        owner->DropDecoration(screenPoint.x, screenPoint.y, GetItem(index), -1);
    }
}

// A single decoration becomes selected but still gives false, since Enter has no drag to start.
bool CDecorationGallery::OnEnterKey(int32_t index) {
    if (!insertEnabled_ || !hasPhotos_ || !IsChoosable(index)) {
        return false;
    }
    SelectOnly(GetItem(index));
    return OfferPackage(index);
}

// OnRButtonUp passes its hit-test result on unchecked, so a click beside the items has to come out
// as an empty path here.
std::string CDecorationGallery::VoicePathAt(int32_t index) const {
    const auto* voice = dynamic_cast<const CClipartThumbItem*>(GetItem(index));
    if (!IsChoosable(index) || voice == nullptr || voice->GetKind() != kDecorationGalleryVoiceKind) {
        return {};
    }
    return voice->GetPath();
}

// True even if the user then answers No: the key belonged to a recorded voice and was handled.
bool CDecorationGallery::OnDeleteKey(int32_t index) {
    const std::string path = VoicePathAt(index);
    if (path.empty()) {
        return false;
    }
    DeleteVoice(path);
    return true;
}

void CDecorationGallery::OnRButtonUp(uint32_t /*flags*/, PixelPoint point) {
    const int32_t index = ChoosableItemAt(point);
    // The path is kept: the menu's event loop may let the list change.
    const std::string path = VoicePathAt(index);
    if (path.empty()) {
        return;
    }
    SelectOnly(GetItem(index));
    Invalidate();
    QMenu menu(this);
    menu.addAction(QStringLiteral("Delete"))->setData(kDecorationGalleryDeleteEntry);
    const PixelPoint screen = ClientToScreen(point);
    if (menuRunner_(menu, QPoint(screen.x, screen.y)) == kDecorationGalleryDeleteEntry) {
        DeleteVoice(path);
    }
}

// The callers pass their own copy of the path, so it stays valid when FillGallery drops the item
// it came from. The list is filled again even if the removal failed, and so shows what is really
// on disk.
void CDecorationGallery::DeleteVoice(const std::string& path) {
    if (Prompt({PromptKind::Question, "Are you sure you want to delete this voice?", PromptButtons::YesNo}) !=
        PromptAnswer::Yes) {
        return;
    }
    std::error_code error;
    std::filesystem::remove(path, error);
    if (DecorationGalleryOwner* owner = Owner()) {
        owner->FillGallery();
    }
}

}  // namespace tarveny
