/*
 * Checks the selection rules on a plain list of photos, without a widget. Short strings describe
 * the photos before and after; helpers turn them into picks and back, so a failure prints as two
 * comparable texts. Each click case sets the anchor by hand, makes one click with its keys and
 * compares both the photos and the anchor left behind. The later tests cover two clicks in a row
 * and a rubber band over several photos.
 */
#include "ui/lists/photo_selection.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// Photos as a text: 's' selected, 'x' unreadable, '.' neither.
std::vector<PhotoPick> Photos(const std::string& looks) {
    std::vector<PhotoPick> photos;
    for (char look : looks) {
        // Any letter other than 's' or 'x' gives a photo that is neither selected nor unreadable.
        photos.push_back({look == 's', look == 'x'});
    }
    return photos;
}

// Selected wins over unreadable, so an unreadable photo that got selected by mistake shows as 's'
// and fails the comparison.
std::string Looks(const std::vector<PhotoPick>& photos) {
    std::string looks;
    for (const PhotoPick& photo : photos) {
        looks += photo.selected ? 's' : photo.failed ? 'x' : '.';
    }
    return looks;
}

// An anchor of -1 means there is none yet. Ctrl moves the anchor to the clicked photo even if the
// selection stays the same; Shift keeps it, unless there was none. A plain click moves it too,
// except on an unreadable photo.
struct ClickCase {
    const char* name;
    const char* before;
    int32_t anchor;
    int32_t index;
    uint32_t keys;
    const char* after;
    int32_t anchorAfter;
};

// Maximum 3 throughout.
const ClickCase kClickCases[] = {
    {"Ctrl on a fourth changes nothing", "sss...", 0, 4, MK_CONTROL, "sss...", 4},
    {"Ctrl on a selected photo deselects it", "sss...", 0, 1, MK_CONTROL, "s.s...", 1},
    {"Ctrl adds below the maximum", "s.....", 0, 3, MK_CONTROL, "s..s..", 3},
    {"Ctrl skips an unreadable photo", "s..x..", 0, 3, MK_CONTROL, "s..x..", 3},
    {"a plain click selects only that photo", "sss...", 0, 5, 0, ".....s", 5},
    {"a plain click on an unreadable photo is ignored", "s..x..", 0, 3, 0, "s..x..", 0},
    {"Shift right after adding sets the anchor only", "......", -1, 2, MK_SHIFT, "......", 2},
    {"Shift selects the range up to the maximum", "......", 1, 5, MK_SHIFT, ".sss..", 1},
    {"Shift backwards", "......", 4, 2, MK_SHIFT, "..sss.", 4},
    {"Shift skips unreadable photos", "..x...", 0, 5, MK_SHIFT, "ssxs..", 0},
};

class PhotoClickTest : public ::testing::TestWithParam<ClickCase> {};

// Shift fills from the anchor towards the click until three are selected. With "..x...", anchor 0
// and a click on 5, it takes 0 and 1, skips 2, takes 3 and stops: "ssxs..".
TEST_P(PhotoClickTest, FollowsTheRules) {
    const ClickCase& test = GetParam();
    std::vector<PhotoPick> photos = Photos(test.before);
    PhotoSelection selection(3);
    selection.SetAnchor(test.anchor);
    selection.Click(photos, test.index, test.keys);
    EXPECT_EQ(Looks(photos), test.after);
    EXPECT_EQ(selection.GetAnchor(), test.anchorAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhotoClickTest, ::testing::ValuesIn(kClickCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != 0; ++c) {
                                 // Test names may hold only letters, digits and underscores. The
                                 // cast matters because isalnum is undefined for negative char
                                 // values.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

// With no anchor the first Shift click selects nothing and only sets the anchor to 1; the second
// then runs from 1 towards 6 and stops at three photos.
TEST(PhotoSelectionTest, ShiftAfterAddingPhotosThenAgain) {
    std::vector<PhotoPick> photos = Photos("........");
    PhotoSelection selection(3);
    selection.SetAnchor(-1);
    selection.Click(photos, 1, MK_SHIFT);
    EXPECT_EQ(Looks(photos), "........");
    selection.Click(photos, 6, MK_SHIFT);
    EXPECT_EQ(Looks(photos), ".sss....");
}

// The band covers all six photos. Without Ctrl it selects in index order up to the maximum,
// passing over unreadable ones. With Ctrl the three selected photos are let go and no others take
// their place.
TEST(PhotoSelectionTest, ABandKeepsTheMaximumAndSkipsUnreadablePhotos) {
    const std::vector<int32_t> inside = {0, 1, 2, 3, 4, 5};
    struct Case {
        uint32_t keys;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {0, ".x....", "sxss.."},
        {MK_SHIFT, ".x....", "sxss.."},
        {MK_CONTROL, "ss.s..", "......"},
        {0, "s.....", "sss..."},
    };
    for (const Case& c : cases) {
        std::vector<PhotoPick> photos = Photos(c.before);
        PhotoSelection(3).Band(photos, inside, c.keys);
        EXPECT_EQ(Looks(photos), c.after) << c.keys << " " << c.before;
    }
}

}  // namespace
}  // namespace tarveny
