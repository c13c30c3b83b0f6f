/*
 * Builds the show that the web export tests work on and drives the export dialog for them. The
 * constructor installs a shipped template, makes a show on it with three photos and a song, saves
 * it and registers it as the edited show, and the destructor takes the registration back. The
 * first photo has two strong colours, which a test can look for in a picture of the playing movie.
 */
#include "tests/output/web/web_export_fixture.h"

#include <QLineEdit>
#include <QTest>

#include "core/files/program_folders.h"
#include "core/picture/picture.h"
#include "output/web/make_html_dlg.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/support/temp_folder.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/edited_show.h"

namespace tarveny::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWebExportTemplate = "Events/Birthday";
constexpr int32_t kWebExportNameEdit = 1592;

// A photo whose left half is one colour and right half another.
std::string WriteTwoColourJpeg(const fs::path& path, int32_t width, int32_t height) {
    // The width is widened to size_t first, so the whole product is computed in size_t and not in
    // 32 bits.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t colour = x < width / 2 ? kFirstPhotoLeftColour : kFirstPhotoRightColour;
            // Rows follow each other without padding, three bytes to a pixel. At width 400, the
            // pixel x = 200, y = 1 starts at byte (400 + 200) * 3 = 1800.
            uint8_t* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 3];
            // Colour values hold red in the low byte, and the pixels are stored red first:
            // 0xFF00FF becomes 255, 0, 255 and 0x00FF00 becomes 0, 255, 0.
            pixel[0] = colour & 0xFF;
            pixel[1] = colour >> 8 & 0xFF;
            pixel[2] = colour >> 16 & 0xFF;
        }
    }
    Picture photo;
    photo.SetPixels(std::move(pixels), width, height);
    WriteTestFile(path, photo.EncodeJpeg(95));
    return path.string();
}

// The shipped template, installed as the user's content holds it.
void InstallShippedTemplate(const std::string& name) {
    const fs::path source = fs::path(ShippedContentFolder()) / "Templates" / (name + ".afc");
    const fs::path target = fs::path(GetTemplatesFolder()) / (name + ".afc");
    // The name holds a category, as in "Events/Birthday", and copy_file does not create missing
    // folders.
    fs::create_directories(target.parent_path());
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
}

}  // namespace

WebExportTest::WebExportTest() {
    AppProfile().SetInt("CompressShow", "Tips", 0);
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    // The template has to be in the templates folder before LoadNewTemplate asks for it by name.
    InstallShippedTemplate(kWebExportTemplate);
    show_ = QuintaloeDoc::CreatePrimary(false);
    show_->CreateNew("Family", 3, false);
    // Google Test's ASSERT macros return from the function and cannot be used in a constructor, so
    // the steps are checked with EXPECT and the set-up goes on after a failure.
    EXPECT_TRUE(show_->LoadNewTemplate(kWebExportTemplate));
    show_->SetTitle("my show!");
    const fs::path photos = environment_.DocumentsFolder();
    EXPECT_TRUE(show_->AddPhoto(WriteTwoColourJpeg(photos / "first.jpg", 400, 300), false, 0));
    EXPECT_TRUE(show_->AddPhoto(
        WriteColourJpeg((photos / "second.jpg").string(), 400, 300, 0x4060A0), false, 0));
    EXPECT_TRUE(show_->AddPhoto(
        WriteColourJpeg((photos / "third.jpg").string(), 400, 300, 0xA06040), false, 0));
    const std::string song = WriteToneMp3((photos / "song.mp3").string(), 44100, 2, 6.0);
    EXPECT_EQ(show_->SetMusicFile(song, nullptr, true), MusicLoadResult::Loaded);
    show_->SetMusicSource(1);
    EXPECT_TRUE(show_->Save2((photos / "my show.qvm").string(), nullptr, "Saving"));
    SetEditedShow(show_.get());
    fs::create_directories(ExportFolder());
}

WebExportTest::~WebExportTest() {
    // This runs before show_ is destroyed, so the registered raw pointer does not outlive the
    // show.
    SetEditedShow(nullptr);
}

void WebExportTest::TypeNameAndClickOk(CMakeHtmlDlg& dialog, const std::string& name) {
    auto& edit = dynamic_cast<QLineEdit&>(*dialog.GetDlgItem(kWebExportNameEdit));
    edit.setFocus();
    // With all the text selected, the typed name replaces whatever the dialog proposed.
    edit.selectAll();
    QTest::keyClicks(&edit, QString::fromStdString(name));
    QTest::mouseClick(dialog.GetDlgItem(IDOK), Qt::LeftButton);
}

}  // namespace tarveny::test
