/*
 * Checks marker strings, which are padded with spaces to a given room, and the tag that carries a
 * marker as an action; a name or room that would spoil the marker is refused.
 */
#include "authoring/swf/swf_placeholders.h"

#include <gtest/gtest.h>

#include <string>

namespace tarveny {
namespace {

TEST(SwfPlaceholdersTest, PadsMarkersToTheirRoom) {
    EXPECT_EQ(KvTextPlaceholder("caption1", 24), "**kvtext(caption1)      ");
    EXPECT_EQ(KvTextPlaceholder("t", 11), "**kvtext(t)");
    EXPECT_EQ(KvVarPlaceholder("color", 20), "**kvvar(color)      ");
    EXPECT_EQ(SpriteNameMarker("bground"), "**kvbground");
    EXPECT_EQ(KvVarPlaceholder("v", 40).size(), 40u);
}

TEST(SwfPlaceholdersTest, RefusesMarkersThatCannotBeReadBack) {
    // The full marker for caption1 is 18 characters long, so a room of 17 is one short.
    EXPECT_THROW(KvTextPlaceholder("caption1", 17), std::invalid_argument);
    EXPECT_THROW(KvTextPlaceholder("a)b", 40), std::invalid_argument);
    EXPECT_THROW(KvVarPlaceholder("", 40), std::invalid_argument);
    EXPECT_THROW(SpriteNameMarker(std::string("a\0", 2)), std::invalid_argument);
}

TEST(SwfPlaceholdersTest, MarkerTagCarriesTheMarkerInAnInertAction) {
    const SwfTag tag = SpriteMarkerTag(kSpriteStartMarker);
    EXPECT_EQ(tag.code, SwfTagCode::DoAction);
    // 0x96 pushes 11 bytes: a type byte, nine characters and a zero. 0x17 then pops the string, so
    // the stack ends as it began.
    const std::vector<uint8_t> expected{0x96, 0x0B, 0x00, 0x00, '*', '*', 'k', 'v', 's',
                                        't',  'a',  'r',  't',  0x00, 0x17, 0x00};
    EXPECT_EQ(tag.body, expected);
}

}  // namespace
}  // namespace tarveny
