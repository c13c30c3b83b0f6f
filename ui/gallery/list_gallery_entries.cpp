/*
 * Builds the gallery windows for thumbnail lists, the folder tree, the pickers, the photo view and
 * the effect controls, from pictures drawn in code and sample files written to disk. Typically a
 * builder makes a sheet or dialog, fills its list while a ThumbListUpdate is in scope, then calls
 * Load on the items itself so that the look does not hang on background reading. Sample packages,
 * installed templates and photo slots are kept and used again by later builds. AppendListEntries
 * gives the builders their names.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>

#include "core/clip_bundle/clip_bundle.h"
#include "core/files/program_folders.h"
#include "ui/folders/folder_browse_dlg.h"
#include "ui/folders/shell_folder_tree.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/gallery/gallery_sheet.h"
#include "ui/gallery/sample_pictures.h"
#include "ui/lists/clipart_list_ctrl.h"
#include "ui/lists/clipart_package_dlg.h"
#include "show/template/captioned_picture.h"
#include "show/template/picture_list_item.h"
#include "media/effects/catalogue_effects.h"
#include "ui/effects/effect_params_dlg.h"
#include "ui/lists/disc_show_list_ctrl.h"
#include "ui/lists/effect_photo_strip.h"
#include "ui/lists/show_list_ctrl.h"
#include "ui/lists/face_list_ctrl.h"
#include "ui/lists/face_picker_dlg.h"
#include "ui/lists/item_pick_list.h"
#include "ui/lists/item_picker_dlg.h"
#include "ui/lists/name_list_ctrl.h"
#include "ui/lists/photo_browse_list.h"
#include "ui/lists/picker_dlg.h"
#include "ui/lists/picker_grid.h"
#include "ui/lists/picture_list_ctrl.h"
#include "ui/lists/template_list_ctrl.h"
#include "ui/lists/template_thumb_item.h"
#include "ui/services/page_services.h"
#include "ui/views/photo_view.h"
#include "show/template/photo_slot.h"
#include "show/template/quintaloe_template.h"
#include "core/coders/file_scrambler.h"
#include "ui/lists/picture_item.h"
#include "ui/lists/text_pair_item.h"
#include "ui/lists/thumb_list_ctrl.h"
#include "ui/lists/two_picture_view.h"

namespace tarveny {
namespace {

// The list in every state an item can show: loaded, selected, still reading, failed (the
// placeholder), a caption of two lines, and a pair of texts. Nothing loads in the
// background, so the picture is always the same.
std::unique_ptr<QWidget> ThumbListEntry() {
    auto sheet = std::make_unique<GallerySheet>("Thumbnail list", 500, 360);
    auto* list = sheet->Place(new CThumbListCtrl(sheet.get(), false), 12, 34, 476, 314);
    // The update object stays in scope to the end of the builder, so it spans all the insertions
    // below.
    ThumbListUpdate update(*list);
    Picture landscape;
    SamplePhoto(320, 240, landscape);
    Picture portrait;
    SamplePhoto(180, 240, portrait);
    list->InsertItem(std::make_unique<CPictureItem>(landscape, 125, 105, "Beach.jpg"), false, true);
    list->InsertItem(std::make_unique<CPictureItem>(portrait, 125, 105, "Tower.jpg"), false);
    // These two items differ in the call of Load: the first is left unread and keeps the look of
    // an item still being read, the second is read at once and shows the placeholder, as no such
    // picture is there.
    list->AddItem("/gallery/reading.jpg", false, false);
    list->AddItem("/gallery/broken.jpg", false, false)->Load();
    list->InsertItem(std::make_unique<CPictureItem>(landscape, 125, 105, "Two lines\r\nof caption"),
                     false);
    list->InsertItem(std::make_unique<CTextPairItem>("Holiday", "12 photos"), false);
    return sheet;
}

// Photos picked (three at most), one still loading, one that cannot be read.
std::unique_ptr<QWidget> PhotoBrowseListEntry() {
    auto sheet = std::make_unique<GallerySheet>("Photo browse list", 380, 300);
    auto* list = sheet->Place(new CPhotoBrowseList(sheet.get(), 3), 12, 34, 356, 254);
    Picture photo;
    SamplePhoto(160, 120, photo);
    const std::vector<uint8_t> jpeg = photo.EncodeJpeg(85);
    {
        // The inner block ends the update before the items are loaded and selected below.
        ThumbListUpdate update(*list);
        for (int i = 0; i < 8; ++i) {
            // The fifth photo (index 4) gets 20 bytes of value 1 instead of a JPEG, so reading it
            // fails. The others share one encoded picture under different names.
            list->AddPhoto(WriteSampleFile("Photo " + std::to_string(i + 1) + ".jpg", i == 4 ? std::vector<uint8_t>(20, 1) : jpeg));
        }
    }
    for (int i = 0; i < list->GetCount(); ++i) {
        // Index 6 is left out, so the seventh photo keeps its loading look.
        if (i != 6) {
            list->GetItem(i)->Load();
        }
    }
    list->SetSelected(0, true);
    list->SetSelected(2, true);
    list->GetItem(3)->Mark();
    return sheet;
}

// The choices of a picture list; the second is the current one.
std::unique_ptr<QWidget> ItemPickListEntry() {
    auto sheet = std::make_unique<GallerySheet>("Item pick list", 440, 330);
    auto* list = sheet->Place(new CItemPickList(sheet.get()), 12, 34, 416, 284);
    ThumbListUpdate update(*list);
    for (int i = 0; i < 5; ++i) {
        Picture choice;
        // The widths run 120, 150, 180, 210 and 240 at one height, so the list has to fit both
        // narrow and wide pictures.
        SamplePhoto(120 + 30 * i, 100, choice);
        list->AddPicture(choice, i == 1);
    }
    return sheet;
}

std::unique_ptr<QWidget> TwoPictureViewEntry() {
    auto sheet = std::make_unique<GallerySheet>("Two-picture view", 280, 140);
    sheet->AddCaption("First", 20, 34, 100);
    sheet->Place(new CTwoPictureView, 20, 52, 110, 80);
    sheet->AddCaption("Second", 150, 34, 100);
    // The second view alone has its state changed; the first keeps the state it starts with, so
    // the pair shows both.
    sheet->Place(new CTwoPictureView, 150, 52, 110, 80)->SetState(false);
    return sheet;
}

// The show folders of the main menu: the second chosen, the fourth under a dragged show.
std::unique_ptr<QWidget> NameListEntry() {
    auto sheet = std::make_unique<GallerySheet>("Name list", 200, 220);
    auto* list = sheet->Place(new CNameListCtrl(sheet.get(), true, 129), 12, 34, 149, 174);
    {
        ThumbListUpdate update(*list);
        for (const char* name : {"My Shows", "Holidays", "Family", "Birthdays", "School"}) {
            // Wrapping the name in std::string makes this a comparison of text; two char pointers
            // would be compared by address. It is true for the second name only.
            list->AddName(std::string("/shows/") + name, std::string(name) == "Holidays");
        }
    }
    // Taking rows of 25 pixels from y 20, the fourth spans 95 to 120, and the point at 20 + 75 +
    // 10 = 105 falls inside it. The list wants a screen position, hence mapToGlobal, and the
    // position is used at once, before the sheet can move. The names have to be in the list by
    // now.
    const QPoint hot = list->mapToGlobal(QPoint(30, 20 + 3 * 25 + 10));
    list->SetHotRowAt({hot.x(), hot.y()}, true);
    return sheet;
}

// A home folder of sample folders, made once.
// The sample home's folder, made once.
std::string SampleHomeFolder() {
    // Folders that already exist are left as they are by mkpath, so calling this again is harmless
    // and gives the same path.
    const QDir home(SampleFolder().filePath(QStringLiteral("home")));
    for (const char* folder : {"Desktop/Trip to the sea", "Documents/Letters/2024", "Documents/My Tarveny Shows",
                               "Pictures/Cats", "Pictures/Garden"}) {
        home.mkpath(QString::fromLatin1(folder));
    }
    return home.path().toStdString();
}

// Pictures, home and Desktop come from the sample folder, so those places look alike on every
// machine. The File System place is the real root, and what it lists when opened depends on the
// machine.
FolderRootPlaces SampleHome() {
    const std::string path = SampleHomeFolder();
    return MakeFolderRootPlaces(path + "/Pictures", path, path + "/Desktop", "",
                                {{"/", "File System", FolderKind::FixedDrive}});
}

std::unique_ptr<QWidget> FolderTreeEntry() {
    auto sheet = std::make_unique<GallerySheet>("Folder tree", 320, 300);
    auto* tree = sheet->Place(new CShellFolderTree(sheet.get()), 12, 34, 296, 254);
    // The places come first because SelectPath looks for the folder under them; with none built,
    // nothing would be selected. Folders are read on the model's own thread, so the tree may still
    // fill after the sheet is returned.
    tree->BuildRoots(SampleHome());
    tree->SelectPath(SampleHomeFolder() + "/Documents/Letters", true);
    return sheet;
}

std::unique_ptr<QWidget> FolderBrowseEntry() {
    // The dialog starts at Pictures/Cats, which SampleHomeFolder has made by the time the path is
    // used.
    auto dialog = std::make_unique<CFolderBrowseDlg>(nullptr, SampleHomeFolder() + "/Pictures/Cats", SampleHome());
    dialog->EnsureInitialized();
    return dialog;
}

// A folder of component packages made with the bundle writer, once: "None", three of
// clip-art (one of several entries), a sound and "Misc".
std::string SamplePackages() {
    // The folder's existence alone marks the packages as made. A change to the list below
    // therefore shows only once the old folder is gone.
    const QString folder = SampleFolder().filePath(QStringLiteral("packages"));
    if (QDir(folder).exists()) {
        return folder.toStdString();
    }
    QDir().mkpath(folder);
    struct Package {
        const char* name;
        ClipKind kind;
        int entries;
    };
    const Package packages[] = {{"None", ClipKind::ClipArt, 1},         {"Sunny_Hills", ClipKind::ClipArt, 4},
                                {"Sea", ClipKind::ClipArt, 1},          {"Birthday_Song", ClipKind::SoundClip, 1},
                                {"Misc", ClipKind::ClipArt, 1}};
    for (const Package& package : packages) {
        ClipBundle bundle;
        bundle.header.title = package.name;
        bundle.header.clipKind = package.kind;
        for (int i = 0; i < package.entries; ++i) {
            Picture thumbnail;
            // Each entry's thumbnail is 20 pixels wider than the one before: the four of
            // Sunny_Hills are 80, 100, 120 and 140 wide, which tells them apart.
            SamplePhoto(80 + 20 * i, 65, thumbnail);
            ClipEntry entry;
            // Each entry carries the kind of its package, so header and entries agree.
            entry.entryKind = package.kind;
            entry.thumbnail = thumbnail.EncodeJpeg(85);
            bundle.entries.push_back(entry);
        }
        // The package's name is both title and file name. ClipartPackageEntry opens
        // Sunny_Hills.kvc by that name, so renaming it here means changing it there too.
        bundle.Save(folder.toStdString() + "/" + package.name + ".kvc");
    }
    return folder.toStdString();
}

// Reads the items one after another before the builder goes on, so that a screenshot taken right
// after opening does not depend on background reading. It covers the items in the list at this
// moment, so the list must be filled first; an empty list is left alone.
void LoadAllItems(CThumbListCtrl& list) {
    for (int i = 0; i < list.GetCount(); ++i) {
        list.GetItem(i)->Load();
    }
}

// The picker with every package loaded, the second under the mouse.
std::unique_ptr<QWidget> PickerEntry() {
    auto picker = std::make_unique<CPickerDlg>(nullptr, SamplePackages(), PixelRect{40, 40, 40, 40}, true);
    // Builds the dialog's controls, so it has to run before the grid is fetched and its items are
    // loaded.
    picker->EnsureInitialized();
    CPickerGrid& grid = *picker->GetGrid();
    LoadAllItems(grid);
    grid.SelectOnly(grid.GetItem(1));
    return picker;
}

// The entries of a package of four, the first chosen.
std::unique_ptr<QWidget> ClipartPackageEntry() {
    auto dialog = std::make_unique<CClipartPackageDlg>(nullptr, SamplePackages() + "/Sunny_Hills.kvc",
                                                       PixelRect{40, 40, 40, 40}, true);
    // The entry list is one of the dialog's controls, so this comes before GetEntryList.
    dialog->EnsureInitialized();
    CClipartListCtrl& list = *dialog->GetEntryList();
    LoadAllItems(list);
    list.SelectOnly(list.GetItem(0));
    return dialog;
}

// The template creator's pictures: the first chosen, the third dimmed.
std::unique_ptr<QWidget> PictureListEntry() {
    auto sheet = std::make_unique<GallerySheet>("Picture list", 360, 250);
    auto* list = sheet->Place(new CPictureListCtrl(sheet.get()), 12, 34, 336, 204);
    ThumbListUpdate update(*list);
    for (int i = 0; i < 3; ++i) {
        Picture picture;
        SamplePhoto(160 + 40 * i, 120, picture);
        // The first picture alone is passed as chosen, and the third alone gets false as its last
        // argument, which dims it.
        list->AddPicture(picture, i == 0, false, i != 2);
    }
    return sheet;
}

// A picture list of the template with three choices, the second the show's.
PictureListItem& SampleChoices() {
    // The picker is given a reference, so the item is static and outlives each dialog opened on
    // it. All openings within one run share it, along with its selected index.
    static PictureListItem item(nullptr);
    // Filled only while empty; otherwise each opening would add three more choices.
    if (item.GetChoiceCount() == 0) {
        for (int i = 0; i < 3; ++i) {
            auto choice = std::make_unique<CaptionedPicture>();
            SamplePhoto(100 + 20 * i, 80, choice->GetPicture());
            item.AddChoice(std::move(choice));
        }
        // The index is set after the choices are in, so that position 1 exists.
        item.SetSelectedIndex(1);
    }
    return item;
}

std::unique_ptr<QWidget> ItemPickerEntry() {
    auto picker = std::make_unique<CItemPickerDlg>(nullptr, SampleChoices(), PixelRect{40, 40, 40, 40});
    picker->EnsureInitialized();
    return picker;
}

// The face library of the sample folder, once: three faces.
std::unique_ptr<QWidget> FacePickerEntry() {
    const QDir library(QString::fromStdString(GetFaceLibraryFolder()));
    // The path "." stands for the library folder itself, so this makes the folder and any missing
    // parents.
    library.mkpath(QStringLiteral("."));
    for (int i = 0; i < 3; ++i) {
        Picture face;
        SamplePhoto(90 + 10 * i, 110, face);
        const QString name = library.filePath(QStringLiteral("Face %1.jpg").arg(i + 1));
        // A face file already there is kept, so repeated openings do not write it again.
        if (!QFile::exists(name)) {
            face.SaveJpegFile(name.toStdString(), 85);
        }
    }
    auto picker = std::make_unique<CFacePickerDlg>(nullptr);
    picker->EnsureInitialized();
    // The face list belongs to the dialog's controls and is filled by its initialisation, so
    // loading comes last.
    LoadAllItems(*picker->GetFaceList());
    return picker;
}

// The choose-template page's part: it marks the template of the show.
class GalleryTemplatePage final : public GallerySheet, public TemplateChoiceServices {
public:
    // The page is both the sheet that holds the list and the services object the list calls, so
    // one pointer serves for both. The empty methods below let clicks in the list pass without
    // effect.
    GalleryTemplatePage() : GallerySheet("Template list", 480, 420) {}
    void SelectTemplate(bool) override {}
    void PreviewTemplate(const std::string&, const std::string&) override {}
    // Answers from currentId, which stays empty until TemplateListEntry has loaded the items and
    // copied an id into it.
    std::string GetCurrentTemplateId() const override { return currentId; }
    std::string currentId;
};

// Templates made with the template writer, once: two installed, one only offered.
std::vector<std::string> SampleTemplates() {
    const QDir folder(SampleFolder().filePath(QStringLiteral("templates")));
    folder.mkpath(QStringLiteral("."));
    std::vector<std::string> paths;
    const char* names[] = {"Spring_Garden", "Sunny_Beach"};
    for (size_t i = 0; i < 2; ++i) {
        const std::string base = folder.filePath(QString::fromLatin1(names[i])).toStdString();
        // The .afc file marks a template as made. It is written last, after the .aft file it is
        // scrambled from, so a run that stopped before that step starts this template again.
        if (!QFile::exists(QString::fromStdString(base + ".afc"))) {
            QuintaloeTemplate made(nullptr);
            // The seeds are 1 and 2, so the two templates do not share one; the page tells the
            // current template by its id.
            made.SetIdSeed(static_cast<uint32_t>(i + 1));
            made.SetName(names[i]);
            SamplePhoto(160, 120, made.GetPreviewPicture());
            made.SaveToFile(base + ".aft");
            // The list is given the .afc path; the .aft file is just the source of this step and
            // stays beside it.
            ScrambleFile(base + ".aft", base + ".afc");
        }
        paths.push_back(base + ".afc");
    }
    // For this template only a preview JPEG is written. Its .afc path is listed without a file
    // behind it, and that is what makes it offered but not installed.
    const std::string offered = folder.filePath(QStringLiteral("Autumn_Leaves")).toStdString();
    Picture preview;
    SamplePhoto(160, 120, preview);
    preview.SaveJpegFile(offered + ".jpg", 85);
    paths.push_back(offered + ".afc");
    return paths;
}

// The second template is the show's; the mouse rests on the first's play icon.
std::unique_ptr<QWidget> TemplateListEntry() {
    auto page = std::make_unique<GalleryTemplatePage>();
    auto* list = page->Place(new CTemplateListCtrl(page.get()), 12, 34, 456, 374);
    {
        ThumbListUpdate update(*list);
        for (const std::string& path : SampleTemplates()) {
            list->AddTemplate(path, false, false);
        }
    }
    // The update has ended and the items are read here, since the next step takes an id out of a
    // loaded item.
    LoadAllItems(*list);
    // Index 1 is Sunny_Beach, following the order of SampleTemplates. The list holds items of a
    // general type, so the cast is needed to reach the template's information.
    page->currentId = dynamic_cast<CTemplateThumbItem*>(list->GetItem(1))->GetInfo().templateId;
    return page;
}

// A slot of the given size showing the sample photo, made once per look.
PhotoSlot& SampleSlot(int index) {
    // The slots are static because views and strips are handed their addresses or references and
    // must not outlive them. The index has to be 0, 1 or 2. The photo view and the effect strip
    // share these slots, so an edit made in one window is also in the slot the other uses.
    static PhotoSlot sampleSlots[] = {PhotoSlot(nullptr), PhotoSlot(nullptr), PhotoSlot(nullptr)};
    PhotoSlot& slot = sampleSlots[static_cast<size_t>(index)];
    // A slot is set up once, so edits made in an earlier window of the same run are kept.
    if (!slot.IsPhotoLoaded()) {
        Picture photo;
        SamplePhoto(400, 300, photo);
        const std::string path = WriteSampleFile("slot photo.jpg", photo.EncodeJpeg(90));
        // The slot is 200 by 150 and the photo 400 by 300, the same 4:3 shape, so the crop and
        // zoom set below account for what differs from the whole photo.
        slot.SetSlotSize(200, 150);
        slot.LoadPhotoFileNow(path);
        slot.SetCrop({0.2f, 0.8f, 0.15f, 0.85f});
        slot.SetZoomX(60, false);
        slot.SetZoomY(60, false);
    }
    return slot;
}

// The photo view in crop mode, in position mode (both editable) and with its caption.
std::unique_ptr<QWidget> PhotoViewEntry() {
    auto sheet = std::make_unique<GallerySheet>("Photo view", 760, 250);
    const char* captions[] = {"Crop", "Position", "Caption"};
    for (int i = 0; i < 3; ++i) {
        sheet->AddCaption(captions[i], 12 + 250 * i, 30, 200);
        // Only the middle view is in position mode. The caption view runs in crop mode too and
        // differs by its caption.
        const int32_t mode = i == 1 ? CPhotoView::kPositionMode : CPhotoView::kCropMode;
        // The views start at x 12, 262 and 512 and are 240 wide, which leaves 10 pixels between
        // them and ends at 752 on a sheet of 760.
        auto* view = sheet->Place(new CPhotoView(sheet.get(), mode, true), 12 + 250 * i, 50, 240, 188);
        // Each view has a slot of its own, so editing one leaves the other two unchanged.
        view->SetPhoto(&SampleSlot(i));
        if (i == 2) {
            view->SetCaption(0.756f, "Holiday");
        }
    }
    return sheet;
}

// The photo strip of the effects page: the sample slots, the first selected.
std::unique_ptr<QWidget> EffectStripEntry() {
    auto sheet = std::make_unique<GallerySheet>("Effect photo strip", 400, 120);
    auto* strip = sheet->Place(new CEffectPhotoStrip(sheet.get()), 12, 34, 376, 74);
    {
        ThumbListUpdate update(*strip);
        for (int i = 0; i < 3; ++i) {
            // The strip works on the same static slots as the photo view, so opening either entry
            // first sets up the slots for both.
            strip->AddPhoto(SampleSlot(i), nullptr, i == 0, false);
        }
    }
    LoadAllItems(*strip);
    return sheet;
}

// Files that are not shows: read at once, they show as unrecognised.
void FillSampleShows(CShowListCtrl& list, int count) {
    {
        ThumbListUpdate update(list);
        for (int i = 0; i < count; ++i) {
            // Three bytes are too few to be a show, so the reading fails and the item gets its
            // unrecognised look. The first show is passed as selected.
            list.AddShow(WriteSampleFile("Show " + std::to_string(i + 1) + ".qvm", {1, 2, 3}), i == 0, false);
        }
    }
    // Stops one short of the end so that the last show stays in its loading look: of four shows,
    // indices 0 to 2 are read. With a count of 0 or 1 nothing is read.
    for (int i = 0; i + 1 < count; ++i) {
        list.GetItem(i)->Load();
    }
}

// The main menu's show list: shows that could not be read, the last still loading.
class GalleryMenuPage final : public GallerySheet, public MainMenuServices {
public:
    // Like the template page, it is sheet and services in one, with empty actions, so using the
    // list starts nothing.
    GalleryMenuPage() : GallerySheet("Show list", 700, 330) {}
    void PlaySelectedShow() override {}
    void DeleteSelectedShow() override {}
    void CreateNew() override {}
    void HighlightDropFolder(int32_t, int32_t, bool) override {}
    void MoveShowToFolder(int32_t, int32_t, CThumbItemBase*) override {}
};

std::unique_ptr<QWidget> ShowListEntry() {
    auto page = std::make_unique<GalleryMenuPage>();
    auto* list = page->Place(new CShowListCtrl(page.get(), true, false, false, false), 12, 34, 676, 284);
    FillSampleShows(*list, 4);
    return page;
}

// The main menu's show list without a show: its picture and the button of a new show.
std::unique_ptr<QWidget> EmptyShowListEntry() {
    auto page = std::make_unique<GalleryMenuPage>();
    // The list gets the same arguments as in ShowListEntry; leaving out the shows is what brings
    // up its empty look.
    page->Place(new CShowListCtrl(page.get(), true, false, false, false), 12, 34, 676, 284);
    return page;
}

// The disc's shows, the first framed as chosen.
std::unique_ptr<QWidget> DiscShowListEntry() {
    auto sheet = std::make_unique<GallerySheet>("Disc show list", 700, 300);
    auto* list = sheet->Place(new CDiscShowListCtrl(sheet.get(), true, false), 12, 34, 676, 254);
    FillSampleShows(*list, 3);
    return sheet;
}

// The effects page with the parameter sliders of an effect of three parameters.
class GalleryEffectsPage final : public GallerySheet, public PhotoEffectsServices {
public:
    // The page also stands in for the effects page's services; its empty methods let the sliders
    // report changes without a preview to redraw.
    GalleryEffectsPage() : GallerySheet("Effect parameters", 240, 150) {}
    void UpdateEffectPreview() override {}
    void OnPhotoSelected(CThumbItemBase*) override {}
    // The dialog is given this effect's address, so the effect is kept in the page and not in the
    // builder, whose locals are gone when the window appears.
    AddColorEffect effect;
};

std::unique_ptr<QWidget> EffectParamsEntry() {
    auto page = std::make_unique<GalleryEffectsPage>();
    auto* dialog = new CEffectParamsDlg(page.get(), &page->effect);
    // The dialog is put into the page by CreateIn instead of Place, so it keeps its own size and
    // only its position is set afterwards.
    dialog->CreateIn(page.get());
    dialog->move(12, 34);
    dialog->show();
    return page;
}

}  // namespace

// A builder appears in the gallery only through its line here, and the order of the lines is the
// order of the list. The names share one table with the framework's entries, where a repeated name
// would find the earlier entry.
void AppendListEntries(std::vector<GalleryEntry>& entries) {
    entries.push_back({"thumb-list", ThumbListEntry});
    entries.push_back({"photo-browse-list", PhotoBrowseListEntry});
    entries.push_back({"item-pick-list", ItemPickListEntry});
    entries.push_back({"two-picture-view", TwoPictureViewEntry});
    entries.push_back({"name-list", NameListEntry});
    entries.push_back({"folder-tree", FolderTreeEntry});
    entries.push_back({"folder-browse", FolderBrowseEntry});
    entries.push_back({"picker", PickerEntry});
    entries.push_back({"clipart-package", ClipartPackageEntry});
    entries.push_back({"picture-list", PictureListEntry});
    entries.push_back({"item-picker", ItemPickerEntry});
    entries.push_back({"face-picker", FacePickerEntry});
    entries.push_back({"template-list", TemplateListEntry});
    entries.push_back({"photo-view", PhotoViewEntry});
    entries.push_back({"effect-strip", EffectStripEntry});
    entries.push_back({"show-list", ShowListEntry});
    entries.push_back({"show-list-empty", EmptyShowListEntry});
    entries.push_back({"disc-show-list", DiscShowListEntry});
    entries.push_back({"effect-params", EffectParamsEntry});
}

}  // namespace tarveny
