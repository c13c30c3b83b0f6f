/*
 * Checks the helpers behind the customize page that need no window: how component files and
 * transition codes get their names, how a folder becomes a numbered style menu, how a picture is
 * cut to 4:3 and where the editors' controls go. The style menu tests build a real folder tree in
 * a temporary folder and compare the menu as lines of text. The others pass values in and compare
 * what comes back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/picture/picture.h"
#include "editing/component_names.h"
#include "editing/custom_preview_crop.h"
#include "editing/customize_layout.h"
#include "editing/style_menu.h"
#include "editing/transition_table.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Both kinds of slash part folders, underscores turn into spaces, and a dot in a folder's name is
// not taken for an extension: "folder.d/plain" gives "plain".
TEST(ComponentDisplayNameTest, NamesAFileWithoutFolderAndExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"/content/Accessories/Layouts/Photo_Top.kvc", "Photo Top"},
        {"Backgrounds\\Gradient\\Linear.kvc", "Linear"},
        {"Intros/Classic/Old_Film_Look.kvc", "Old Film Look"},
        {"Zoom_In", "Zoom In"},
        {"", ""},
        {"folder.d/plain", "plain"},
    };
    for (const auto& [file, name] : cases) {
        EXPECT_EQ(ComponentDisplayName(file), name) << file;
    }
}

TEST(TransitionTableTest, NamesCodesByTheTable) {
    TransitionTable table = TransitionTable::Standard();
    // The group's own code 0 names nothing. Its sub-entries carry the group's name in front, so 40
    // gives "Wipe - Left" while 0 gives an empty name.
    ASSERT_TRUE(table.Add({"Wipe", 0, {{40, "Left"}, {41, "Right"}}}));
    const std::pair<int32_t, const char*> cases[] = {
        {6, "Alpha Fade"}, {220, "None"}, {3, ""}, {40, "Wipe - Left"}, {41, "Wipe - Right"},
        {29, "Wipe Out"},  {75, "Press"}, {0, ""},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(table.GetTransitionName(code), name) << code;
    }
    // Standard() hands out a fresh table: the group added to the local one above is not among its
    // entries.
    EXPECT_EQ(TransitionTable::Standard().Entries().size(), 7u);
}

TEST(TransitionTableTest, HoldsAtMostThirtyEntriesOfFiftySubEntries) {
    TransitionTable table;
    // The sub-entries share code 1 and "T1" below uses it again, so Add limits the counts but
    // takes repeated codes.
    TransitionEntry tooMany{"Many", 0, std::vector<TransitionSubEntry>(51, {1, "one"})};
    EXPECT_FALSE(table.Add(tooMany));
    tooMany.subEntries.resize(50);
    EXPECT_TRUE(table.Add(tooMany));
    // Codes 1 to 29 join "Many" to make thirty entries; the next Add is refused and the count
    // stays.
    for (int32_t code = 1; code < 30; ++code) {
        EXPECT_TRUE(table.Add({"T" + std::to_string(code), code, {}}));
    }
    EXPECT_FALSE(table.Add({"Thirty-first", 99, {}}));
    EXPECT_EQ(table.Entries().size(), 30u);
}

class StyleMenuTest : public test::TempFolderTest {
protected:
    void Write(const std::string& name) { test::WriteTestFile(temp_.File(name), std::string("kvc")); }
    std::string Folder() const { return temp_.Path().string(); }
};

// (name shown, number, sub-menu) in menu order, sub-menus' entries indented.
std::vector<std::string> DescribeStyleMenu(const std::vector<StyleMenuItem>& items, const std::string& indent = "") {
    std::vector<std::string> lines;
    for (const StyleMenuItem& item : items) {
        // A sub-menu's heading takes no number, so its line ends in " >" instead.
        lines.push_back(indent + item.name + (item.IsSubMenu() ? " >" : " " + std::to_string(item.number)));
        for (const std::string& line : DescribeStyleMenu(item.children, indent + "  ")) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST_F(StyleMenuTest, NoneFirstThenTheFolderInOrderWithSubMenusNumberedInPlace) {
    // None comes first although Classic and Fade sort before it. Numbers run on through the
    // sub-menu: Film and Old take 2 and 3, and Fade goes on with 4. The dot file, the picture and
    // the empty folder add no line.
    for (const char* name : {"None.kvc", "Fade.kvc", "Zoom_In.kvc", "Classic/Old.kvc", "Classic/Film.kvc",
                             ".directory", "preview.jpg"}) {
        fs::create_directories(fs::path(temp_.File(name)).parent_path());
        Write(name);
    }
    fs::create_directories(temp_.File("Empty"));
    const std::vector<StyleMenuItem> menu = BuildStyleMenu(Folder());
    EXPECT_EQ(DescribeStyleMenu(menu), (std::vector<std::string>{"None 1", "Classic >", "  Film 2", "  Old 3",
                                                         "Fade 4", "Zoom In 5"}));
    EXPECT_EQ(menu[1].children[1].file, Folder() + "/Classic/Old.kvc");
    EXPECT_EQ(menu[2].file, Folder() + "/Fade.kvc");
}

TEST_F(StyleMenuTest, WithoutNoneNumbersFromOneAndKnowsNoneWithoutCase) {
    Write("Fade.kvc");
    Write("Roll.KVC");
    EXPECT_EQ(DescribeStyleMenu(BuildStyleMenu(Folder())), (std::vector<std::string>{"Fade 1", "Roll 2"}));
    // The new entry goes to the front in its own spelling and moves the other two up by one.
    Write("NONE.kvc");
    EXPECT_EQ(DescribeStyleMenu(BuildStyleMenu(Folder())), (std::vector<std::string>{"NONE 1", "Fade 2", "Roll 3"}));
}

TEST_F(StyleMenuTest, TakesAHundredSubMenusAndNoDeeperFolders) {
    for (int index = 0; index < 101; ++index) {
        char name[32];
        // Three digits keep the order of names equal to the order of numbers; without them
        // "Group100" would sort before "Group11".
        std::snprintf(name, sizeof name, "Group%03d", index);
        fs::create_directories(temp_.File(name));
        Write(std::string(name) + "/Style.kvc");
    }
    fs::create_directories(temp_.File("Group000/Deeper"));
    Write("Group000/Deeper/Hidden.kvc");
    const std::vector<StyleMenuItem> menu = BuildStyleMenu(Folder());
    ASSERT_EQ(menu.size(), kMaximumStyleSubMenus);
    EXPECT_EQ(menu.front().children.size(), 1u);
    EXPECT_EQ(menu.back().name, "Group099");
    // With one style in each group, the hundredth group's style is number 100. Had Hidden.kvc been
    // counted, it would be 101.
    EXPECT_EQ(menu.back().children.front().number, 100);
    EXPECT_TRUE(BuildStyleMenu(temp_.File("missing")).empty());
}

TEST(CustomPreviewCropTest, TakesTheLargestCentredFourByThreeRegion) {
    const struct {
        int32_t width, height;
        PreviewCropSize expected;
    } cases[] = {
        {508, 400, {508, 381}}, {600, 300, {400, 300}}, {400, 300, {400, 300}},
        {0, 0, {0, 0}},         {732, 549, {732, 549}}, {1, 1, {1, 0}},
    };
    // One side is kept whole: 508 x 400 keeps its width, as 508 * 3 / 4 = 381 fits, while 600 x
    // 300 keeps its height and becomes 300 * 4 / 3 = 400 wide. For 1 x 1 the integer division
    // leaves no height.
    for (const auto& entry : cases) {
        EXPECT_EQ(FourByThreeSize(entry.width, entry.height), entry.expected) << entry.width << "x" << entry.height;
    }
}

TEST(CustomPreviewCropTest, CutsThePictureAboutItsCentre) {
    Picture picture;
    std::vector<uint8_t> pixels(600 * 300 * 3, 0);
    for (int32_t y = 0; y < 300; ++y) {
        // Columns 100 to 499 are red, just what a cut 400 wide about the centre keeps. The two
        // corners checked below would meet black if the cut were one column off either way.
        for (int32_t x = 100; x < 500; ++x) {
            pixels[(static_cast<size_t>(y) * 600 + static_cast<size_t>(x)) * 3] = 255;
        }
    }
    picture.SetPixels(std::move(pixels), 600, 300);
    ASSERT_TRUE(CropToFourByThree(picture));
    EXPECT_EQ(picture.GetWidth(), 400);
    EXPECT_EQ(picture.GetHeight(), 300);
    EXPECT_EQ(picture.GetPixelColor(0, 0) & 0xFF, 255u) << "the red middle is kept, the black sides went";
    EXPECT_EQ(picture.GetPixelColor(399, 299) & 0xFF, 255u);
    Picture empty;
    EXPECT_FALSE(CropToFourByThree(empty));
}

TEST(CustomizeLayoutTest, PlacesTheEditorsControls) {
    const AppearanceLayout appearance =
        LayoutAppearanceEditor({0, 0, 700, 400}, {450, 13, 685, 200}, 450, {15, 16, 420, 292});
    EXPECT_EQ(appearance.columnShift, 0);
    EXPECT_EQ(appearance.flash, (PixelRect{15, 16, 15 + 412, 348})) << "415 wide, cut to 412";

    const AppearanceLayout wider =
        LayoutAppearanceEditor({0, 0, 900, 500}, {450, 13, 685, 200}, 450, {15, 16, 420, 292});
    // The window is 200 wider, so the column moves from 450 to 650 and the preview may take 650 -
    // 20 - 15 = 615, cut to 612.
    EXPECT_EQ(wider.columnShift, 200);
    EXPECT_EQ(wider.flash.Width() % 4, 0);
    EXPECT_EQ(wider.flash.right, 15 + (650 - 20 - 15) / 4 * 4);
    EXPECT_EQ(wider.flash.bottom, 448);

    const StyleEditorLayout style = LayoutStyleEditor({0, 0, 700, 400}, {495, 39, 630, 62}, {15, 16, 465, 276});
    EXPECT_EQ(style.columnShift, 60);
    EXPECT_EQ(style.playTop, 350);
    // The right edge again stays 20 before the moved column, 495 + 60 - 20 = 535, and the bottom
    // ends 10 above the play row.
    EXPECT_EQ(style.flash, (PixelRect{15, 16, 535, 340}));

    const TransitionEditorLayout transition = LayoutTransitionEditor({0, 0, 700, 400}, {150, 16, 525, 260});
    EXPECT_EQ(transition.playTop, 350);
    EXPECT_EQ(transition.flash, (PixelRect{150, 16, 680, 340}));
    EXPECT_EQ(transition.stripBottom, 355);

    EXPECT_EQ(LayoutCustomizeTabs({0, 0, 800, 510}, {12, 62, 738, 439}, 470), (PixelRect{12, 62, 790, 460}));
    // Too small a window never turns a control inside out.
    EXPECT_EQ(LayoutTransitionEditor({0, 0, 100, 40}, {150, 16, 525, 260}).flash, (PixelRect{150, 16, 150, 16}));
}

}  // namespace
}  // namespace tarveny
