// Every page of the main window, shown, has the focus on its first control, and Tab and
// Shift+Tab go round all its controls in reading order, back up once per round at most.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/quintaloe_dlg.h"
#include "platform/profile.h"
#include "tests/support/test_environment.h"
#include "tests/support/ui_service_fakes.h"
#include "tests/ui/keyboard_focus.h"
#include "ui/dialogs/page_dialog.h"
#include "ui/mfc/control_ids.h"
#include "ui/services/app_state.h"
#include "ui/services/main_window_services.h"
#include "ui/services/show_document.h"

namespace tarveny {
namespace {

// Edges of neighbouring controls may touch or overlap by this much.
constexpr int kPageKeysTolerance = 2;

QRect PlaceIn(const QWidget& page, const QWidget& control) {
    return {control.mapTo(&page, QPoint(0, 0)), control.size()};
}

// What the keyboard should reach on the page: every control Tab may focus that is shown and
// enabled, not counting the parts of another such control.
std::set<QWidget*> KeyboardControls(const QWidget& page) {
    const auto takesTab = [&page](const QWidget& control) {
        return (control.focusPolicy() & Qt::TabFocus) != 0 && control.isVisibleTo(&page) && control.isEnabled();
    };
    std::set<QWidget*> controls;
    for (QWidget* control : page.findChildren<QWidget*>()) {
        bool part = false;
        for (QWidget* parent = control->parentWidget(); parent != &page; parent = parent->parentWidget()) {
            part = part || takesTab(*parent);
        }
        if (!control->isWindow() && takesTab(*control) && !part) {
            controls.insert(control);
        }
    }
    return controls;
}

// The focus after each press of the key, starting from the focused control, until it comes
// back to where it started (at most one more step than the page has controls).
std::vector<QWidget*> FocusRound(size_t controls, Qt::KeyboardModifiers modifiers) {
    std::vector<QWidget*> visited{QApplication::focusWidget()};
    for (size_t step = 0; step <= controls; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        if (QApplication::focusWidget() == visited.front()) {
            break;
        }
        visited.push_back(QApplication::focusWidget());
    }
    return visited;
}

// Reading order: each next control lies below the one before, or to its right (beyond it,
// or further right on the same line).
bool ReadsOn(const QWidget& page, const QWidget& from, const QWidget& to) {
    const QRect a = PlaceIn(page, from);
    const QRect b = PlaceIn(page, to);
    const bool below = b.top() >= a.top() + a.height() - kPageKeysTolerance;
    const bool beyond = b.left() >= a.left() + a.width() - kPageKeysTolerance;
    const bool sameLine = b.top() < a.top() + a.height() && a.top() < b.top() + b.height();
    return below || beyond || (sameLine && b.left() > a.left());
}

std::string Names(const std::vector<QWidget*>& controls) {
    std::string names;
    for (const QWidget* control : controls) {
        const QRect place(control->mapTo(control->window(), QPoint(0, 0)), control->size());
        names += " " + std::to_string(ControlIdOf(*control)) + "@" + std::to_string(place.x()) + "," +
                 std::to_string(place.y());
    }
    return names;
}

class PageKeyboardTest : public ::testing::Test {
protected:
    PageKeyboardTest() : document_(environment_.DocumentsFolder() / "untitled") {
        AppState::Reset();
        SetShowDocument(&document_);
        AppProfile().SetInt("Settings", "Welcome", 0);
        AppProfile().SetInt("Settings", "Tips", 0);
        window_.EnsureInitialized();
        window_.KillTimer(CQuintaloeDlg::kStartupTimerId);
        window_.OnTimer(CQuintaloeDlg::kStartupTimerId);
        test::ActivateWindow(window_);
    }
    ~PageKeyboardTest() override { SetShowDocument(nullptr); }

    CPageDialog& Show(int32_t index) {
        window_.ShowPage(index, false);
        return *window_.GetPage(index);
    }

    test::TestEnvironment environment_;
    test::FakeShowDocument document_;
    CQuintaloeDlg window_;
};

TEST_F(PageKeyboardTest, EveryPageStartsAtItsFirstControlAndTabGoesRoundInReadingOrder) {
    for (int32_t index = 0; index < kPageCount; ++index) {
        // The page shown second from a page of its own, so that ShowPage does its work.
        Show(index == kMainMenuPage ? kPlayerPage : kMainMenuPage);
        CPageDialog& page = Show(index);
        SCOPED_TRACE(::testing::Message() << "page " << index << " (" << page.GetTitle() << ")");
        const std::set<QWidget*> controls = KeyboardControls(page);
        QWidget* first = QApplication::focusWidget();
        if (controls.empty()) {
            // The video page while no video is made: the page itself holds the focus.
            EXPECT_EQ(first, &page);
            continue;
        }
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(controls.count(first) == 1) << "the focus is on one of the page's controls";

        const std::vector<QWidget*> forward = FocusRound(controls.size(), Qt::NoModifier);
        EXPECT_EQ(std::set<QWidget*>(forward.begin(), forward.end()), controls) << Names(forward);
        EXPECT_EQ(forward.size(), controls.size()) << "each control once, then the first again";
        EXPECT_EQ(QApplication::focusWidget(), first);
        // Round the cycle, reading order goes back up at most once: from the last control
        // to the first (unless the first lies to the right of the last).
        int wraps = 0;
        for (size_t step = 0; step < forward.size(); ++step) {
            wraps += ReadsOn(page, *forward[step], *forward[(step + 1) % forward.size()]) ? 0 : 1;
        }
        EXPECT_LE(wraps, 1) << Names(forward);

        std::vector<QWidget*> backward = FocusRound(controls.size(), Qt::ShiftModifier);
        std::reverse(backward.begin() + 1, backward.end());
        EXPECT_EQ(backward, forward) << "Shift+Tab goes the same round backwards";
    }
}

}  // namespace
}  // namespace tarveny
