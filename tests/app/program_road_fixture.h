#pragma once

#include <cstdint>
#include <memory>

#include "app/quintaloe_dlg.h"
#include "tests/editing/editing_page_fixture.h"
#include "ui/controls/page_container.h"

namespace tarveny {

class CDialog;

namespace test {

// The road tests' program: the editing show's document, the shipped content library in
// the program folder, no welcome box or tip, and the main window when the test opens it
// once its files are in place. Waits for dialogs that never opened end with the test.
class ProgramRoadTest : public EditingPageTest {
protected:
    ProgramRoadTest();
    ~ProgramRoadTest() override;

    // The main window at 1000 x 720, past its first tick.
    void OpenMainWindow();
    // Stops the waits for dialogs that never opened and closes the window.
    void CloseMainWindow();

    template <class Page>
    Page& PageAt(int32_t index) {
        return dynamic_cast<Page&>(*mainWindow_->GetPageContainer()->GetPage(index));
    }
    int32_t CurrentPage() const { return mainWindow_->GetPageContainer()->GetCurrentIndex(); }
    static void Click(CDialog& page, int32_t id);

    std::unique_ptr<CQuintaloeDlg> mainWindow_;
};

}  // namespace test
}  // namespace tarveny
