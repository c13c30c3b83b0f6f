#include "resources/strings/string_resources.h"

#include "platform/maker_addresses.h"
#include "tests/support/scoped_memory_profile.h"

namespace tarveny {
namespace {

TEST(StringResourcesTest, TheAboutItemAndEveryTipExist) {
    EXPECT_EQ(LoadStringResource(101), "&About Tarveny...");
    for (int32_t id = kFirstTipOfTheDay; id < kFirstTipOfTheDay + kTipOfTheDayCount; ++id) {
        EXPECT_FALSE(LoadStringResource(id).empty()) << id;
    }
    EXPECT_TRUE(LoadStringResource(102).empty());
    EXPECT_TRUE(LoadStringResource(120).empty());
}

TEST(StringResourcesTest, ForumTipsEndWithTheForumAddressSetting) {
    test::ScopedMemoryProfile profile;
    EXPECT_TRUE(LoadStringResource(110).ends_with(std::string("forum\n") + kDefaultForumAddress));
    profile.Get().SetString("Settings", "ForumAddress", "https://forum.example/tarveny");
    EXPECT_TRUE(LoadStringResource(110).ends_with("https://forum.example/tarveny"));
    EXPECT_TRUE(LoadStringResource(112).ends_with("this forum at https://forum.example/tarveny"));
}

}  // namespace
}  // namespace tarveny
