/*
 * Exercises the confirmation dialog and the do-not-warn notice that is shown through it. Button
 * plans and stored values are compared as plain data; the other results come from acting on a
 * control of the dialog and then reading GetResult or IsChecked. The notice runs modally, so its
 * answer is queued with WhenModalOpens before ShowDoNotWarnNotice is called. Its setting goes
 * through a ScopedMemoryProfile, which has to exist before the notice is shown.
 */
#include "ui/dialogs/confirm_dlg.h"

#include <QTest>

#include "platform/profile.h"
#include "tests/support/scoped_memory_profile.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/hover_button.h"
#include "ui/dialogs/do_not_warn.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// Control ids of the second and third buttons; the first goes by IDOK. They are not results:
// clicking them gives IDNO and IDCANCEL, and clicking IDOK gives IDYES.
constexpr int32_t kNo = 1697;
constexpr int32_t kCancel = 1696;

struct PlanCase {
    const char* what;
    ConfirmFlags flags;
    const char* ok;
    bool no;
    const char* noText;
    bool cancel;
};

TEST(ConfirmDlgTest, FlagsChooseTheButtonsAndTheirWords) {
    // In these rows singleButton turns Yes into Ok and No into Cancel, and closeLabel then
    // replaces Ok with Close. Showing the second button follows secondButton, and showing the
    // third follows withCancel. So the ok/cancel notice has its Cancel on the second button, with
    // showNo true and showCancel false.
    const PlanCase cases[] = {
        {"yes/no question", {.secondButton = true}, "Yes", true, "No", false},
        {"close prompt", {.withCancel = true, .secondButton = true}, "Yes", true, "No", true},
        {"one-time notice", {.singleButton = true, .checkBox = true}, "Ok", false, "Cancel", false},
        {"notice with Close", {.singleButton = true, .closeLabel = true}, "Close", false, "Cancel",
         false},
        {"ok/cancel notice", {.singleButton = true, .secondButton = true}, "Ok", true, "Cancel",
         false},
    };
    for (const PlanCase& c : cases) {
        const CConfirmDlg::ButtonPlan plan = CConfirmDlg::PlanButtons(c.flags);
        EXPECT_EQ(plan.okText, c.ok) << c.what;
        EXPECT_EQ(plan.showNo, c.no) << c.what;
        // Compared even when the button is hidden, so the plan has to fill in the word in every
        // case.
        EXPECT_EQ(plan.noText, c.noText) << c.what;
        EXPECT_EQ(plan.showCancel, c.cancel) << c.what;
    }
}

TEST(ConfirmDlgTest, AYesNoPairIsCentredAndTheCloseBoxGivesTwo) {
    CConfirmDlg dialog(nullptr, ConfirmFlags{.secondButton = true});
    dialog.SetMessage("Are you sure?");
    dialog.EnsureInitialized();
    const QWidget* yes = dialog.GetDlgItem(IDOK);
    const QWidget* no = dialog.GetDlgItem(kNo);
    // isVisibleTo asks whether the button would show once the dialog does. isVisible would be
    // false for all children here, as the dialog is not shown yet.
    EXPECT_FALSE(dialog.GetDlgItem(kCancel)->isVisibleTo(&dialog));
    const int left = yes->geometry().left();
    // QRect::right() is the last pixel inside, so one is added to get the outer edge. A centred
    // pair leaves equal margins, so left + right equals the width: 100 and 300 in a dialog 400
    // wide. One pixel of difference is allowed for rounding.
    const int right = no->geometry().right() + 1;
    EXPECT_LE(std::abs((left + right) - dialog.width()), 1) << "the pair is centred";
    dialog.show();
    // The click goes to the dialog itself, not to a control. The close box gives IDCANCEL although
    // this dialog offers no Cancel button.
    QTest::mouseClick(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(dialog.width() - 15, 8));
    EXPECT_EQ(dialog.GetResult(), IDCANCEL);
}

struct ResultCase {
    const char* what;
    ConfirmFlags flags;
    std::function<void(CConfirmDlg&)> act;
    int32_t expected;
};

TEST(ConfirmDlgTest, ButtonsKeysAndTheOwnerGiveTheResults) {
    // Esc and a hide by the owner differ. Esc gives IDCANCEL even without a Cancel button, while
    // hide gives IDNO unless withCancel is set.
    const ResultCase cases[] = {
        {"Yes", {.secondButton = true}, [](CConfirmDlg& d) { d.GetDlgItem(IDOK)->setFocus(); static_cast<CHoverButton*>(d.GetDlgItem(IDOK))->click(); }, IDYES},
        {"No", {.secondButton = true}, [](CConfirmDlg& d) { static_cast<CHoverButton*>(d.GetDlgItem(kNo))->click(); }, IDNO},
        {"Cancel", {.withCancel = true, .secondButton = true}, [](CConfirmDlg& d) { static_cast<CHoverButton*>(d.GetDlgItem(kCancel))->click(); }, IDCANCEL},
        {"Enter answers Yes", {.secondButton = true}, [](CConfirmDlg& d) { test::PressKey(d, Qt::Key_Return); }, IDYES},
        {"Esc without Cancel", {.secondButton = true}, [](CConfirmDlg& d) { test::PressKey(d, Qt::Key_Escape); }, IDCANCEL},
        {"closed by its owner", {.secondButton = true}, [](CConfirmDlg& d) { d.hide(); }, IDNO},
        {"closed by its owner, with Cancel", {.withCancel = true}, [](CConfirmDlg& d) { d.hide(); }, IDCANCEL},
        {"the notice's Close", {.singleButton = true, .closeLabel = true}, [](CConfirmDlg& d) { static_cast<CHoverButton*>(d.GetDlgItem(IDOK))->click(); }, IDYES},
    };
    for (const ResultCase& c : cases) {
        CConfirmDlg dialog(nullptr, c.flags);
        dialog.EnsureInitialized();
        // show() returns at once, unlike a modal run, so the action can be called in line and its
        // result read straight after.
        dialog.show();
        c.act(dialog);
        EXPECT_EQ(dialog.GetResult(), c.expected) << c.what;
    }
}

TEST(ConfirmDlgTest, TheCheckBoxAndItsLabelFlipTheCheckedState) {
    CConfirmDlg dialog(nullptr, ConfirmFlags{.singleButton = true, .checkBox = true});
    dialog.SetChecked(true);
    dialog.EnsureInitialized();
    dialog.show();
    // 1758 is the check and 1757 its label, and both flip one shared state. It goes from true to
    // false by the check, to true by the label and to false again by Space.
    QWidget* check = dialog.GetDlgItem(1758);
    ASSERT_TRUE(check->isVisible());
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(dialog.IsChecked());
    QTest::mouseClick(dialog.GetDlgItem(1757), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(dialog.IsChecked());
    check->setFocus();
    test::PressKey(*check, Qt::Key_Space);
    EXPECT_FALSE(dialog.IsChecked()) << "Space flips the focused check";
}

TEST(ConfirmDlgTest, WithoutCheckBoxTheCheckAndLabelHide) {
    CConfirmDlg dialog(nullptr, ConfirmFlags{.secondButton = true});
    dialog.EnsureInitialized();
    // Both controls exist without the flag too; they are hidden, not left out, so GetDlgItem can
    // be dereferenced.
    EXPECT_FALSE(dialog.GetDlgItem(1758)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.GetDlgItem(1757)->isVisibleTo(&dialog));
}

TEST(DoNotWarnTest, TheStoredValueDecidesAndTheBoxIsWrittenBack) {
    // A stored 0 keeps the notice away, 1 shows it and 2 starts it ticked. Closing writes 0 for a
    // ticked box and 1 for an unticked one, so 2 is never written back.
    EXPECT_FALSE(DoNotWarnShows(0));
    EXPECT_TRUE(DoNotWarnShows(1));
    EXPECT_TRUE(DoNotWarnStartsTicked(2));
    EXPECT_FALSE(DoNotWarnStartsTicked(1));
    EXPECT_EQ(DoNotWarnValueAfter(true), 0);
    EXPECT_EQ(DoNotWarnValueAfter(false), 1);
}

TEST(DoNotWarnTest, ANoticeNeverAskedBeforeStartsTickedAndUntouchedWritesZero) {
    test::ScopedMemoryProfile profile;
    bool ticked = false;
    test::WhenModalOpens([&ticked](QWidget& modal) {
        auto& notice = dynamic_cast<CConfirmDlg&>(modal);
        // Read before the button is pressed and without touching the box, so the 0 stored below
        // comes from the initial tick.
        ticked = notice.IsChecked();
        static_cast<CHoverButton*>(notice.GetDlgItem(IDOK))->click();
    });
    EXPECT_TRUE(ShowDoNotWarnNotice(nullptr, "VCD", "Warn", "A notice"));
    EXPECT_TRUE(ticked);
    // The default of -1 is neither of the values written on closing, so it would reveal that
    // nothing was stored.
    EXPECT_EQ(profile.Get().GetInt("VCD", "Warn", -1), 0);
    // No callback is queued for this call: the stored 0 makes it return false without opening a
    // dialog.
    EXPECT_FALSE(ShowDoNotWarnNotice(nullptr, "VCD", "Warn", "A notice")) << "never again";
}

TEST(DoNotWarnTest, UntickingKeepsTheNoticeComing) {
    test::ScopedMemoryProfile profile;
    // 2 starts the box ticked, so the single click below unticks it and 1 is stored.
    profile.Get().SetInt("Wallpaper", "Warn", 2);
    test::WhenModalOpens([](QWidget& modal) {
        auto& notice = dynamic_cast<CConfirmDlg&>(modal);
        QTest::mouseClick(notice.GetDlgItem(1758), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        static_cast<CHoverButton*>(notice.GetDlgItem(IDOK))->click();
    });
    EXPECT_TRUE(ShowDoNotWarnNotice(nullptr, "Wallpaper", "Warn", "A notice"));
    EXPECT_EQ(profile.Get().GetInt("Wallpaper", "Warn", -1), 1);
}

}  // namespace
}  // namespace tarveny
