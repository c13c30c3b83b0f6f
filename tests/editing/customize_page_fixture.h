#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>

#include "ui/services/quintaloe_doc_access.h"
#include "editing/customize_template_tab_dlg.h"
#include "flash/player/player_clock.h"
#include "show/document/quintaloe_doc.h"
#include "tests/support/test_environment.h"
#include "tests/support/ui_service_fakes.h"

namespace tarveny {
class CCustomizeEditorDlg;
class CShockwaveFlash;
}  // namespace tarveny

namespace tarveny::test {

// A new custom show open for editing on a template made at test time, whose movie reports
// "finish" two frames after "_root.movie" = "5" and fills the stage with a colour of its
// own at each editor's label (tests/editing/edit_mode_movie.h). The accessories hold the
// default components (buttons and photo frames with a colour), a second layout, a
// gradient, a pattern, and intros: "None", "Fade", "Zoom_In", "Classic/" with "Old" and
// "Film", an empty "Empty/", a ".directory" and a "preview.jpg". The page sits on a host
// widget at 800 x 510; every editor's Flash control runs on the test's clock.
class CustomizePageTest : public ::testing::Test {
protected:
    explicit CustomizePageTest(int photos = 3);
    ~CustomizePageTest() override;

    // The colours of the show's photos, by index.
    static uint32_t PhotoColour(int index);
    std::string WritePhoto(const std::string& name, uint32_t colour) const;
    static std::string IntrosFile(const std::string& name);

    // The editor's movie played on by whole frames, the player's timer ticking.
    void PlayFrames(CCustomizeEditorDlg& editor, int frames);
    // Plays the editor's preview until it reports "finish", then ticks the poll timer once.
    void PlayUntilReady(CCustomizeEditorDlg& editor, int32_t pollTimer);
    static uint32_t CentreColour(CShockwaveFlash& flash);
    static bool ShowsEmptyMovie(const CShockwaveFlash& flash);
    // The "prev*.swf" files left in the scratch folder.
    static int PreviewFilesInScratch();
    // True when a timer of any of the four editors runs.
    bool AnyEditorTimerRuns() const;
    std::vector<std::string> Prompts() { return environment_.Prompts().Texts(); }

    TestEnvironment environment_;
    std::shared_ptr<ManualPlayerClock> clock_ = std::make_shared<ManualPlayerClock>();
    std::unique_ptr<QuintaloeDoc> document_;
    std::unique_ptr<QuintaloeDocAccess> access_;
    RecordingMainWindowServices window_;
    std::unique_ptr<QWidget> host_;
    CCustomizeTemplateTabDlg* page_ = nullptr;

private:
    void WriteCustomContent() const;
    void MakeShow(int photos);
    void MakePage();
};

}  // namespace tarveny::test
