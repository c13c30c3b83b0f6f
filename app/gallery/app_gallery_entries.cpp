// The gallery entries of the application and its pages: the main window, the About boxes,
// the welcome box, the settings and new-show dialogs, the player, show-type, template, music
// and collect-photos pages (without an open show), the collect-photos and photo-effects pages
// on a sample show, the customise page on each tab of a sample custom show with its menus,
// the photo chooser, the template preview and the music menu. Linked as an object library,
// so that its registration always runs.
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/about_dlg.h"
#include "app/quintaloe_dlg.h"
#include "app/sys_menu_about_dlg.h"
#include "core/files/bundle_resource_file.h"
#include "core/files/program_folders.h"
#include "editing/collecting_photo_tab_dlg.h"
#include "editing/credit_style_dlg.h"
#include "editing/customize_template_tab_dlg.h"
#include "editing/edit_appearance_dlg.h"
#include "editing/edit_intro_dlg.h"
#include "editing/edit_transition_dlg.h"
#include "editing/style_menu.h"
#include "flash/widget/shockwave_flash.h"
#include "ui/dialogs/busy_work.h"
#include "ui/controls/picture_tab_ctrl.h"
#include "ui/lists/photo_l_view.h"
#include "output/print/choose_printing_dlg.h"
#include "output/settings/compression_settings_dlg.h"
#include "output/settings/show_branding_dlg.h"
#include "output/wallpaper/choose_make_wallpaper_dlg.h"
#include "ui/dialogs/select_photos_dlg.h"
#include "editing/photo_enhancement_tab_dlg.h"
#include "pages/choose_show_type_tab_dlg.h"
#include "pages/choose_template_tab_dlg.h"
#include "pages/create_new_show_dlg.h"
#include "pages/create_quintaloe_tab_dlg.h"
#include "pages/main_menu_dlg.h"
#include "pages/music_main_menu.h"
#include "pages/preview_template_dlg.h"
#include "pages/play_album_dlg.h"
#include "pages/settings_dlg.h"
#include "pages/welcome_dlg.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"
#include "show/template/text_item.h"
#include "ui/controls/page_container.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/gallery/gallery_sheet.h"
#include "ui/gallery/sample_pictures.h"
#include "ui/lists/show_list_ctrl.h"
#include "ui/lists/thumb_list_ctrl.h"
#include "ui/mfc/find_descendant.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"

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

template <class Page>
CPageDialog* MakePage(QWidget* host) {
    return new Page(host);
}

// A new show on the shipped birthday template holding three sample photos with captions,
// open for editing while the gallery runs.
void OpenSampleShow() {
    static QuintaloeDoc show;
    static bool made = false;
    if (!made) {
        made = true;
        UseSampleShows();
        SeedProgramFolder();
        show.CreateNew("Family", 3, false);
        show.LoadNewTemplate("Events/Birthday");
        const char* captions[] = {"At the lake", "Grandma", "Sunset"};
        for (int i = 0; i < 3; ++i) {
            Picture photo;
            SamplePhoto(i == 1 ? 240 : 400, 300, photo);
            const std::string name = "sample photo " + std::to_string(i + 1) + ".jpg";
            if (show.AddPhoto(WriteSampleFile(name, photo.EncodeJpeg(90)), false, 0xFFFFFF)) {
                show.GetPhotoSlot(i)->LoadPhotoIfNeeded();
            }
            if (TextItem* caption = show.FindCaptionItem(i)) {
                caption->SetText(captions[i], false);
            }
        }
    }
    SetEditedShow(&show);
    AppState::SetCollectPageStale();
    AppState::SetEnhancePageStale();
}

// An editing page on the sample show, its thumbnails loaded.
template <class Page>
CPageDialog* MakeSampleShowPage(QWidget* host) {
    OpenSampleShow();
    return new Page(host);
}

// An output page on the sample show, its strip to be filled on activation.
template <class Page>
CPageDialog* MakeSampleOutputPage(QWidget* host) {
    OpenSampleShow();
    AppState::SetPrintPageFlag();
    AppState::SetWallpaperPageFlag();
    return new Page(host);
}

std::unique_ptr<QWidget> SampleShowPageEntry(CPageDialog* (*make)(QWidget* host)) {
    std::unique_ptr<QWidget> sheet = PageEntry(make, true);
    for (QWidget* child : sheet->findChildren<QWidget*>()) {
        auto* list = dynamic_cast<CThumbListCtrl*>(child);
        for (int32_t index = 0; list != nullptr && index < list->GetCount(); ++index) {
            list->GetItem(index)->Load();
        }
    }
    return sheet;
}

// An output page on the sample show once the work its activation started is done: the
// steps of that timer delivered until it stops.
// The page's work run to its end, so that the sample shows the result: its worker's job (the
// print preview), or the ticks of its work timer (the wallpaper's still).
std::unique_ptr<QWidget> SampleOutputPageEntry(CPageDialog* (*make)(QWidget* host), int32_t workTimerId = 0) {
    std::unique_ptr<QWidget> sheet = SampleShowPageEntry(make);
    auto* page = FindDescendant<CPageDialog>(*sheet);
    if (page != nullptr && page->IsBusyWorkRunning()) {
        QEventLoop untilIdle;
        page->GetBusyWork().WhenIdle([&untilIdle] { untilIdle.quit(); });
        untilIdle.exec();
    }
    for (int step = 0; page != nullptr && workTimerId != 0 && step < 100 && page->HasTimer(workTimerId); ++step) {
        page->DeliverTimer(workTimerId);
    }
    return sheet;
}

// The empty movie, as the preview shows it once stopped.
std::unique_ptr<QWidget> PreviewTemplateEntry() {
    static const std::string movie = MakePreviewMoviePath();
    ExtractBundleResource(250, movie);
    return Initialized(std::make_unique<CPreviewTemplateDlg>(nullptr, movie, false));
}

// The music menu of this machine's music folder and recent songs, drawn on a sheet (a
// pop-up menu cannot stand as a window of its own).
std::unique_ptr<QWidget> MusicMenuEntry() {
    CMusicMainMenu music;
    music.Build(AppProfile(), GetMusicFolder(), false);
    QMenu menu;
    music.BuildPopup(menu);
    const QPixmap picture = menu.grab();
    auto sheet = std::make_unique<GallerySheet>("Music menu", picture.width() + 40,
                                                picture.height() + 60);
    auto* label = sheet->Place(new QLabel, 20, 40, picture.width(), picture.height());
    label->setPixmap(picture);
    return sheet;
}

std::unique_ptr<QWidget> SettingsEntry() {
    auto settings = std::make_unique<CSettingsDlg>();
    settings->SetOption(CSettingsDlg::kTipsAtStartup, true);
    settings->SetOption(CSettingsDlg::kPrintingWarning, true);
    return Initialized(std::move(settings));
}

// The compression dialog without an open show: the music controls stay disabled.
std::unique_ptr<QWidget> CompressionSettingsEntry() {
    auto dialog = std::make_unique<CCompressionSettingsDlg>(nullptr, "", 0);
    dialog->SetValues({3, 3, 45, true, true});
    return Initialized(std::move(dialog));
}

std::unique_ptr<QWidget> ShowBrandingEntry() {
    ShowOutputSettings owner;
    owner.SetTitle("Summer at the lake");
    owner.SetAuthor("Anna's photo club");
    return Initialized(std::make_unique<CShowBrandingDlg>(nullptr, owner, 18));
}

// A new custom show on the shipped custom template holding three sample photos, open for
// editing while the gallery runs.
void OpenSampleCustomShow() {
    static QuintaloeDoc show;
    static bool made = false;
    if (!made) {
        made = true;
        UseSampleShows();
        SeedProgramFolder();
        show.CreateNew("Family", 4, false);
        for (int i = 0; i < 3; ++i) {
            Picture photo;
            SamplePhoto(i == 1 ? 240 : 400, 300, photo);
            const std::string name = "custom photo " + std::to_string(i + 1) + ".jpg";
            if (show.AddPhoto(WriteSampleFile(name, photo.EncodeJpeg(90)), false, 0xFFFFFF)) {
                show.GetPhotoSlot(i)->LoadPhotoIfNeeded();
            }
        }
    }
    SetEditedShow(&show);
    AppState::SetTransitionEditorStale();
}

// Plays the editor's preview on a clock of its own until it shows its label (at most 20
// seconds of the movie), as the user would see it a moment after choosing the tab.
void PlayPreviewToItsLabel(CCustomizeEditorDlg& editor) {
    auto clock = std::make_shared<ManualPlayerClock>();
    CShockwaveFlash& flash = *editor.GetFlash();
    flash.SetClock(clock);
    const int32_t timer = editor.GetPreview()->TimerId();
    for (int step = 0; step < 300 && editor.GetPreview()->IsPolling(); ++step) {
        clock->Advance(66);
        flash.OnTick();
        editor.DeliverTimer(timer);
    }
    for (int step = 0; step < 15; ++step) {
        clock->Advance(66);
        flash.OnTick();
    }
}

// The customise page on a sample custom show, the tab shown with its preview at its label.
std::unique_ptr<QWidget> CustomizePageEntry(int32_t tab) {
    OpenSampleCustomShow();
    std::unique_ptr<QWidget> sheet = SampleShowPageEntry(MakePage<CCustomizeTemplateTabDlg>);
    auto* page = FindDescendant<CCustomizeTemplateTabDlg>(*sheet);
    page->GetTabs()->SelectTab(tab, true, false);
    if (auto* editor = dynamic_cast<CCustomizeEditorDlg*>(page->GetTabs()->GetTabDialog(tab))) {
        PlayPreviewToItsLabel(*editor);
    }
    if (CPhotoLView* strip = page->GetTransitionEditor()->GetStrip()) {
        for (int32_t index = 0; index < strip->GetCount(); ++index) {
            strip->GetItem(index)->Load();
        }
    }
    return sheet;
}

// The customise editors' menus side by side: the background kinds, the shipped intros and
// the transitions (pop-up menus cannot stand as windows of their own).
std::unique_ptr<QWidget> CustomizeMenusEntry() {
    OpenSampleCustomShow();
    QMenu kinds;
    CEditAppearanceDlg::FillKindMenu(kinds);
    QMenu intros;
    CStyleEditorDlg::FillStyleMenu(intros, BuildStyleMenu(GetIntrosFolder()));
    QMenu transitions;
    CEditTransitionDlg::FillTransitionMenu(transitions, TransitionTable::Standard());
    const QPixmap pictures[] = {kinds.grab(), intros.grab(), transitions.grab()};
    int width = 20;
    int height = 0;
    for (const QPixmap& picture : pictures) {
        width += picture.width() + 20;
        height = std::max(height, picture.height());
    }
    auto sheet = std::make_unique<GallerySheet>("Customise menus", width, height + 60);
    int x = 20;
    for (const QPixmap& picture : pictures) {
        auto* label = sheet->Place(new QLabel, x, 40, picture.width(), picture.height());
        label->setPixmap(picture);
        x += picture.width() + 20;
    }
    return sheet;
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
    {"collect-photos-page", [] { return PageEntry(MakePage<CCollectingPhotoTabDlg>, true); }},
    {"collect-photos-sample", [] { return SampleShowPageEntry(MakeSampleShowPage<CCollectingPhotoTabDlg>); }},
    {"photo-effects-sample", [] { return SampleShowPageEntry(MakeSampleShowPage<CPhotoEnhancementTabDlg>); }},
    {"choose-template-page", [] { return PageEntry(MakePage<CChooseTemplateTabDlg>, true); }},
    {"create-show-page", [] { return PageEntry(MakePage<CCreateQuintaloeTabDlg>, true); }},
    {"select-photos",
     [] { return Initialized(std::make_unique<CSelectPhotosDlg>(nullptr, DocumentsFolder(), 3)); }},
    {"preview-template", PreviewTemplateEntry},
    {"music-menu", MusicMenuEntry},
    {"print-page-sample",
     [] {
         return SampleOutputPageEntry(MakeSampleOutputPage<CChoosePrintingDlg>);
     }},
    {"wallpaper-page-sample",
     [] {
         return SampleOutputPageEntry(MakeSampleOutputPage<CChooseMakeWallpaperDlg>,
                                      CChooseMakeWallpaperDlg::kStillTimerId);
     }},
    {"customize-appearance-sample", [] { return CustomizePageEntry(CCustomizeTemplateTabDlg::kAppearanceTab); }},
    {"customize-transition-sample", [] { return CustomizePageEntry(CCustomizeTemplateTabDlg::kTransitionTab); }},
    {"customize-intro-sample", [] { return CustomizePageEntry(CCustomizeTemplateTabDlg::kIntroTab); }},
    {"customize-credits-sample", [] { return CustomizePageEntry(CCustomizeTemplateTabDlg::kCreditsTab); }},
    {"customize-menus", CustomizeMenusEntry},
    {"compression-settings", CompressionSettingsEntry},
    {"show-branding", ShowBrandingEntry},
});

}  // namespace
}  // namespace tarveny
