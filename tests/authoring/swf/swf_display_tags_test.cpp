/*
 * Compares display list, button, sprite and control tags with bodies worked out by hand. Each test
 * fills a plain description struct or timeline, passes it to a tag function and checks the
 * resulting body. Optional parts are announced by flag bits or left out, so the first byte or an
 * offset often depends on what follows. Descriptions that cannot be written, such as action code
 * without its closing zero byte, must throw std::invalid_argument.
 */
#include "authoring/swf/swf_display_tags.h"

#include <gtest/gtest.h>

#include <vector>

#include "authoring/swf/swf_control_tags.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(SwfDisplayTagsTest, PlaceObject2WritesOnlyTheFieldsItHas) {
    // The flag byte 0x66 is clip depth 0x40, name 0x20, matrix 0x04 and character 0x02. The matrix
    // takes 31 bits: two zero flags, the width 12 in five bits, then 2000 and 1000 in 12 bits
    // each, padded to the four bytes 18 FA 07 D0.
    SwfPlaceObject place;
    place.depth = 1;
    place.characterId = 5;
    SwfMatrix matrix;
    matrix.translateX = Twips{2000};
    matrix.translateY = Twips{1000};
    place.matrix = matrix;
    place.name = "pic";
    place.clipDepth = 3;
    const SwfTag tag = PlaceObject2(place);
    EXPECT_EQ(tag.code, SwfTagCode::PlaceObject2);
    EXPECT_EQ(tag.body, (Bytes{0x66, 0x01, 0x00, 0x05, 0x00, 0x18, 0xFA, 0x07, 0xD0, 'p', 'i', 'c',
                               0x00, 0x03, 0x00}));

    // Changes an object already at the depth, so no character id is written. The flags 0x19 are
    // ratio 0x10, color transform 0x08 and move 0x01; the identity transform takes the single byte
    // 0x00.
    SwfPlaceObject move;
    move.depth = 2;
    move.move = true;
    move.colorTransform = SwfColorTransform{};
    move.ratio = 7;
    EXPECT_EQ(PlaceObject2(move).body, (Bytes{0x19, 0x02, 0x00, 0x00, 0x07, 0x00}));
}

TEST(SwfDisplayTagsTest, PlaceObject2WritesSwf6ClipActions) {
    SwfPlaceObject place;
    place.depth = 2;
    place.characterId = 5;
    // The third member is the key code, written only for the key press event. There it counts
    // toward the record's size, which is why that entry has size 3 for two action bytes. The field
    // of used events is the union of both entries, 0x00020003, and four zero bytes end the list.
    place.clipActions.push_back({SwfClipEvent::Load | SwfClipEvent::EnterFrame, 0, {0x07, 0x00}});
    place.clipActions.push_back({static_cast<uint32_t>(SwfClipEvent::KeyPress), 13, {0x06, 0x00}});
    const Bytes expected{0x82, 0x02, 0x00, 0x05, 0x00,
                         0x00, 0x00,                          // reserved
                         0x03, 0x00, 0x02, 0x00,              // every event used
                         0x03, 0x00, 0x00, 0x00,              // load and enter frame
                         0x02, 0x00, 0x00, 0x00, 0x07, 0x00,  // stop
                         0x00, 0x00, 0x02, 0x00,              // key press
                         0x03, 0x00, 0x00, 0x00, 13,   0x06, 0x00,
                         0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(PlaceObject2(place).body, expected);
}

TEST(SwfDisplayTagsTest, DefineButton2PointsAtItsConditionActions) {
    SwfButtonRecord record;
    record.states = SwfButtonState::Up | SwfButtonState::Over | SwfButtonState::Down |
                    SwfButtonState::HitTest;
    record.characterId = 5;
    SwfButtonAction click{static_cast<uint16_t>(SwfButtonCondition::OverDownToOverUp), 0,
                          {0x06, 0x00}};
    // The offset 0x0A counts from its own position at byte 3, so it points to byte 13, just past
    // the zero byte that ends the records. The lone condition has size 0 because it is the last.
    const SwfTag tag = DefineButton2(4, {record}, {click});
    EXPECT_EQ(tag.code, SwfTagCode::DefineButton2);
    EXPECT_EQ(tag.body, (Bytes{0x04, 0x00, 0x00, 0x0A, 0x00, 0x0F, 0x05, 0x00, 0x01, 0x00, 0x00,
                               0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x06, 0x00}));

    SwfButtonAction key{static_cast<uint16_t>(SwfButtonCondition::OverDownToIdle), 65,
                        {0x07, 0x00}};
    const SwfTag two = DefineButton2(4, {record}, {click, key});
    // The first condition gives its size; the second, the last, gives 0.
    const Bytes conditions(two.body.begin() + 13, two.body.end());
    // Size 6 covers the size field, the condition and two action bytes. The key sits above the
    // nine condition bits: 65 << 9 = 0x8200, and with the 0x0100 condition this gives 0x8300,
    // stored as 00 83.
    EXPECT_EQ(conditions, (Bytes{0x06, 0x00, 0x08, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x83, 0x07,
                                 0x00}));
}

TEST(SwfDisplayTagsTest, DefineSpriteNestsATimeline) {
    SwfTimeline timeline;
    // The label's tag header is 43 << 6 | 2 = 0x0AC2, stored as C2 0A. Two ShowFrame tags match
    // the frame count 2, and the closing 00 00 is the sprite's own End tag.
    timeline.Add(FrameLabel("a"));
    timeline.ShowFrame();
    timeline.ShowFrame();
    EXPECT_EQ(DefineSprite(7, timeline).body,
              (Bytes{0x07, 0x00, 0x02, 0x00, 0xC2, 0x0A, 'a', 0x00, 0x40, 0x00, 0x40, 0x00, 0x00,
                     0x00}));
}

TEST(SwfDisplayTagsTest, FirstFormsOfPlaceRemoveAndButton) {
    SwfMatrix matrix;
    matrix.translateX = Twips{20};
    SwfColorTransform halfRed;
    halfRed.redMultiplier = Fixed8{128};
    // A 6-bit translation pair: 00 00110 010100 000000.
    EXPECT_EQ(PlaceObject(3, 2, matrix).body, (Bytes{0x03, 0x00, 0x02, 0x00, 0x0C, 0xA0, 0x00}));
    const SwfTag tinted = PlaceObject(3, 2, {}, halfRed);
    // Starts after the two-byte character id and depth. Reaching the end right after the transform
    // shows that nothing else was written.
    SwfBitReader reader(tinted.body, 4);
    EXPECT_EQ(ReadMatrix(reader), SwfMatrix{});
    EXPECT_EQ(ReadColorTransform(reader, SwfAlpha::Without), halfRed);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(RemoveObject(3, 2).body, (Bytes{0x03, 0x00, 0x02, 0x00}));

    SwfButtonRecord record;
    record.states = static_cast<uint8_t>(SwfButtonState::Up);
    record.characterId = 5;
    EXPECT_EQ(DefineButton(4, {record}).body,
              (Bytes{0x04, 0x00, 0x01, 0x05, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(DefineButton(4, {record}, {0x06, 0x00}).body.back(), 0x00);
    record.colorTransform = halfRed;
    // The first button form has no color transform in its records, so one that is set is refused
    // rather than dropped.
    EXPECT_THROW(DefineButton(4, {record}), std::invalid_argument);
    EXPECT_THROW(DefineButton(4, {}), std::invalid_argument);
}

TEST(SwfDisplayTagsTest, RefusesMisuse) {
    SwfPlaceObject noCharacter;
    // Neither a character nor the move flag is set, so the tag would have nothing to do.
    EXPECT_THROW(PlaceObject2(noCharacter), std::invalid_argument);
    SwfPlaceObject unended;
    unended.characterId = 1;
    // The action bytes lack the closing 0x00 that every action block needs.
    unended.clipActions.push_back({static_cast<uint32_t>(SwfClipEvent::Load), 0, {0x07}});
    EXPECT_THROW(PlaceObject2(unended), std::invalid_argument);
    EXPECT_THROW(DefineSprite(0, SwfTimeline()), std::invalid_argument);
    EXPECT_THROW(DefineButton2(1, {}, {}), std::invalid_argument);
    SwfButtonRecord stateless;
    stateless.characterId = 2;
    EXPECT_THROW(DefineButton2(1, {stateless}, {}), std::invalid_argument);
    // Records past 64 KiB leave the condition actions out of the offset's reach.
    SwfButtonRecord far;
    far.states = static_cast<uint8_t>(SwfButtonState::Up);
    far.characterId = 2;
    // The large translation needs 21 bits per value, which makes the matrix 7 bytes and each
    // record 13. 6000 records then take 78000 bytes, more than the 16-bit offset can express.
    far.matrix.translateX = Twips{1'000'000};
    const std::vector<SwfButtonRecord> records(6000, far);
    const SwfButtonAction click{static_cast<uint16_t>(SwfButtonCondition::OverDownToOverUp), 0,
                                {0x00}};
    // Without condition actions there is nothing for the offset to reach, so the same records are
    // accepted.
    EXPECT_NO_THROW(DefineButton2(1, records, {}));
    EXPECT_THROW(DefineButton2(1, records, {click}), std::invalid_argument);
    EXPECT_THROW(DoAction({0x07}), std::invalid_argument);
    EXPECT_THROW(ExportAssets({{0, "zero"}}), std::invalid_argument);
}

TEST(SwfControlTagsTest, WritesTheirBodies) {
    EXPECT_EQ(SetBackgroundColor({1, 2, 3}).body, (Bytes{1, 2, 3}));
    EXPECT_EQ(FrameLabel("end").body, (Bytes{'e', 'n', 'd', 0}));
    EXPECT_EQ(ExportAssets({{3, "clip"}, {300, "x"}}).body,
              (Bytes{0x02, 0x00, 0x03, 0x00, 'c', 'l', 'i', 'p', 0x00, 0x2C, 0x01, 'x', 0x00}));
    // 258 is 0x0102, so the two different bytes prove the little-endian order.
    EXPECT_EQ(RemoveObject2(258).body, (Bytes{0x02, 0x01}));
}

}  // namespace
}  // namespace tarveny
