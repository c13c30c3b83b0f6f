/*
 * Drives CAppDialog through its commands, keys, modal run and progress display. Notifications go
 * in through OnCommand, by direct call or by real clicks and keys, and CountingDialog records how
 * many apply-and-update cycles come out. Tab pages are tested inside a host dialog, to show which
 * of the two handles a command. Most tests call EnsureInitialized first, because the template's
 * controls are looked up by id afterwards.
 */
#include "ui/dialogs/app_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/files/program_folders.h"
#include "tests/support/ui_service_fakes.h"
#include "tests/ui/keyboard_focus.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/progress_bar.h"
#include "ui/dialogs/notification_routing.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// Counts the apply-and-update cycles and the commands that reach it.
class CountingDialog : public CAppDialog {
public:
    explicit CountingDialog(int32_t templateId, QWidget* parent = nullptr)
        : CAppDialog(templateId, parent) {}
    int applies = 0;
    int updates = 0;
    std::vector<std::pair<int32_t, int32_t>> commands;
    int timerTicks = 0;
    // Each override counts first and then calls the base, so the dialog under test behaves as it
    // would without the counters.
    void Apply() override {
        ++applies;
        CAppDialog::Apply();
    }
    void UpdateControls() override {
        ++updates;
        CAppDialog::UpdateControls();
    }
    void OnCommand(int32_t id, int32_t code) override {
        commands.emplace_back(id, code);
        CAppDialog::OnCommand(id, code);
    }

protected:
    void OnTimer(int32_t) override { ++timerTicks; }
};

TEST(NotificationRoutingTest, EachCodeTriesItsClassesInOrder) {
    using Classes = std::vector<std::string>;
    const auto names = [](int32_t code) {
        Classes result;
        for (const char* name : RoutingClassesFor(code)) {
            // Copying the names into strings makes the comparisons below go by text and not by
            // pointer.
            result.emplace_back(name);
        }
        return result;
    };
    // In Win32 the codes of different control classes share values: BN_CLICKED and STN_CLICKED are
    // both 0. A code alone therefore cannot tell which control sent it, and the routing needs a
    // list of classes to try.
    EXPECT_EQ(names(BN_CLICKED), (Classes{"BUTTON", "STATIC"}));
    EXPECT_EQ(names(LBN_SELCHANGE), (Classes{"LISTBOX", "STATIC"}));
    EXPECT_EQ(names(LBN_DBLCLK), (Classes{"LISTBOX", "COMBOBOX"}));
    EXPECT_EQ(names(CBN_KILLFOCUS), (Classes{"COMBOBOX"}));
    EXPECT_EQ(names(CBN_SELENDOK), (Classes{"LISTBOX", "COMBOBOX"}));
    EXPECT_EQ(names(EN_KILLFOCUS), (Classes{"EDIT", "COMBOBOX"}));
    EXPECT_EQ(names(CLBN_CHKCHANGE), (Classes{"LISTBOX"}));
    // A change of text has no class to try, so typing does not apply the dialog at every key.
    EXPECT_TRUE(names(EN_CHANGE).empty());
}

TEST(AppDialogTest, NotificationsApplyByClassAndOthersAreIgnored) {
    // Template 170: static 1167, edit 1166.
    CountingDialog dialog(170);
    dialog.EnsureInitialized();
    // The count is taken after initialisation, so applies made while setting up do not disturb the
    // differences checked below.
    const int before = dialog.applies;
    dialog.OnCommand(1166, EN_KILLFOCUS);
    dialog.OnCommand(1167, STN_CLICKED);
    EXPECT_EQ(dialog.applies, before + 2);
    EXPECT_EQ(dialog.updates, dialog.applies) << "each apply is followed by an update";
    // None of these three finds a match: LBN_SELCHANGE tries LISTBOX and STATIC but 1166 is an
    // edit, EN_KILLFOCUS tries EDIT and COMBOBOX but 1167 is a static, and no control has the id
    // 0.
    dialog.OnCommand(1166, LBN_SELCHANGE);
    dialog.OnCommand(1167, EN_KILLFOCUS);
    dialog.OnCommand(0, BN_CLICKED);
    EXPECT_EQ(dialog.applies, before + 2);
}

TEST(AppDialogTest, ANotificationTheTabPageDoesNotOwnBubblesToItsHost) {
    CountingDialog host(kDialogBuiltInCode);
    host.EnsureInitialized();
    auto* page = new CountingDialog(170);
    ASSERT_TRUE(page->Create(&host));
    // Template 170 has no control 4321, so the page passes the command on with id and code
    // unchanged.
    page->OnCommand(4321, BN_CLICKED);
    EXPECT_EQ(host.commands, (std::vector<std::pair<int32_t, int32_t>>{{4321, BN_CLICKED}}));
    // The page's own control applies on the page, not on the host.
    const int hostApplies = host.applies;
    page->OnCommand(1166, EN_KILLFOCUS);
    EXPECT_EQ(host.applies, hostApplies);
    // The count is absolute: neither creating the page nor the command it passed on has applied
    // it.
    EXPECT_EQ(page->applies, 1);
}

TEST(AppDialogTest, ACheckBoxInATabPageAppliesThere) {
    CountingDialog host(kDialogBuiltInCode);
    host.EnsureInitialized();
    auto* page = new CountingDialog(165);
    ASSERT_TRUE(page->Create(&host));
    page->show();
    // The click goes to the widget itself, so this also covers the way from a mouse event to the
    // page's OnCommand, which the tests above skip by calling it directly.
    QTest::mouseClick(page->GetDlgItem(1757), Qt::LeftButton);
    EXPECT_EQ(page->applies, 1);
    EXPECT_EQ(host.applies, 0);
}

TEST(AppDialogTest, ATemplateWithoutHelpProgressOrStatusWorks) {
    CountingDialog dialog(170);
    dialog.EnsureInitialized();
    EXPECT_EQ(dialog.GetHelpButton(), nullptr);
    EXPECT_EQ(dialog.GetProgressBar(), nullptr);
    dialog.BeginProgress(true);
    // The result says whether the work may go on, not whether a bar was drawn, so it is true here
    // without any progress bar and false once EndProgress has run.
    EXPECT_TRUE(dialog.SetProgress(0.5f, "Half"));
    dialog.UpdateControls();
    dialog.EndProgress();
    EXPECT_FALSE(dialog.SetProgress(0.6f, "After"));
}

// Ends itself while it initialises, as a dialog does that has nothing to offer.
class SelfEndingDialog final : public CAppDialog {
public:
    SelfEndingDialog() : CAppDialog(170, nullptr) {}
    bool shownWhileModal = false;

protected:
    bool OnInitDialog() override {
        CAppDialog::OnInitDialog();
        // The end comes before the modal run has shown anything. DoModal has to notice it, skip
        // the showing and still return this result.
        EndDialog(IDCANCEL);
        return true;
    }
    void showEvent(QShowEvent* event) override {
        shownWhileModal = true;
        CAppDialog::showEvent(event);
    }
};

TEST(AppDialogTest, ADialogThatEndsWhileInitialisingIsNeverShown) {
    SelfEndingDialog dialog;
    // A modal run that did show the dialog would wait here until the watchdog ended it.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // The watchdog ends with IDOK and not IDCANCEL, so a run that it had to stop also fails the
    // check of the result.
    QObject::connect(&watchdog, &QTimer::timeout, &dialog, [&dialog] { dialog.EndDialog(IDOK); });
    watchdog.start(2000);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(dialog.shownWhileModal);
}

TEST(AppDialogTest, ProgressPositionsRunFromOneToTenThousand) {
    EXPECT_EQ(CAppDialog::ProgressPosition(0.00001f), 1);
    EXPECT_EQ(CAppDialog::ProgressPosition(0.0f), 1);
    EXPECT_EQ(CAppDialog::ProgressPosition(0.25f), 2500);
    EXPECT_EQ(CAppDialog::ProgressPosition(1.0f), 10000);
    EXPECT_EQ(CAppDialog::ProgressPosition(1.5f), 10000);
}

TEST(AppDialogTest, SetProgressOnlyWhileBusy) {
    CountingDialog dialog(170);
    dialog.EnsureInitialized();
    // A refused call must leave the fraction alone, which is why it is still 0 on the next line.
    EXPECT_FALSE(dialog.SetProgress(0.5f, "Not busy"));
    EXPECT_EQ(dialog.GetProgressFraction(), 0.0f);
    dialog.BeginProgress(false);
    EXPECT_TRUE(dialog.SetProgress(0.5f, "Busy"));
    // 0.5 and 0.75 are exact in binary, so comparing floats for equality is reliable here.
    EXPECT_EQ(dialog.GetProgressFraction(), 0.5f);
    const ProgressCallback callback = dialog.MakeProgressCallback();
    EXPECT_TRUE(callback(0.75, "Through the callback"));
    EXPECT_EQ(dialog.GetProgressFraction(), 0.75f);
    dialog.EndProgress();
    // The callback may outlive the progress display. It then returns false, which is how a job
    // that still holds it learns to stop.
    EXPECT_FALSE(callback(0.8, "Ended"));
}

TEST(AppDialogTest, EnterInASingleLineEditAppliesAndStaysOpen) {
    CountingDialog dialog(170);
    dialog.EnsureInitialized();
    dialog.show();
    QWidget* edit = dialog.GetDlgItem(1166);
    edit->setFocus();
    const int before = dialog.applies;
    // Enter acts as an apply, not as OK: the count rises by one and the dialog stays up.
    test::PressKey(*edit, Qt::Key_Return);
    EXPECT_EQ(dialog.applies, before + 1);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(AppDialogTest, EnterAppliesAgainAfterEveryTypedWord) {
    CountingDialog dialog(170);
    dialog.EnsureInitialized();
    // Typed keys need an edit that really has the focus, so the window is activated and not merely
    // shown.
    test::ActivateWindow(dialog);
    QWidget* edit = dialog.GetDlgItem(1166);
    edit->setFocus();
    const int before = dialog.applies;
    for (const char* word : {"Summer", " holiday", " 2026"}) {
        QTest::keyClicks(edit, QString::fromLatin1(word));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Exactly three also means that typing the words applied nothing by itself.
    EXPECT_EQ(dialog.applies, before + 3) << "each Enter after typing reached the dialog";
    EXPECT_TRUE(dialog.isVisible());
}

TEST(AppDialogTest, EnterInAWantsReturnEditBreaksTheLine) {
    CountingDialog dialog(318);
    dialog.EnsureInitialized();
    dialog.show();
    auto* edit = qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(1412));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    const int before = dialog.applies;
    QTest::keyClick(edit, Qt::Key_Return);
    // The edit keeps the key for itself; an apply here would mean that Enter had reached the
    // dialog as well.
    EXPECT_EQ(dialog.applies, before);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("\n"));
}

TEST(AppDialogTest, TheHelpMenusAboutItemAsksTheMainWindow) {
    test::RecordingMainWindowServices services;
    SetMainWindowServices(&services);
    CountingDialog dialog(kDialogBuiltInCode);
    // Both commands run against the same recorder and only one about box is counted, so the other
    // number must not ask for it.
    dialog.RunHelpCommand(4);
    dialog.RunHelpCommand(9);
    // The services are taken back before the local recorder goes out of scope, or later code would
    // reach a destroyed object.
    SetMainWindowServices(nullptr);
    EXPECT_EQ(services.aboutBoxes, 1);
}

TEST(AppDialogTest, TheHelpPageOpensAtTheDialogsContext) {
    // The context number becomes the fragment of the address, so 7 leads to the anchor ctx-7 of
    // the one help page.
    EXPECT_EQ(CAppDialog::HelpPageAddress(7),
              "file://" + GetCDToolsFolder() + "/Tarveny.html#ctx-7");
}

}  // namespace
}  // namespace tarveny
