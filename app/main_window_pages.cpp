#include "app/main_window_pages.h"

#include <array>
#include <cstdint>

#include "editing/collecting_photo_tab_dlg.h"
#include "editing/customize_template_tab_dlg.h"
#include "editing/decorate_album_tab_dlg.h"
#include "editing/photo_enhancement_tab_dlg.h"
#include "online/ui/insert_messages_tab_dlg.h"
#include "output/cd/burn_to_cd_dlg.h"
#include "output/print/choose_printing_dlg.h"
#include "output/video_pages/capture_swf_dlg.h"
#include "output/video_pages/choose_cd_type_dlg.h"
#include "output/wallpaper/choose_make_wallpaper_dlg.h"
#include "online/ui/download_templates_tab_dlg.h"
#include "pages/choose_show_type_tab_dlg.h"
#include "pages/choose_template_tab_dlg.h"
#include "pages/create_quintaloe_tab_dlg.h"
#include "pages/main_menu_dlg.h"
#include "pages/pending_page.h"
#include "pages/play_album_dlg.h"
#include "ui/services/main_window_services.h"

namespace tarveny {
namespace {

struct PageEntry {
    int32_t dialogId;
    uint32_t color;
    const char* title;
};

// By page index.
constexpr std::array<PageEntry, 16> kPages = {{
    {171, 0xFFFFFE, "Main Menu"},
    {676, 0xFFFFFF, "Choose Show Type"},
    {130, 0xFFFFFF, "Choose Template"},
    {433, 0xFFFFFF, "Edit Photos"},
    {133, 0xFFFFFF, "Music and Settings"},
    {174, 0xFFFFFE, "Play Show"},
    {173, 0xFFFFFE, "Download Templates"},
    {155, 0xFAF8F2, "Send by Email"},
    {198, 0xFFFFFF, "Make CD"},
    {277, 0xFFFFFF, "Collect Photos"},
    {287, 0xFAF8F2, "Choose CD Type"},
    {304, 0xFFFFFE, "Print"},
    {288, 0xFAF8F2, "Make Video"},
    {345, 0xFFFFFE, "Decorate Show"},
    {382, 0xFFFFFE, "Make Wallpaper"},
    {659, 0xFFFFFF, "Customize Template"},
}};

// The page of that index when the program has it; nullptr for one still to come.
CPageDialog* MakeBuiltPage(int32_t index, QWidget* mainWindow) {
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
        default:
            return nullptr;
    }
}

}  // namespace

std::vector<CPageDialog*> MakeMainWindowPages(QWidget* mainWindow) {
    std::vector<CPageDialog*> pages;
    for (int32_t index = 0; index < static_cast<int32_t>(kPages.size()); ++index) {
        CPageDialog* page = MakeBuiltPage(index, mainWindow);
        if (page == nullptr) {
            const PageEntry& entry = kPages[static_cast<size_t>(index)];
            page = new PendingPage(mainWindow, entry.dialogId, entry.color, entry.title);
        }
        pages.push_back(page);
    }
    return pages;
}

bool IsBuiltPage(const CPageDialog* page) {
    return page != nullptr && dynamic_cast<const PendingPage*>(page) == nullptr;
}

}  // namespace tarveny
