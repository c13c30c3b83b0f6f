// The gallery entries of the application and its pages: the main window, the About boxes,
// the welcome box, the settings dialog, the player and show-type pages and a placeholder
// page. Linked as
// an object library, so that its registration always runs.
#include <memory>

#include "app/about_dlg.h"
#include "app/quintaloe_dlg.h"
#include "app/sys_menu_about_dlg.h"
#include "pages/choose_show_type_tab_dlg.h"
#include "pages/pending_page.h"
#include "pages/play_album_dlg.h"
#include "pages/settings_dlg.h"
#include "pages/welcome_dlg.h"
#include "ui/controls/page_container.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/gallery/gallery_sheet.h"

namespace tarveny {
namespace {

// The main window as the user first sees it, without its start-up tick.
std::unique_ptr<QWidget> MainWindowEntry(int32_t page) {
    auto window = std::make_unique<CQuintaloeDlg>();
    window->EnsureInitialized();
    window->KillTimer(CQuintaloeDlg::kStartupTimerId);
    window->GetPageContainer()->setEnabled(true);
    window->setGeometry(0, 0, 1000, 720);
    window->GetPageContainer()->ShowPage(page, false);
    return window;
}

// A page on a sheet; a page whose activation needs no show is activated.
std::unique_ptr<QWidget> PageEntry(CPageDialog* (*make)(QWidget* host), bool activate) {
    auto sheet = std::make_unique<GallerySheet>("Page", 820, 560);
    CPageDialog* page = make(sheet.get());
    page->Create(sheet.get());
    page->setGeometry(10, 40, 800, 510);
    page->Layout(0, 0, 800, 510);
    if (activate) {
        page->OnActivate();
    }
    page->UpdateControls();
    return sheet;
}

CPageDialog* MakePlayerPage(QWidget* host) {
    auto* player = new CPlayAlbumDlg(host);
    player->SetPreviewMode("", "My_summer_holiday_at_the_sea");
    return player;
}

CPageDialog* MakeShowTypePage(QWidget* host) {
    return new CChooseShowTypeTabDlg(host);
}

CPageDialog* MakePendingPage(QWidget* host) {
    return new PendingPage(host, 277, 0xFFFFFF, "Collect Photos");
}

std::unique_ptr<QWidget> SettingsEntry() {
    auto settings = std::make_unique<CSettingsDlg>();
    settings->SetOption(CSettingsDlg::kTipsAtStartup, true);
    settings->SetOption(CSettingsDlg::kPrintingWarning, true);
    return Initialized(std::move(settings));
}

const bool kRegistered = AddGalleryEntries({
    {"main-window", [] { return MainWindowEntry(0); }},
    {"main-window-player", [] { return MainWindowEntry(5); }},
    {"about", [] { return Initialized(std::make_unique<CAboutDlg>(nullptr)); }},
    {"about-window-menu", [] { return Initialized(std::make_unique<CSysMenuAboutDlg>(nullptr)); }},
    {"welcome", [] { return Initialized(std::make_unique<CWelcomeDlg>(nullptr)); }},
    {"settings", SettingsEntry},
    {"player-page", [] { return PageEntry(MakePlayerPage, false); }},
    {"show-type-page", [] { return PageEntry(MakeShowTypePage, true); }},
    {"pending-page", [] { return PageEntry(MakePendingPage, true); }},
});

}  // namespace
}  // namespace tarveny
