// The gallery entries of the application and its pages: the main window, the About boxes,
// the welcome box, the settings and new-show dialogs, the player and show-type pages and a
// placeholder page. Linked as an object library, so that its registration always runs.
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

#include "app/about_dlg.h"
#include "app/quintaloe_dlg.h"
#include "app/sys_menu_about_dlg.h"
#include "pages/choose_show_type_tab_dlg.h"
#include "pages/create_new_show_dlg.h"
#include "pages/main_menu_dlg.h"
#include "pages/pending_page.h"
#include "pages/play_album_dlg.h"
#include "pages/settings_dlg.h"
#include "pages/welcome_dlg.h"
#include "show/document/quintaloe_doc.h"
#include "ui/controls/page_container.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/gallery/gallery_sheet.h"
#include "ui/lists/show_list_ctrl.h"

namespace tarveny {
namespace {

// The gallery's own documents folder with a few saved shows in two show folders, so that
// the gallery never reads or changes the user's shows.
void UseSampleShows() {
    static const QTemporaryDir documents;
    static bool made = false;
    setenv("TARVENY_DOCUMENTS_DIR", documents.path().toLocal8Bit().constData(), 1);
    if (made) {
        return;
    }
    made = true;
    const std::pair<const char*, const char*> shows[] = {{"Family", "Summer at the lake"},
                                                         {"Family", "Grandma's 80th birthday"},
                                                         {"Family", "First day at school"},
                                                         {"Holidays", "Rome in spring"}};
    for (const auto& [folder, title] : shows) {
        QuintaloeDoc show;
        show.CreateNew(folder, 3, false);
        show.SetTitle(title);
        show.Save(nullptr, "Saving");
    }
}

// The main window as the user first sees it, without its start-up tick.
std::unique_ptr<QWidget> MainWindowEntry(int32_t page) {
    UseSampleShows();
    auto window = std::make_unique<CQuintaloeDlg>();
    window->EnsureInitialized();
    window->KillTimer(CQuintaloeDlg::kStartupTimerId);
    window->GetPageContainer()->setEnabled(true);
    window->setGeometry(0, 0, 1000, 720);
    window->GetPageContainer()->ShowPage(page, false);
    if (auto* menu = dynamic_cast<CMainMenuDlg*>(window->GetPageContainer()->GetPage(0))) {
        for (int32_t index = 0; index < menu->GetShowList()->GetCount(); ++index) {
            menu->GetShowList()->GetItem(index)->Load();
        }
    }
    return window;
}

// The new-show dialog over the sample show folders.
std::unique_ptr<QWidget> NewShowEntry() {
    UseSampleShows();
    return Initialized(std::make_unique<CCreateNewShowDlg>(nullptr, "Holidays"));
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
    {"new-show", NewShowEntry},
    {"player-page", [] { return PageEntry(MakePlayerPage, false); }},
    {"show-type-page", [] { return PageEntry(MakeShowTypePage, true); }},
    {"pending-page", [] { return PageEntry(MakePendingPage, true); }},
});

}  // namespace
}  // namespace tarveny
