/*
 * Drives the address book dialog with real mouse clicks and key presses and compares the list it
 * shows with the file it leaves behind. A test writes a book, opens the dialog, acts on cells,
 * headers or buttons, and reads the file again. The dialog saves when it is destroyed, so the
 * tests that check the saved book close an inner scope or reset the pointer first. Tests that need
 * a result code use DoModal, with the clicks made from a callback inside the modal loop.
 */
#include "online/ui/address_book_dlg.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/scoped_file_size_limit.h"
#include "tests/support/test_environment.h"
#include "tests/ui/ui_test_support.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

using Column = CAddressBookDlg::Column;

class AddressBookDlgTest : public test::EnvironmentTest {
protected:
    // Returns the raw bytes, so that line ends and UTF-8 sequences are compared exactly instead of
    // through the parser that Read uses.
    static std::string BookText() {
        const std::vector<uint8_t> bytes = test::ReadTestFile(AddressBookFile().GetPath());
        return std::string(bytes.begin(), bytes.end());
    }

    static void WriteBook(const std::vector<AddressBookContact>& contacts) {
        // A failed ASSERT leaves only this helper; the calling test carries on with whatever book
        // is there.
        ASSERT_TRUE(AddressBookFile().Write(contacts));
    }

    // A book of contacts named by the letters, in that order, each at "<letter>@example.org".
    static void WriteNamedBook(const std::string& letters) {
        std::vector<AddressBookContact> contacts;
        for (const char letter : letters) {
            const std::string name(1, letter);
            contacts.push_back({name, name + "@example.org", "01/01/1985", false});
        }
        WriteBook(contacts);
    }

    // The dialog on the program folder's book, shown so that it takes clicks.
    static std::unique_ptr<CAddressBookDlg> OpenDialog() {
        auto dialog = std::make_unique<CAddressBookDlg>(nullptr);
        dialog->EnsureInitialized();
        dialog->show();
        // Clicks are aimed by widget geometry, which is settled once the window is exposed. EXPECT
        // is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    // Texts come back in the order shown, which is how the tests observe sorting. The column needs
    // an item in each row, as the pointer is used unchecked.
    static std::vector<std::string> ColumnTexts(const CAddressBookDlg& dialog, int column) {
        const QTableWidget& list = *dialog.GetContactList();
        std::vector<std::string> texts;
        for (int row = 0; row < list.rowCount(); ++row) {
            texts.push_back(list.item(row, column)->text().toStdString());
        }
        return texts;
    }

    static void ClickCell(CAddressBookDlg& dialog, int row, int column,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTableWidget& list = *dialog.GetContactList();
        // visualItemRect is relative to the viewport, so the click goes there and not to the table
        // itself. The row has to be scrolled into view, or its center lies outside the clickable
        // area.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers,
                          list.visualItemRect(list.item(row, column)).center());
    }

    static void ClickHeader(CAddressBookDlg& dialog, int column) {
        QHeaderView& header = *dialog.GetContactList()->horizontalHeader();
        // The middle of the section: a column starting at 100 and 60 wide is clicked at x = 130,
        // well away from the edges, where a drag would resize it.
        const int x = header.sectionViewportPosition(column) + header.sectionSize(column) / 2;
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(x, header.height() / 2));
    }

    static void ClickButton(CAddressBookDlg& dialog, int32_t id) {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // Clicks the day of the month the calendar shows; days up to 28 are shown once.
    static void ClickCalendarDay(QCalendarWidget& calendar, int day) {
        // QCalendarWidget offers no accessor for its day grid, so the inner table view is looked
        // up by type.
        auto* view = calendar.findChild<QTableView*>();
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel& model = *view->model();
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                const QModelIndex index = model.index(row, column);
                // Row 0 of the grid holds the weekday names, not days.
                if (row > 0 && model.data(index).toInt() == day) {
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                      view->visualRect(index).center());
                    return;
                }
            }
        }
        ADD_FAILURE() << "no day " << day;
    }
};

TEST_F(AddressBookDlgTest, RowsComeSortedByNameAndHeadersSortAndMark) {
    // The contacts are chosen so that file order, name order and e-mail order differ, and a sort
    // that did nothing would show up.
    WriteBook({{"Cleo", "a@example.org", "3/3/1970", false},
               {"Ann", "c@example.org", "1/1/1980", true},
               {"Bob", "b@example.org", "2/2/1990", false}});
    auto dialog = OpenDialog();
    EXPECT_EQ(ColumnTexts(*dialog, Column::kNameColumn),
              (std::vector<std::string>{"Ann", "Bob", "Cleo"}));
    EXPECT_EQ(ColumnTexts(*dialog, Column::kReminderColumn),
              (std::vector<std::string>{"v", "", ""}));
    // Nothing is marked or highlighted right after opening, so neither button has anything to work
    // on.
    EXPECT_FALSE(dialog->GetDlgItem(CAddressBookDlg::kInsertButtonId)->isEnabled());
    EXPECT_FALSE(dialog->GetDlgItem(CAddressBookDlg::kRemoveButtonId)->isEnabled());

    ClickHeader(*dialog, Column::kEmailColumn);
    EXPECT_EQ(ColumnTexts(*dialog, Column::kNameColumn),
              (std::vector<std::string>{"Cleo", "Bob", "Ann"}));
    // The expected order is that of the text, 1/1 before 2/2 before 3/3. By year it would be Cleo,
    // Ann, Bob.
    ClickHeader(*dialog, Column::kBirthdayColumn);
    EXPECT_EQ(ColumnTexts(*dialog, Column::kNameColumn),
              (std::vector<std::string>{"Ann", "Bob", "Cleo"}));

    const std::vector<std::string> all(3, "v");
    const std::vector<std::string> none(3, "");
    // The header acts on the whole column and goes by the first row: unmarked there marks all
    // rows, marked there clears them. The Insert button follows the marks both ways.
    ClickHeader(*dialog, Column::kSelectedColumn);
    EXPECT_EQ(ColumnTexts(*dialog, Column::kSelectedColumn), all);
    EXPECT_TRUE(dialog->GetDlgItem(CAddressBookDlg::kInsertButtonId)->isEnabled());
    ClickHeader(*dialog, Column::kSelectedColumn);
    EXPECT_EQ(ColumnTexts(*dialog, Column::kSelectedColumn), none);
    EXPECT_FALSE(dialog->GetDlgItem(CAddressBookDlg::kInsertButtonId)->isEnabled());

    // A mark on a later row only: the first row is unmarked, so the header marks all.
    ClickCell(*dialog, 1, Column::kSelectedColumn);
    EXPECT_EQ(ColumnTexts(*dialog, Column::kSelectedColumn),
              (std::vector<std::string>{"", "v", ""}));
    // Remove works on highlighted rows, not on marks, as RemoveTakesEveryHighlightedRow shows; the
    // click on the cell has highlighted row 1.
    EXPECT_TRUE(dialog->GetDlgItem(CAddressBookDlg::kRemoveButtonId)->isEnabled());
    ClickHeader(*dialog, Column::kSelectedColumn);
    EXPECT_EQ(ColumnTexts(*dialog, Column::kSelectedColumn), all);
    // A click on a cell flips that row alone, in contrast to the header.
    ClickCell(*dialog, 1, Column::kSelectedColumn);
    EXPECT_EQ(ColumnTexts(*dialog, Column::kSelectedColumn),
              (std::vector<std::string>{"v", "", "v"}));
}

TEST_F(AddressBookDlgTest, ANameIsEditedInPlaceAndTheReminderToggles) {
    WriteBook({{"Ann", "ann@example.org", "6/15/1990", true},
               {"Bob", "bob@example.org", "2/2/1990", false}});
    {
        // The inner scope destroys the dialog, which saves the book; the file is compared only
        // after that.
        auto dialog = OpenDialog();
        ClickCell(*dialog, 1, Column::kNameColumn);
        QLineEdit& edit = *dialog->GetCellEdit();
        ASSERT_TRUE(edit.isVisible());
        EXPECT_EQ(edit.text().toStdString(), "Bob");
        // The cell's rectangle is in viewport coordinates and the edit's geometry in those of the
        // dialog, so the corner is mapped before comparing.
        const QRect cell = dialog->GetContactList()->visualItemRect(
            dialog->GetContactList()->item(1, Column::kNameColumn));
        EXPECT_EQ(edit.geometry().topLeft(),
                  dialog->GetContactList()->viewport()->mapTo(dialog.get(), cell.topLeft()));
        // The typed name replaces "Bob" without any deleting, so the old text must be selected
        // when the edit opens. The two escaped bytes are one letter in UTF-8, which has to survive
        // the list and the file.
        QTest::keyClicks(&edit, "Robert \xC3\x96");
        QTest::keyClick(&edit, Qt::Key_Return);
        // The edit is hidden after Return, not deleted, which is why the reference taken above may
        // still be used.
        EXPECT_FALSE(edit.isVisible());
        EXPECT_EQ(ColumnTexts(*dialog, Column::kNameColumn),
                  (std::vector<std::string>{"Ann", "Robert \xC3\x96"}));
        ClickCell(*dialog, 1, Column::kReminderColumn);
        EXPECT_EQ(ColumnTexts(*dialog, Column::kReminderColumn),
                  (std::vector<std::string>{"v", "v"}));
    }
    // A contact is stored as name, e-mail, birthday and a 0 or 1 for the reminder, then an empty
    // line, with CR LF at the end of each. Bob's flag has gone from 0 to 1.
    EXPECT_EQ(BookText(), "Ann\r\nann@example.org\r\n6/15/1990\r\n1\r\n\r\n"
                          "Robert \xC3\x96\r\nbob@example.org\r\n2/2/1990\r\n1\r\n\r\n");
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
}

TEST_F(AddressBookDlgTest, ScrollingTheListEndsTheEditing) {
    // Twenty rows are meant to overflow the list so that there is something to scroll.
    WriteNamedBook("ABCDEFGHIJKLMNOPQRST");
    auto dialog = OpenDialog();
    ClickCell(*dialog, 0, Column::kNameColumn);
    ASSERT_TRUE(dialog->GetCellEdit()->isVisible());
    QTest::keyClicks(dialog->GetCellEdit(), "nn");
    QScrollBar& bar = *dialog->GetContactList()->verticalScrollBar();
    // With nothing to scroll, setValue would change nothing and the checks below would not test
    // scrolling.
    ASSERT_GT(bar.maximum(), 0);
    bar.setValue(bar.maximum());
    EXPECT_FALSE(dialog->GetCellEdit()->isVisible());
    // Scrolling commits the typed text instead of dropping it. The row also stays first, although
    // "nn" sorts after "B", so an edit does not sort the list again.
    EXPECT_EQ(ColumnTexts(*dialog, Column::kNameColumn).front(), "nn");
}

TEST_F(AddressBookDlgTest, ACalendarPickWritesMonthDayYear) {
    WriteBook({{"Ann", "ann@example.org", "6/3/85", false}});
    {
        auto dialog = OpenDialog();
        ClickCell(*dialog, 0, Column::kBirthdayColumn);
        QCalendarWidget& calendar = *dialog->GetCalendar();
        ASSERT_TRUE(calendar.isVisible());
        // The two-digit year 85 is read as 1985, and the calendar opens on that day.
        EXPECT_EQ(calendar.selectedDate(), QDate(1985, 6, 3));
        EXPECT_TRUE(dialog->rect().contains(calendar.geometry()));
        // A click on 15 in June 1985 closes the calendar and stores 6/15/1985: month first, no
        // padding zeros, and the year in full even though the old text had two digits.
        ClickCalendarDay(calendar, 15);
        EXPECT_FALSE(calendar.isVisible());
        EXPECT_EQ(ColumnTexts(*dialog, Column::kBirthdayColumn),
                  (std::vector<std::string>{"6/15/1985"}));
    }
    EXPECT_EQ(BookText(), "Ann\r\nann@example.org\r\n6/15/1985\r\n0\r\n\r\n");
}

TEST_F(AddressBookDlgTest, BirthdaysThatAreNoDateOpenTheDefaultDay) {
    // Text that is no valid date falls back to January 1, 1985: 1900 was not a leap year, so it
    // had no February 29, and there is no month 13. "1/2/3" is valid, with 1900 added to the short
    // year, giving January 2, 1903.
    const std::pair<const char*, QDate> cases[] = {
        {"12/31/1999", QDate(1999, 12, 31)}, {"2/29/1900", QDate(1985, 1, 1)},
        {"13/1/2000", QDate(1985, 1, 1)},    {"", QDate(1985, 1, 1)},
        {"1/2/3", QDate(1903, 1, 2)}};
    for (const auto& [birthday, date] : cases) {
        SCOPED_TRACE(birthday);
        // The dialog of the previous round is destroyed at the end of the loop body, so its save
        // comes before this write and cannot replace the new book.
        WriteBook({{"Ann", "ann@example.org", birthday, false}});
        auto dialog = OpenDialog();
        ClickCell(*dialog, 0, Column::kBirthdayColumn);
        EXPECT_EQ(dialog->GetCalendar()->selectedDate(), date);
    }
}

TEST_F(AddressBookDlgTest, AnAddedContactIsWrittenAsTheDefaultContact) {
    {
        auto dialog = OpenDialog();
        // No book has been written at this point: a missing file counts as an empty book, unlike
        // one that cannot be read.
        EXPECT_EQ(dialog->GetContactList()->rowCount(), 0);
        ClickButton(*dialog, CAddressBookDlg::kAddButtonId);
        EXPECT_EQ(ColumnTexts(*dialog, Column::kNameColumn), (std::vector<std::string>{"<New>"}));
    }
    // The default birthday is stored with padding zeros, unlike a date picked in the calendar.
    EXPECT_EQ(BookText(), "<New>\r\n<New>\r\n01/01/1985\r\n0\r\n\r\n");
}

TEST_F(AddressBookDlgTest, RemoveTakesEveryHighlightedRow) {
    WriteNamedBook("ABCD");
    {
        auto dialog = OpenDialog();
        ClickCell(*dialog, 1, Column::kEmailColumn);
        // Control adds row 3 to the highlighted row 1. The rows are not adjacent on purpose: once
        // B is gone, D moves from index 3 to 2, so removal must allow for the shift to leave
        // exactly A and C.
        ClickCell(*dialog, 3, Column::kEmailColumn, Qt::ControlModifier);
        ASSERT_EQ(dialog->GetContactList()->selectionModel()->selectedRows().size(), 2);
        ClickButton(*dialog, CAddressBookDlg::kRemoveButtonId);
        EXPECT_EQ(ColumnTexts(*dialog, Column::kNameColumn),
                  (std::vector<std::string>{"A", "C"}));
        // The highlight went away with the removed rows, so a second click has nothing to remove.
        EXPECT_FALSE(dialog->GetDlgItem(CAddressBookDlg::kRemoveButtonId)->isEnabled());
    }
    EXPECT_EQ(AddressBookFile().Read(),
              (std::vector<AddressBookContact>{{"A", "A@example.org", "01/01/1985", false},
                                               {"C", "C@example.org", "01/01/1985", false}}));
}

TEST_F(AddressBookDlgTest, AnUnwritableFileGivesItsMessageAndKeepsTheOldBook) {
    WriteNamedBook("ABCDEFGH");
    const std::string old = BookText();
    {
        auto dialog = OpenDialog();
        // Adding a contact gives the dialog a change to save.
        ClickButton(*dialog, CAddressBookDlg::kAddButtonId);
        // Ten bytes are less than even one contact takes: "A" needs 35 with its line ends. The
        // limit is set after the book is written and must still be in force when reset destroys
        // the dialog, as that is when the save happens.
        const test::ScopedFileSizeLimit limit(10);
        dialog.reset();
    }
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>{"Unable to save the address book!"});
    EXPECT_EQ(environment_.Prompts().Requests().front().kind, PromptKind::Error);
    // The old book of 280 bytes must survive, so a save that cut the file short before writing
    // would fail here.
    EXPECT_EQ(BookText(), old);
}

TEST_F(AddressBookDlgTest, ABookThatCannotBeReadIsNeitherShownNorOverwritten) {
    // A directory in the file's place exists but cannot be read as a file, and this holds even for
    // a root user, whom permission bits would not stop.
    std::filesystem::create_directory(AddressBookFile().GetPath());
    {
        CAddressBookDlg dialog(nullptr);
        // No callback is registered to close a window: DoModal has to return by itself once
        // reading fails.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>{"Unable to read the address book!"});
    EXPECT_TRUE(std::filesystem::is_directory(AddressBookFile().GetPath()));
}

TEST_F(AddressBookDlgTest, EightMarkedContactsInsertTheFirstSixWithTheMaximumMessage) {
    // Written from H down to A, so choosing A to F shows that "first" means the order in the list,
    // not in the file.
    WriteNamedBook("HGFEDCBA");
    CAddressBookDlg dialog(nullptr);
    test::WhenModalOpens([&dialog](QWidget&) {
        // One click marks all eight rows because the first is unmarked.
        ClickHeader(dialog, Column::kSelectedColumn);
        ClickButton(dialog, CAddressBookDlg::kInsertButtonId);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    std::vector<std::string> names;
    for (const AddressBookContact& contact : dialog.GetChosenContacts()) {
        names.push_back(contact.name + " " + contact.email);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A A@example.org", "B B@example.org",
                                               "C C@example.org", "D D@example.org",
                                               "E E@example.org", "F F@example.org"}));
    // Going over the maximum is reported once and does not stop the insert: the dialog still ends
    // with IDOK and the contacts are cut to six.
    ASSERT_EQ(environment_.Prompts().Requests().size(), 1u);
    EXPECT_EQ(environment_.Prompts().Requests().front().kind, PromptKind::Error);
    EXPECT_EQ(environment_.Prompts().Texts().front(),
              "You can choose maximum 6 emails for each sending ecard! Only the first 6 will be "
              "choosen");
}

TEST_F(AddressBookDlgTest, SixOrFewerMarkedContactsInsertWithoutAMessage) {
    WriteNamedBook("ABCDEFGH");
    CAddressBookDlg dialog(nullptr);
    test::WhenModalOpens([&dialog](QWidget&) {
        // Rows count from 0 in the sorted list, so 1, 4 and 6 are B, E and G. Gaps between the
        // marks show that unmarked rows are skipped.
        for (const int row : {1, 4, 6}) {
            ClickCell(dialog, row, Column::kSelectedColumn);
        }
        ClickButton(dialog, CAddressBookDlg::kInsertButtonId);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    std::vector<std::string> names;
    for (const AddressBookContact& contact : dialog.GetChosenContacts()) {
        names.push_back(contact.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"B", "E", "G"}));
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
}

TEST_F(AddressBookDlgTest, CloseEndsWithCancelAndKeepsTheFlags) {
    WriteBook({{"Ann", "ann@example.org", "6/15/1990", true},
               {"Bob", "bob@example.org", "2/2/1990", false}});
    const std::string old = BookText();
    {
        CAddressBookDlg dialog(nullptr);
        // The Close button has IDCANCEL as its control id, so the same constant serves for the
        // click and for the result.
        test::WhenModalOpens([&dialog](QWidget&) { ClickButton(dialog, IDCANCEL); });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(dialog.GetChosenContacts().empty());
    }
    EXPECT_EQ(BookText(), old);
}

}  // namespace
}  // namespace tarveny
