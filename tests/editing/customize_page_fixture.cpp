/*
 * Sets up a customize page that can be tested without waiting for real time. The constructor
 * writes the template and the components to disk, makes a show with photos from them, registers it
 * with the global services and puts the page on a host widget. Tests then move a shared manual
 * clock and tick one editor's Flash control, so a movie advances just as far as they ask. The
 * destructor takes the page down before the services and the show it works on.
 */
#include "tests/editing/customize_page_fixture.h"

#include <filesystem>

#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "editing/credit_style_dlg.h"
#include "editing/edit_appearance_dlg.h"
#include "editing/edit_intro_dlg.h"
#include "editing/edit_transition_dlg.h"
#include "flash/widget/shockwave_flash.h"
#include "show/template/photo_slot.h"
#include "tests/editing/edit_mode_movie.h"
#include "tests/show/document/document_fixtures.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"

namespace tarveny::test {
namespace {

namespace fs = std::filesystem;

// 1000 / 12 is 83 in whole milliseconds, a little less than a frame at twelve a second. The extra
// one makes each step of the clock pass a frame's end.
constexpr int64_t kCustomizeFrameMilliseconds = 1000 / 12 + 1;
constexpr uint16_t kEditModeFirstCharacter = 200;

TemplateMovieSpec CustomTemplateSpec() {
    TemplateMovieSpec spec;
    for (int slot = 1; slot <= 3; ++slot) {
        spec.photoSlots.push_back({160, 120});
        spec.texts.push_back("caption" + std::to_string(slot));
    }
    spec.texts.push_back("title");
    spec.music = true;
    spec.decorations = {"bground", "pframe", "intro", "credit", "layout", "button", "font"};
    spec.laterFrames = EditModeFrames(kEditModeFirstCharacter);
    return spec;
}

}  // namespace

CustomizePageTest::CustomizePageTest(int photos) {
    // AppState is global, so it is reset here and again in the destructor; otherwise a selected
    // photo or stale mark would carry over to the next test.
    AppState::Reset();
    WriteCustomContent();
    MakeShow(photos);
    MakePage();
}

CustomizePageTest::~CustomizePageTest() {
    // Deleting the host deletes the page, its child, while the show and the services are still
    // registered. The pointers are cleared next, before the members they point to are destroyed
    // after this body.
    host_.reset();
    SetMainWindowServices(nullptr);
    SetEditedShow(nullptr);
    SetShowDocument(nullptr);
    AppState::Reset();
}

void CustomizePageTest::WriteCustomContent() const {
    WriteTemplateFile(JoinPath(GetCDToolsFolder(), "custom.afc"), CustomTemplateSpec(), 4);
    WriteToneMp3(JoinPath(GetCDToolsFolder(), "no music.dat"), 22050, 1, 0.5);
    // These components are written with a colour and the next group without one; the appearance
    // editor shows or hides its colour buttons by that difference.
    for (const std::string& file : {GetDefaultBackgroundFile(), GetGradientBackgroundFile(),
                                    GetPatternBackgroundFile(), GetDefaultFrameFile(),
                                    GetDefaultButtonsFile()}) {
        WriteComponentFile(file, true, 0x20C020);
    }
    for (const std::string& file :
         {GetDefaultIntroFile(), GetDefaultCreditsFile(), GetDefaultLayoutFile(), GetDefaultFontFile(),
          JoinPath(GetLayoutsFolder(), "Photo_Left.kvc"), JoinPath(GetCreditsFolder(), "Roll.kvc"),
          JoinPath(GetFramesFolder(), "Plain.kvc")}) {
        WriteComponentFile(file);
    }
    // "Fade" is not in this list because it is the default intro, written above.
    for (const char* name : {"None.kvc", "Zoom_In.kvc", "Classic/Old.kvc", "Classic/Film.kvc"}) {
        WriteComponentFile(IntrosFile(name));
    }
    fs::create_directories(IntrosFile("Empty"));
    WriteTestFile(IntrosFile(".directory"), std::string("[Desktop Entry]\n"));
    WriteColourJpeg(IntrosFile("preview.jpg"), 16, 12, 0x808080);
}

std::string CustomizePageTest::IntrosFile(const std::string& name) { return JoinPath(GetIntrosFolder(), name); }

uint32_t CustomizePageTest::PhotoColour(int index) {
    // Colours repeat after four photos: index 4 gets the colour of index 0.
    constexpr uint32_t colours[] = {0x3050D0, 0x30B050, 0xD05030, 0x909090};
    return colours[index % 4];
}

std::string CustomizePageTest::WritePhoto(const std::string& name, uint32_t colour) const {
    return WriteColourJpeg((environment_.DocumentsFolder() / name).string(), 64, 48, colour);
}

void CustomizePageTest::MakeShow(int photos) {
    document_ = QuintaloeDoc::CreatePrimary(false);
    document_->CreateNew("Family", 4, false);
    for (int index = 0; index < photos; ++index) {
        const std::string path = WritePhoto("photo" + std::to_string(index + 1) + ".jpg", PhotoColour(index));
        EXPECT_TRUE(document_->AddPhoto(path, false, 0xFFFFFF));
        document_->GetPhotoSlot(index)->LoadPhotoIfNeeded();
    }
    access_ = std::make_unique<QuintaloeDocAccess>(*document_);
    SetShowDocument(access_.get());
    SetEditedShow(document_.get());
    SetMainWindowServices(&window_);
    // Makes the first visit to the transition tab fill its photo strip.
    AppState::SetTransitionEditorStale();
}

void CustomizePageTest::MakePage() {
    host_ = std::make_unique<QWidget>();
    host_->resize(800, 510);
    page_ = new CCustomizeTemplateTabDlg(host_.get());
    EXPECT_TRUE(page_->Create(host_.get()));
    page_->setGeometry(0, 0, 800, 510);
    page_->Layout(0, 0, 800, 510);
    host_->show();
    // The getters return pointers to different classes, so the list needs its element type spelled
    // out.
    for (CCustomizeEditorDlg* editor :
         std::initializer_list<CCustomizeEditorDlg*>{page_->GetAppearanceEditor(), page_->GetTransitionEditor(),
                                                     page_->GetIntroEditor(), page_->GetCreditStyleEditor()}) {
        editor->GetFlash()->SetClock(clock_);
    }
}

void CustomizePageTest::PlayFrames(CCustomizeEditorDlg& editor, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        // Time moves before the tick, since a tick at an unchanged time would find no frame due.
        // The other editors share the clock but are not ticked.
        clock_->Advance(kCustomizeFrameMilliseconds);
        editor.GetFlash()->OnTick();
    }
}

void CustomizePageTest::PlayUntilReady(CCustomizeEditorDlg& editor, int32_t pollTimer) {
    PlayFrames(editor, kEditModeFramesBeforeFinish + 1);
    EXPECT_EQ(editor.GetFlash()->GetVariable("_root.finish"), "1");
    editor.DeliverTimer(pollTimer);
}

uint32_t CustomizePageTest::CentreColour(CShockwaveFlash& flash) {
    const QImage image = flash.Snapshot(flash.width(), flash.height());
    // The mask drops the alpha byte and leaves 0xRRGGBB.
    return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
}

bool CustomizePageTest::ShowsEmptyMovie(const CShockwaveFlash& flash) {
    // One frame is enough to tell it apart, as the template's movie has its edit frames after the
    // first.
    return flash.Player().HasMovie() && flash.Player().TotalFrames() == 1;
}

int CustomizePageTest::PreviewFilesInScratch() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(GetScratchFolder())) {
        count += entry.path().filename().string().starts_with("prev") ? 1 : 0;
    }
    return count;
}

bool CustomizePageTest::AnyEditorTimerRuns() const {
    return page_->GetAppearanceEditor()->HasTimer(CEditAppearanceDlg::kPollTimer) ||
           page_->GetAppearanceEditor()->HasTimer(CEditAppearanceDlg::kSnapshotTimer) ||
           page_->GetTransitionEditor()->HasTimer(CEditTransitionDlg::kPollTimer) ||
           page_->GetIntroEditor()->HasTimer(CStyleEditorDlg::kPollTimer) ||
           page_->GetCreditStyleEditor()->HasTimer(CStyleEditorDlg::kPollTimer);
}

}  // namespace tarveny::test
