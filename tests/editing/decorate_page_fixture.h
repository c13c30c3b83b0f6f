#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QMenu>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/files/program_folders.h"
#include "editing/decorate_album_tab_dlg.h"
#include "flash/player/player_clock.h"
#include "flash/widget/shockwave_flash.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "show/template/decoration_item.h"
#include "tests/editing/editing_page_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/ui_test_support.h"
#include "ui/lists/clipart_thumb_item.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny::test {

namespace fs = std::filesystem;

inline constexpr int64_t kDecorateTestFrameMilliseconds = 1000 / 12 + 1;
inline constexpr uint32_t kDecoratePhotoColours[] = {0x2040E0, 0x30C040, 0xE08020};

inline std::string ClipFile(const std::string& category, const std::string& name) {
    return GetClipArtFolder() + "/" + category + "/" + name + ".kvc";
}

// The decorate page on a theme show of the generated content: the real Flash control
// stepped by its tick slot with a hand-set clock, the page's timers fired by id, the
// document and the component files as they are.
class DecoratePageTest : public EditingPageTest {
protected:
    DecoratePageTest() {
        EXPECT_TRUE(SeedProgramFolder());
        EXPECT_TRUE(document_->LoadNewTemplate("Events/Birthday"));
        AppProfile().SetInt("PopupTips", "Decor", 1);
    }
    ~DecoratePageTest() override {
        CancelModalWaits();
        page_.reset();
    }

    // The page on a show of n photos, activated and through its first poll, photo 1's
    // movie ready.
    void Open(int n) {
        for (int i = 0; i < n; ++i) {
            const fs::path photo = environment_.DocumentsFolder() / ("photo" + std::to_string(i) + ".jpg");
            WriteColourJpeg(photo.string(), 640, 480, kDecoratePhotoColours[i % 3]);
            ASSERT_TRUE(document_->AddPhoto(photo.string(), false, 0));
        }
        host_.resize(1000, 680);
        page_ = std::make_unique<CDecorateAlbumTab>(&host_);
        page_->UseFlashClock(clock_);
        page_->SetMenuRunner([this](QMenu& menu, QPoint) {
            menuTexts.clear();
            for (const QAction* action : menu.actions()) {
                menuTexts.push_back(action->text().toStdString());
            }
            return menuChoice;
        });
        page_->Create(&host_);
        page_->setGeometry(0, 0, 1000, 680);
        page_->Layout(0, 0, 1000, 680);
        page_->OnActivate();
        page_->DeliverTimer(CDecorateAlbumTab::kPollTimerId);
        ReadyMovie();
        Poll();
    }
    CShockwaveFlash& Flash() { return *page_->GetFlash(); }
    // Frames of the movie until the page has sent it to its label.
    void ReadyMovie() {
        for (int tick = 0; tick < 40 && page_->HasTimer(CDecorateAlbumTab::kMovieReadyTimerId); ++tick) {
            clock_->Advance(kDecorateTestFrameMilliseconds);
            Flash().OnTick();
            page_->DeliverTimer(CDecorateAlbumTab::kMovieReadyTimerId);
        }
        for (int frame = 0; frame < 2; ++frame) {
            clock_->Advance(kDecorateTestFrameMilliseconds);
            Flash().OnTick();
        }
    }
    void Poll() {
        if (page_->HasTimer(CDecorateAlbumTab::kPollTimerId)) {
            page_->DeliverTimer(CDecorateAlbumTab::kPollTimerId);
        }
    }
    std::string Variable(const char* name) { return Flash().GetVariable(QString::fromLatin1(name)).toStdString(); }
    // Clicks the page's button: its connected slot runs, the page hears of it, and the
    // work it starts on the worker (a save) ends.
    void Press(int32_t id) {
        auto* button = qobject_cast<QAbstractButton*>(page_->GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
        ASSERT_TRUE(test::WaitForAllBusyWork());
    }
    void ClickLabel(int32_t id) { page_->OnCommand(id, STN_CLICKED); }
    bool Visible(int32_t id) { return !page_->GetDlgItem(id)->isHidden(); }
    DecorationItem* Decoration(int photo, int place) {
        return document_->FindDecorationByName(std::to_string(photo + 1) + " " + std::to_string(place));
    }
    // Inserts a component at the stage point and readies the movie.
    bool Insert(const std::string& file, double x = 366, double y = 274) {
        const bool added = page_->AddDecorationToPhoto(file, 0, x, y, true);
        ReadyMovie();
        Poll();
        return added;
    }
    void LoadGallery() {
        CDecorationGallery& gallery = *page_->GetGallery();
        for (int i = 0; i < gallery.GetCount(); ++i) {
            gallery.GetItem(i)->Load();
        }
    }
    int GalleryIndexOf(const std::string& name) {
        CDecorationGallery& gallery = *page_->GetGallery();
        for (int i = 0; i < gallery.GetCount(); ++i) {
            if (fs::path(gallery.GetItem(i)->GetPath()).stem() == name) {
                return i;
            }
        }
        return -1;
    }
    QImage Stage() { return Flash().Snapshot(Flash().width(), Flash().height()); }

    std::shared_ptr<ManualPlayerClock> clock_ = std::make_shared<ManualPlayerClock>();
    QWidget host_;
    std::unique_ptr<CDecorateAlbumTab> page_;
    std::vector<std::string> menuTexts;
    int32_t menuChoice = 0;
};

}  // namespace tarveny::test
