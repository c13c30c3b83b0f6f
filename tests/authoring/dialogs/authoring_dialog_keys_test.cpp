// Tab, Enter and Esc in each authoring dialog: Tab moves on through the controls, Enter
// presses no button, Esc closes the dialog.
#include <gtest/gtest.h>

#include <QApplication>

#include <functional>
#include <memory>

#include "authoring/dialogs/clipart_packer_dlg.h"
#include "authoring/dialogs/maker_dlg.h"
#include "authoring/dialogs/music_packer_dlg.h"
#include "authoring/dialogs/template_creator_dlg.h"
#include "show/template/quintaloe_template.h"
#include "tests/support/test_environment.h"
#include "tests/ui/ui_test_support.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// A dialog is built inside the loop rather than in the table, because widgets need a running
// QApplication and the table is a global. firstControl is where the focus starts.
struct KeyCase {
    const char* name;
    std::function<std::unique_ptr<CDialog>(QuintaloeTemplate& made)> build;
    int32_t firstControl;
};

// The creator and the maker work on the template passed in; the two packers have no use for it.
const KeyCase kKeyCases[] = {
    {"creator", [](QuintaloeTemplate& made) { return std::make_unique<CTemplateCreatorDlg>(nullptr, made); },
     CTemplateCreatorDlg::kCreateId},
    {"clip packer", [](QuintaloeTemplate&) { return std::make_unique<CClipartPackerDlg>(nullptr); },
     CClipartPackerDlg::kBrowseSwfId},
    {"music packer",
     [](QuintaloeTemplate&) { return std::make_unique<CMusicPackerDlg>(nullptr, CMusicPackerDlg::Start::Idle); },
     CMusicPackerDlg::kBrowseId},
    {"maker", [](QuintaloeTemplate& made) { return std::make_unique<CMakerDlg>(nullptr, made); },
     CMakerDlg::kMakeTemplatesId},
};

class AuthoringDialogKeysTest : public test::EnvironmentTest {
protected:
    // Drops waits for a modal window that never came, so they cannot act on a window of a later
    // test.
    void TearDown() override { test::CancelModalWaits(); }
    // Handed by reference to the builders, so it lives in the fixture and outlasts the dialogs
    // made in the test.
    QuintaloeTemplate made_;
};

TEST_F(AuthoringDialogKeysTest, TabMovesOnEnterPressesNothingAndEscCloses) {
    for (const KeyCase& test : kKeyCases) {
        SCOPED_TRACE(test.name);
        std::unique_ptr<CDialog> dialog = test.build(made_);
        dialog->EnsureInitialized();
        dialog->show();
        // Qt gives keyboard focus to a widget in the active window, so without this the focus
        // check below could fail.
        dialog->activateWindow();
        QWidget* first = dialog->GetDlgItem(test.firstControl);
        ASSERT_NE(first, nullptr);
        first->setFocus();
        QApplication::processEvents();
        // Stops here if the focus did not arrive; the Tab check would otherwise pass without Tab
        // having moved anything.
        ASSERT_EQ(QApplication::focusWidget(), first);

        test::PressKey(*first, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), first);
        // The focus must have moved to another control of the same dialog, not out of it.
        EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget()));

        // Sent to whichever control Tab reached, so a default button that reacts to Enter would
        // show up as a closed dialog or a new modal window.
        test::PressKey(*QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no button opened anything";

        // Enter left the dialog open, so its disappearance after this key is due to Esc.
        test::PressKey(*QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(dialog->isVisible());
    }
    // Checked once after the loop: a prompt from any of the dialogs would still be in the list.
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
}

}  // namespace
}  // namespace tarveny
