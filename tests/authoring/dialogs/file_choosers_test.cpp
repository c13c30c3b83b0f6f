/*
 * Two helpers for the authoring dialogs are checked by example: turning a filter string with bars
 * into Qt's list of filters, and keeping a combo box sorted and searchable without regard to
 * letter case.
 */
#include "authoring/dialogs/file_choosers.h"

#include <gtest/gtest.h>

#include <QComboBox>

namespace tarveny {
namespace {

// Labels and patterns alternate between bars. "Bitmaps|*.bmp|" becomes "Bitmaps (*.bmp)", a
// pattern already in the label is not repeated, and semicolons go. A label without a pattern gives
// no filter.
TEST(FileChoosersTest, FiltersBecomeTheToolkitsForm) {
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"SWF clipart file (*.swf)|*.swf|", {"SWF clipart file (*.swf)"}},
        {"Pictures (*.bmp; *.jpg)|*.bmp; *.jpg|Bitmaps|*.bmp|",
         {"Pictures (*.bmp *.jpg)", "Bitmaps (*.bmp)"}},
        {"", {}},
        {"Unpaired|", {}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(FileChooserFilters(test.filter), test.expected) << test.filter;
    }
}

// Items are added out of order, so each insertion has to find its place. "ANIMALS" finds index 1,
// as "Animal Sound" at 0 lacks that prefix; no match gives -1.
TEST(FileChoosersTest, SortedListsIgnoreLetterCaseAndFindByPrefix) {
    QComboBox combo;
    for (const char* item : {"misc", "Animals", "Animal Sound", "Zoo", "party"}) {
        AddSortedItem(combo, item);
    }
    QStringList items;
    for (int index = 0; index < combo.count(); ++index) {
        items.append(combo.itemText(index));
    }
    EXPECT_EQ(items, (QStringList{"Animal Sound", "Animals", "misc", "party", "Zoo"}));
    EXPECT_EQ(FindItemStartingWith(combo, "ANIMALS"), 1);
    EXPECT_EQ(FindItemStartingWith(combo, "par"), 3);
    EXPECT_EQ(FindItemStartingWith(combo, "Birds"), -1);
}

}  // namespace
}  // namespace tarveny
