/*
 * Draws a rounded frame around each listed control from the place it has at that moment.
 */
#include "ui/dialogs/edit_frames.h"

#include <QWidget>

#include "ui/controls/theme.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {
constexpr int32_t kEditFrameMargin = 4;
constexpr int32_t kEditFrameStyle = 3;
}  // namespace

void DrawEditFrames(CDC& dc, const CDialog& dialog, std::span<const int32_t> editIds) {
    for (const int32_t id : editIds) {
        if (const QWidget* edit = dialog.GetDlgItem(id)) {
            const QRect place = edit->geometry();
            // QRect's right and bottom are the last pixels inside, hence the 1: an edit at 10, 100
            // wide, gets a frame from 6 to 114.
            DrawRoundBox(
                dc,
                {place.left() - kEditFrameMargin, place.top() - kEditFrameMargin,
                 place.right() + 1 + kEditFrameMargin, place.bottom() + 1 + kEditFrameMargin},
                kEditFrameStyle, kListCellColor, false);
        }
    }
}

}  // namespace tarveny
