/*
 * Creates the main window's pages in one pass and returns them as a list in which a page's
 * position is its page index. A switch maps each index constant to a dialog class, and a loop from
 * zero to kPageCount collects the results.
 */
#include "app/main_window_pages.h"

#include <cstdint>

#include "editing/collecting_photo_tab_dlg.h"
#include "editing/customize_template_tab_dlg.h"
#include "editing/decorate_album_tab_dlg.h"
#include "editing/photo_enhancement_tab_dlg.h"
#include "online/ui/download_templates_tab_dlg.h"
#include "online/ui/insert_messages_tab_dlg.h"
#include "output/cd/burn_to_cd_dlg.h"
#include "output/print/choose_printing_dlg.h"
#include "output/video_pages/capture_swf_dlg.h"
#include "output/video_pages/choose_cd_type_dlg.h"
#include "output/wallpaper/choose_make_wallpaper_dlg.h"
#include "pages/choose_show_type_tab_dlg.h"
#include "pages/choose_template_tab_dlg.h"
#include "pages/create_quintaloe_tab_dlg.h"
#include "pages/main_menu_dlg.h"
#include "pages/play_album_dlg.h"
#include "ui/services/main_window_services.h"

namespace tarveny {
namespace {

// The page of that index; nullptr for an index out of range.
CPageDialog* MakeMainWindowPage(int32_t index, QWidget* mainWindow) {
    // The cases match by constant, so their order here does not matter; the value of the constant
    // decides a page's place in the list.
    switch (index) {
        case kMainMenuPage:
            return new CMainMenuDlg(mainWindow);
        case kShowTypePage:
            return new CChooseShowTypeTabDlg(mainWindow);
        case kTemplatePage:
            return new CChooseTemplateTabDlg(mainWindow);
        case kPhotoEffectsPage:
            return new CPhotoEnhancementTabDlg(mainWindow);
        case kCreateAndSharePage:
            return new CCreateQuintaloeTabDlg(mainWindow);
        case kPlayerPage:
            return new CPlayAlbumDlg(mainWindow);
        case kInsertMessagesPage:
            return new CInsertMessagesTabDlg(mainWindow);
        case kCollectPhotosPage:
            return new CCollectingPhotoTabDlg(mainWindow);
        case kPrintPage:
            return new CChoosePrintingDlg(mainWindow);
        case kWallpaperPage:
            return new CChooseMakeWallpaperDlg(mainWindow);
        case kCustomizePage:
            return new CCustomizeTemplateTabDlg(mainWindow);
        case kBurnToCDPage:
            return new CBurnToCDDlg(mainWindow);
        case kChooseCDTypePage:
            return new CChooseCDTypeDlg(mainWindow);
        case kCaptureMoviePage:
            return new CCaptureSWFDlg(mainWindow);
        case kDecoratePage:
            return new CDecorateAlbumTab(mainWindow);
        case kDownloadPage:
            return new CDownloadTemplatesTabDlg(mainWindow);
        // An index below kPageCount that has no case ends here and leaves a null entry in the
        // list, so the pages after it still stand at their own index.
        default:
            return nullptr;
    }
}

}  // namespace

// Each page is constructed here, whether or not it is ever shown, with the main window passed to
// its constructor. The list holds plain pointers, so destroying the vector does not delete the
// pages.
std::vector<CPageDialog*> MakeMainWindowPages(QWidget* mainWindow) {
    std::vector<CPageDialog*> pages;
    // A new page needs both a case above and an index below kPageCount; with an index beyond that
    // bound it would not be made.
    for (int32_t index = 0; index < kPageCount; ++index) {
        pages.push_back(MakeMainWindowPage(index, mainWindow));
    }
    return pages;
}

}  // namespace tarveny
