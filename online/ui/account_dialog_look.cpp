/*
 * Paints the shared body of the account dialogs and the white boxes behind their controls, and
 * supplies the support address for their texts; both painters put back the pen and brush they
 * found, so later drawing on the same CDC is unaffected.
 */
#include "online/ui/account_dialog_look.h"

#include <QWidget>

#include "online/online_address.h"
#include "platform/drawing/cdc.h"
#include "platform/profile.h"
#include "resources/art/bitmap_art.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {
constexpr uint32_t kAccountBoxColor = 0xFFFFFF;
// The skin's fade below its caption band.
constexpr int32_t kAccountSkinFadeHeight = 8;
}  // namespace

void PaintAccountDialogBody(CDC& dc, const CDialog& dialog) {
    // Inside the skin's outline, below its caption band and fade; the bottom corners stay
    // round.
    const int32_t top = art::skin::kCaptionBandHeight + kAccountSkinFadeHeight;
    const int32_t corner = art::skin::kRegionCornerDiameter;
    const int32_t right = dialog.width() - 1;
    const int32_t bottom = dialog.height() - 1;
    // The rectangle stops half a diameter above the bottom, and the round rectangle covers the
    // rest, its upper corners hidden in the rectangle. With a bottom of 199 and a diameter of 20,
    // the first ends at 189 and the second runs from 179 to 199.
    dc.FillSolidRect({1, top, right, bottom - corner / 2}, kAccountDialogBackground);
    const Pen oldPen = dc.SelectPen({PenStyle::Null, 1, 0});
    const Brush oldBrush = dc.SelectBrush({BrushStyle::Solid, kAccountDialogBackground});
    dc.RoundRect({1, bottom - corner, right, bottom}, corner, corner);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

void DrawWhiteBoxes(CDC& dc, const CDialog& dialog, std::span<const int32_t> ids,
                    int32_t margin, int32_t corner) {
    const Pen oldPen = dc.SelectPen({PenStyle::Null, 1, 0});
    const Brush oldBrush = dc.SelectBrush({BrushStyle::Solid, kAccountBoxColor});
    for (const int32_t id : ids) {
        if (const QWidget* control = dialog.GetDlgItem(id)) {
            // QRect::right() is left + width - 1, hence the + 1 below. A control at 10 with a
            // width of 50 and a margin of 5 gives a box from 5 to 65.
            const QRect place = control->geometry();
            dc.RoundRect({place.left() - margin, place.top() - margin,
                          place.right() + 1 + margin, place.bottom() + 1 + margin},
                         corner, corner);
        }
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

std::string OnlineSupportAddress() {
    const std::string address = AppProfile().GetString(kOnlineSection, "SupportEmail");
    return address.empty() ? std::string("the service's support") : address;
}

}  // namespace tarveny
