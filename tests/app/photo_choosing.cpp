/*
 * Picks photos through the chooser dialog itself: the handler for the modal is set up first, then
 * the page's timer opens the dialog and the handler clicks its way out.
 */
#include "tests/app/photo_choosing.h"

#include <QTest>

#include "editing/collecting_photo_tab_dlg.h"
#include "tests/support/event_wait.h"
#include "tests/ui/lists/send_mouse.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs/select_photos_dlg.h"
#include "ui/lists/photo_browse_list.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny::test {

void SelectEveryPhoto(CSelectPhotosDlg& chooser) {
    CPhotoBrowseList& list = *chooser.GetList();
    for (int i = 0; i < list.GetCount(); ++i) {
        list.GetItem(i)->Load();
        const PixelRect cell = list.CellRect(i);
        // The click lands 30 pixels in from the cell's corner: a cell at 100, 50 is clicked at
        // 130, 80.
        SendClick(list, {cell.left + 30, cell.top + 30}, Qt::ControlModifier);
    }
    QTest::mouseClick(chooser.GetDlgItem(IDOK), Qt::LeftButton);
}

void AddEveryDocumentPhoto(CCollectingPhotoTabDlg& photos) {
    WhenModalOpens([](QWidget& modal) { SelectEveryPhoto(dynamic_cast<CSelectPhotosDlg&>(modal)); });
    photos.DeliverTimer(CCollectingPhotoTabDlg::kOpenChooserTimer);
    ASSERT_TRUE(test::WaitForBusyWork(photos));
}

}  // namespace tarveny::test
