/*
 * Checks the texts given by LoadStringResource, above all the tips of the day. The tips refer to
 * things kept elsewhere, namely the forum address in the settings and the words drawn on buttons,
 * and the tests hold the two sides together. Renaming a button in the bitmap table therefore also
 * means changing the tips that name it.
 */
#include "resources/strings/string_resources.h"

#include "platform/maker_addresses.h"
#include "resources/art/bitmap_art.h"
#include "tests/support/scoped_memory_profile.h"

namespace tarveny {
namespace {

TEST(StringResourcesTest, TheAboutItemAndEveryTipExist) {
    EXPECT_EQ(LoadStringResource(101), "&About Tarveny...");
    for (int32_t id = kFirstTipOfTheDay; id < kFirstTipOfTheDay + kTipOfTheDayCount; ++id) {
        EXPECT_FALSE(LoadStringResource(id).empty()) << id;
    }
    // An id without a text gives an empty string, not a failure. Both ids lie outside the range of
    // tips, where the loop above demands a text.
    EXPECT_TRUE(LoadStringResource(102).empty());
    EXPECT_TRUE(LoadStringResource(120).empty());
}

TEST(StringResourcesTest, ForumTipsEndWithTheForumAddressSetting) {
    test::ScopedMemoryProfile profile;
    // With no address set yet, the default one appears. After SetString the same id gives the new
    // address, so the address must be put in at each load and not kept from the first.
    EXPECT_TRUE(LoadStringResource(110).ends_with(std::string("forum\n") + kDefaultForumAddress));
    profile.Get().SetString("Settings", "ForumAddress", "https://forum.example/tarveny");
    EXPECT_TRUE(LoadStringResource(110).ends_with("https://forum.example/tarveny"));
    EXPECT_TRUE(LoadStringResource(112).ends_with("this forum at https://forum.example/tarveny"));
}

// A tip that tells the user to click a button names it by the word the button shows: the
// word its bitmap carries.
TEST(StringResourcesTest, TipsNameButtonsByTheWordsTheyShow) {
    // A tip that names two buttons has two rows, one for each bitmap; where is used only in the
    // failure messages.
    const struct {
        int32_t tip;
        int32_t bitmap;
        const char* where;
    } cases[] = {
        {103, 406, "decorate page, voice mode"},    {103, 419, "decorate page, record new voice"},
        {104, 406, "decorate page, voice mode"},    {104, 708, "decorate page, import"},
        {106, 2343, "main menu, more templates"},  {106, 2344, "main menu, more cliparts"},
        {107, 788, "player page, VCD/AVI"},         {109, 192, "player page, e-mail"},
        {113, 788, "player page, VCD/AVI"},         {116, 782, "player page, screen saver"},
    };
    for (const auto& c : cases) {
        const art::BitmapArt* button = art::FindBitmapArt(c.bitmap);
        // Fatal, since button->word is read next.
        ASSERT_NE(button, nullptr) << c.where;
        EXPECT_NE(LoadStringResource(c.tip).find(button->word), std::string::npos)
            << "tip " << c.tip << " names the " << c.where << " button \"" << button->word << "\"";
    }
    // Words of buttons that do not exist.
    for (int32_t id = kFirstTipOfTheDay; id < kFirstTipOfTheDay + kTipOfTheDayCount; ++id) {
        // The search is for the exact phrase, upper and lower case included, full stop and all:
        // "Download more." does not match a tip that says "Download more templates".
        for (const char* gone : {"Record New", "Send Email", "Make Screensaver", "Make VCD/AVI",
                                 "With Decoration", "Download more.", "Interactive category"}) {
            EXPECT_EQ(LoadStringResource(id).find(gone), std::string::npos) << "tip " << id << ": " << gone;
        }
    }
}

}  // namespace
}  // namespace tarveny
