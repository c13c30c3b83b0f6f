// The gallery entries of the decorate page: the page on a sample show with a bubble and
// with a sound selected (also in voice mode), its decoration gallery in each mode with the "Drag to insert"
// hint, and the "More settings" dialog for a bubble, a sound and a voice. Linked as an
// object library, so that its registration always runs.
#include <QAbstractButton>

#include <memory>
#include <string>

#include "core/files/folder_listing.h"
#include "core/files/program_folders.h"
#include "editing/decorate/decoration_names.h"
#include "editing/decorate_album_tab_dlg.h"
#include "editing/decoration_gallery.h"
#include "editing/sound_options_dlg.h"
#include "flash/player/player_clock.h"
#include "flash/widget/shockwave_flash.h"
#include "platform/folders.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/gallery/gallery_sheet.h"
#include "ui/gallery/sample_pictures.h"
#include "ui/lists/thumb_list_ctrl.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"

namespace tarveny {
namespace {

constexpr int64_t kDecorateGalleryFrameMilliseconds = 1000 / 12 + 1;

std::string SampleClip(const std::string& category, const std::string& name) {
    return GetClipArtFolder() + "/" + category + "/" + name + ".kvc";
}

// A theme show on the shipped birthday template with three drawn photos; the first
// carries a clip-art, a speech bubble and a sound clip.
QuintaloeDoc& DecoratedSampleShow() {
    static QuintaloeDoc show;
    static bool made = false;
    if (!made) {
        made = true;
        SeedProgramFolder();
        show.CreateNew("Family", 3, false);
        show.LoadNewTemplate("Events/Birthday");
        for (int i = 0; i < 3; ++i) {
            Picture photo;
            SamplePhoto(400 + 40 * i, 300, photo);
            const std::string name = "decorated photo " + std::to_string(i + 1) + ".jpg";
            show.AddPhoto(WriteSampleFile(name, photo.EncodeJpeg(90)), false, 0xFFFFFF);
        }
        show.AddDecoration(0, SampleClip("Facial Fun", "Crown"), 0, 250, 170, nullptr);
        show.AddDecoration(0, SampleClip("Speech Bubble", "Speech"), 0, 480, 150, nullptr);
        show.AddDecoration(0, SampleClip("Crowd Sound", "Applause"), 0, 560, 420, nullptr);
    }
    SetEditedShow(&show);
    AppState::SetDecoratePageStale();
    return show;
}

// The page on the sample show, its movie ready, with the decoration at `place` selected,
// its gallery in the mode.
std::unique_ptr<QWidget> DecoratePageEntry(int32_t place, GalleryMode mode = GalleryMode::ClipArt) {
    DecoratedSampleShow();
    auto sheet = std::make_unique<GallerySheet>("Decorate", 1020, 700);
    auto clock = std::make_shared<ManualPlayerClock>();
    auto* page = new CDecorateAlbumTab(sheet.get());
    page->UseFlashClock(clock);
    page->Create(sheet.get());
    page->setGeometry(10, 40, 1000, 650);
    page->Layout(0, 0, 1000, 650);
    page->OnActivate();
    page->DeliverTimer(CDecorateAlbumTab::kPollTimerId);
    CShockwaveFlash& flash = *page->GetFlash();
    for (int tick = 0; tick < 40 && page->HasTimer(CDecorateAlbumTab::kMovieReadyTimerId); ++tick) {
        clock->Advance(kDecorateGalleryFrameMilliseconds);
        flash.OnTick();
        page->DeliverTimer(CDecorateAlbumTab::kMovieReadyTimerId);
    }
    flash.SetVariable(QStringLiteral("_root.kvcsel"), QString::number(place));
    clock->Advance(kDecorateGalleryFrameMilliseconds);
    flash.OnTick();
    page->DeliverTimer(CDecorateAlbumTab::kPollTimerId);
    if (mode != GalleryMode::ClipArt) {
        const int32_t modeButtons[] = {CDecorateAlbumTab::kClipArtModeId, CDecorateAlbumTab::kBubbleModeId,
                                       CDecorateAlbumTab::kSoundModeId, CDecorateAlbumTab::kVoiceModeId};
        if (auto* button = qobject_cast<QAbstractButton*>(page->GetDlgItem(modeButtons[static_cast<int>(mode)]))) {
            button->click();
        }
    }
    for (QWidget* child : sheet->findChildren<QWidget*>()) {
        auto* list = dynamic_cast<CThumbListCtrl*>(child);
        for (int32_t index = 0; list != nullptr && index < list->GetCount(); ++index) {
            list->GetItem(index)->Load();
        }
    }
    return sheet;
}

// The gallery of a mode's first category, its second item hovered with the hint shown.
std::unique_ptr<QWidget> DecorationGalleryEntry(GalleryMode mode) {
    SeedProgramFolder();
    const GalleryModeLook look = LookOfGalleryMode(mode);
    auto sheet = std::make_unique<GallerySheet>(look.category, 190, 520);
    auto* gallery = sheet->Place(new CDecorationGallery(sheet.get()), 20, 40, 150, 460);
    gallery->ShowCaptions(look.captions);
    std::vector<std::string> files;
    ListFolderFilesByExtension(GetClipArtFolder() + "/" + look.category, "kvc", SubfolderHandling::Skip, files);
    {
        ThumbListUpdate update(*gallery);
        for (const std::string& file : files) {
            gallery->AddItem(file, false, false)->Load();
        }
    }
    if (gallery->GetCount() > 1) {
        gallery->SelectOnly(gallery->GetItem(1));
    }
    return sheet;
}

std::unique_ptr<QWidget> SoundOptionsEntry(bool quality, const char* playAfter, const char* playOnClick,
                                           bool afterShowUp) {
    auto dialog = std::make_unique<CSoundOptionsDlg>(nullptr, quality, playAfter, playOnClick);
    dialog->SetPlayAfterShowUp(afterShowUp);
    dialog->SetDelay(3);
    dialog->SetSoundQuality(1);
    return Initialized(std::move(dialog));
}

const bool kDecorateRegistered = AddGalleryEntries({
    {"decorate-page-bubble", [] { return DecoratePageEntry(1); }},
    {"decorate-page-sound", [] { return DecoratePageEntry(2); }},
    {"decorate-page-voice", [] { return DecoratePageEntry(2, GalleryMode::Voice); }},
    {"decoration-gallery-clipart", [] { return DecorationGalleryEntry(GalleryMode::ClipArt); }},
    {"decoration-gallery-bubble", [] { return DecorationGalleryEntry(GalleryMode::SpeechBubble); }},
    {"decoration-gallery-sound", [] { return DecorationGalleryEntry(GalleryMode::Sound); }},
    {"decoration-gallery-voice", [] { return DecorationGalleryEntry(GalleryMode::Voice); }},
    {"sound-options-bubble",
     [] {
         return SoundOptionsEntry(false, "Show speech bubble after photo show up",
                                  "Show speech bubble when button is clicked", true);
     }},
    {"sound-options-sound",
     [] {
         return SoundOptionsEntry(false, "Play sound after photo show up",
                                  "Play the sound when sound button is clicked", false);
     }},
    {"sound-options-voice",
     [] {
         return SoundOptionsEntry(true, "Play voice after photo show up", "Play voice when voice button is clicked",
                                  true);
     }},
});

}  // namespace
}  // namespace tarveny
