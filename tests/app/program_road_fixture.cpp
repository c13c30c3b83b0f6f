/*
 * Sets up the profile and the program folder, then opens, clicks through and closes a full main
 * window.
 */
#include "tests/app/program_road_fixture.h"

#include <QTest>

#include "platform/folders.h"
#include "platform/profile.h"
#include "tests/support/event_wait.h"
#include "tests/ui/ui_test_support.h"
#include "ui/services/main_window_services.h"

namespace tarveny::test {

ProgramRoadTest::ProgramRoadTest() {
    AppProfile().SetInt("Settings", "Welcome", 0);
    AppProfile().SetInt("Settings", "Tips", 0);
    EXPECT_TRUE(SeedProgramFolder());
}

// This body runs before the base fixture is destroyed, so the window goes while the base's members
// still exist.
ProgramRoadTest::~ProgramRoadTest() { CloseMainWindow(); }

void ProgramRoadTest::OpenMainWindow() {
    SetMainWindowServices(nullptr);
    mainWindow_ = std::make_unique<CQuintaloeDlg>();
    mainWindow_->EnsureInitialized();
    mainWindow_->resize(1000, 720);
    mainWindow_->show();
    mainWindow_->OnTimer(CQuintaloeDlg::kStartupTimerId);
}

void ProgramRoadTest::CloseMainWindow() {
    CancelModalWaits();
    mainWindow_.reset();
}

void ProgramRoadTest::Click(CDialog& page, int32_t id) {
    QTest::mouseClick(page.GetDlgItem(id), Qt::LeftButton);
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(WaitForAllBusyWork());
}

}  // namespace tarveny::test
