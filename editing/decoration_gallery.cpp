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

int32_t RunDecorationGalleryMenu(QMenu& menu, QPoint at) {
    const QAction* chosen = menu.exec(at);
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

}  // namespace

CDecorationGallery::CDecorationGallery(CAppDialog* owner, QWidget* parent)
    : CDragGridCtrl(owner, true,
                   {LogFont::Of("Verdana", 13, FW_BOLD), kDecorationGalleryWhite, kDecorationGalleryCaptionBand,
                    true, 8},
                   parent),
      menuRunner_(RunDecorationGalleryMenu) {}

CDecorationGallery::~CDecorationGallery() = default;

CThumbItemBase* CDecorationGallery::AddItem(const std::string& path, bool atFront, bool select) {
    auto item = std::make_unique<CClipartThumbItem>(path, 125, 105);
    if (select) {
        item->Select();
    }
    return InsertItem(std::move(item), atFront);
}

void CDecorationGallery::ShowCaptions(bool captions) {
    captions_ = captions;
    SetCaptionMode(captions);
}

DecorationGalleryOwner* CDecorationGallery::Owner() const {
    return dynamic_cast<DecorationGalleryOwner*>(GetOwner());
}

std::string CDecorationGallery::TipText() const {
    return Tip().GetKind() == 1 ? "Drag to insert" : std::string();
}

void CDecorationGallery::OnMouseMove(uint32_t flags, PixelPoint point) {
    if (insertEnabled_) {
        CDragGridCtrl::OnMouseMove(flags, point);
    }
}

void CDecorationGallery::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    if (!insertEnabled_ || !hasPhotos_) {
        return;
    }
    ClearHover();
    const int32_t index = ChoosableItemAt(point);
    if (index < 0) {
        return;
    }
    CThumbItemBase* item = GetItem(index);
    SelectOnly(item);
    Invalidate();
    DecorationGalleryOwner* owner = Owner();
    const auto* package = dynamic_cast<const CClipartThumbItem*>(item);
    if (package != nullptr && package->GetItemCount() >= 2) {
        if (owner != nullptr) {
            const PixelRect cell = Layout().CellRect(index);
            const PixelPoint topLeft = ClientToScreen(cell.TopLeft());
            owner->InsertDecorationAt(item, PixelRect::FromSize(topLeft.x, topLeft.y, cell.Width(), cell.Height()),
                                      -1, 0, 0);
        }
        return;
    }
    if (owner != nullptr) {
        owner->OnZoomReset();
    }
    PressItem(index);
}

void CDecorationGallery::OnLButtonUp(uint32_t /*flags*/, PixelPoint point) {
    const std::optional<DragEnd> end = EndPress();
    DecorationGalleryOwner* owner = Owner();
    if (end && end->dropped && owner != nullptr) {
        const PixelPoint screen = ClientToScreen(point);
        owner->DropDecoration(screen.x, screen.y, GetItem(end->index), -1);
    }
}

void CDecorationGallery::OnRButtonUp(uint32_t /*flags*/, PixelPoint point) {
    ClearHover();
    const int32_t index = ChoosableItemAt(point);
    const auto* voice = dynamic_cast<const CClipartThumbItem*>(GetItem(index));
    if (voice == nullptr || voice->GetKind() != kDecorationGalleryVoiceKind) {
        return;
    }
    SelectOnly(GetItem(index));
    Invalidate();
    // The path is kept: the menu's event loop may let the list change.
    const std::string path = voice->GetPath();
    QMenu menu(this);
    menu.addAction(QStringLiteral("Delete"))->setData(kDecorationGalleryDeleteEntry);
    const PixelPoint screen = ClientToScreen(point);
    if (menuRunner_(menu, QPoint(screen.x, screen.y)) == kDecorationGalleryDeleteEntry) {
        DeleteVoice(path);
    }
}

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

void CDecorationGallery::OnMouseLeave() {
    if (!IsDragging()) {
        ClearHover();
    }
}

}  // namespace tarveny
