/*
 * Plays small movies built in memory and checks what the player holds after each step: its display
 * list, current frame, variables, field texts, clock and background. Movies are written as lists
 * of tags per frame, loaded through the test helpers and driven by Advance or the goto calls.
 * Frame indexes count from 0, and the display list stays empty until a first Advance or goto
 * enters frame 0. Describe turns the list into one string, so that a comparison covers depths,
 * characters, positions and object identity together.
 */
#include "flash/player/swf_player.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_text_tags.h"
#include "tests/flash/flash_test_movies.h"

namespace tarveny {
namespace {

using test::PixelRect;
using test::Place;

// The display list of a clip as text: "depth:character@x,y#instance" in depth order, with
// the children of sprites in brackets.
std::string Describe(const MovieClip& clip, bool withInstances = true) {
    std::ostringstream text;
    for (const auto& [depth, object] : clip.Objects()) {
        // Translations are in twips, 20 to a pixel, and the integer division drops any part of a
        // pixel. A shift of 30 twips would print as 1.
        const SwfMatrix& matrix = object->Properties().matrix;
        text << depth << ":" << object->CharacterId() << "@" << matrix.translateX.value / 20 << ","
             << matrix.translateY.value / 20;
        if (withInstances) {
            text << "#" << object->InstanceNumber();
        }
        if (object->Clip() != nullptr) {
            text << "[" << Describe(*object->Clip(), withInstances) << "]";
        }
        // The blank also follows the last entry, so expected strings must end in one, also before
        // a closing bracket.
        text << " ";
    }
    return text.str();
}

std::vector<uint8_t> ChangingMovie() {
    const SwfTag red = test::SolidRectangle(1, PixelRect(0, 0, 10, 10), {255, 0, 0, 255});
    const SwfTag green = test::SolidRectangle(2, PixelRect(0, 0, 10, 10), {0, 255, 0, 255});
    const SwfTag blue = test::SolidRectangle(3, PixelRect(0, 0, 10, 10), {0, 0, 255, 255});
    // A place tag with both move and a character replaces what stands at the depth. No matrix is
    // set, so character 3 takes over the translation of character 2, x 20.
    SwfPlaceObject replace;
    replace.depth = 2;
    replace.move = true;
    replace.characterId = 3;
    return test::MovieOfFrames({
        {red, green, blue, FrameLabel("Begin"), Place(1, 1), Place(2, 2, test::Translation(20, 0))},
        {test::Move(1, test::Translation(5, 5))},
        {PlaceObject2(replace), RemoveObject2(1), FrameLabel("Third")},
        {Place(1, 1, test::Translation(7, 0))},
    });
}

TEST(SwfPlayerTest, FrameOneAppearsAtTheFirstAdvance) {
    auto player = test::PlayerOf(ChangingMovie());
    // CurrentFrame is 0 both before and after the first advance; the empty display list is what
    // tells the two states apart.
    EXPECT_EQ(player->CurrentFrame(), 0);
    EXPECT_TRUE(player->Root()->Objects().empty());
    player->Advance();
    EXPECT_EQ(Describe(*player->Root()), "1:1@0,0#1 2:2@20,0#2 ");
}

TEST(SwfPlayerTest, PlacesMovesReplacesAndRemovesAcrossFrames) {
    auto player = test::PlayerOf(ChangingMovie());
    // Instance numbers show which objects survive. The move in frame 2 keeps #1, the replacement
    // in frame 3 makes #3, and placing character 1 again in frame 4 makes #4, because the old
    // object was removed.
    const std::string expected[] = {
        "1:1@0,0#1 2:2@20,0#2 ",
        "1:1@5,5#1 2:2@20,0#2 ",
        "2:3@20,0#3 ",
        "1:1@7,0#4 2:3@20,0#3 ",
        // Back at frame 1, depth 1 keeps its object (the same character stands there);
        // depth 2 held another character, so its object is new.
        "1:1@0,0#4 2:2@20,0#5 ",
    };
    for (const std::string& list : expected) {
        player->Advance();
        EXPECT_EQ(Describe(*player->Root()), list) << "frame " << player->CurrentFrame();
    }
}

TEST(SwfPlayerTest, GotoGivesTheListThatSteppingGives) {
    // All 16 pairs run, so jumps forwards, backwards and to the current frame are covered. Each
    // pair needs two new players, as the earlier steps would otherwise change the result.
    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(to));
            auto stepped = test::PlayerOf(ChangingMovie());
            for (int frame = 0; frame <= to; ++frame) {
                stepped->Advance();
            }
            auto jumped = test::PlayerOf(ChangingMovie());
            for (int frame = 0; frame <= from; ++frame) {
                jumped->Advance();
            }
            jumped->GotoFrame(to);
            EXPECT_EQ(jumped->CurrentFrame(), to);
            // Instance numbers are left out because they depend on the route: a player that went
            // through frame 3 and came back has used up more of them.
            EXPECT_EQ(Describe(*jumped->Root(), false), Describe(*stepped->Root(), false));
        }
    }
}

TEST(SwfPlayerTest, GoingBackKeepsObjectsOfTheSameCharacterAtTheirDepth) {
    auto player = test::PlayerOf(ChangingMovie());
    player->Advance();
    player->Advance();
    // Depth 2 holds character 2 in both of the first two frames, so the way back must not rebuild
    // it, while depth 1 has to return from 5,5 to 0,0.
    const uint32_t kept = player->Root()->Objects().at(2)->InstanceNumber();
    player->GotoFrame(0);
    EXPECT_EQ(player->Root()->Objects().at(2)->InstanceNumber(), kept);
    EXPECT_EQ(Describe(*player->Root(), false), "1:1@0,0 2:2@20,0 ");
}

TEST(SwfPlayerTest, HostGotosClampAndEnterTheFirstFrameFirst) {
    auto player = test::PlayerOf(ChangingMovie());
    // No Advance comes first, so the goto itself has to enter the movie. Index 99 becomes 3, the
    // last of four frames, and -5 becomes 0.
    player->GotoFrame(99);
    EXPECT_EQ(player->CurrentFrame(), 3);
    player->GotoFrame(-5);
    EXPECT_EQ(player->CurrentFrame(), 0);
    EXPECT_TRUE(player->IsPlaying());
}

TEST(SwfPlayerTest, LabelsAreFoundWithoutCaseInTheTargetsTimeline) {
    const SwfTag sprite = test::SpriteOfFrames(
        10, {{FrameLabel("Idle")}, {}, {FrameLabel("Wave")}});
    SwfPlaceObject named;
    named.depth = 5;
    named.characterId = 10;
    named.name = "Hand";
    std::vector<test::FrameTags> frames = {{sprite, PlaceObject2(named)}, {FrameLabel("Second")}};
    auto player = test::PlayerOf(test::MovieOfFrames(frames));
    // Stopping the root before any frame is entered lets the last check show that label gotos do
    // not start it again.
    player->StopPlay();
    player->TGotoLabel("_root", "SECOND");
    EXPECT_EQ(player->CurrentFrame(), 1);
    // An unknown label leaves the frame as it is, and so does an unknown target further down.
    player->TGotoLabel("/", "nowhere");
    EXPECT_EQ(player->CurrentFrame(), 1);
    // The sprite was placed in the first frame and nothing removes it in the second, so the path
    // still finds it. "Wave" labels its third frame, index 2.
    player->TGotoLabel("/hand", "wave");
    const MovieClip* hand = player->Root()->ChildClipNamed("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->CurrentFrame(), 2u);
    player->TGotoLabel("/nobody", "wave");
    EXPECT_FALSE(player->IsPlaying());
}

TEST(SwfPlayerTest, TheRootLoopsUnlessStopped) {
    auto player = test::PlayerOf(test::MovieOfFrames({{}, {}, {}}));
    // Three frames wrap from index 2 to 0. The advance after StopPlay leaves index 1, and Play
    // goes on from there to 2.
    const int expected[] = {0, 1, 2, 0, 1};
    for (const int frame : expected) {
        player->Advance();
        EXPECT_EQ(player->CurrentFrame(), frame);
    }
    player->StopPlay();
    player->Advance();
    EXPECT_EQ(player->CurrentFrame(), 1);
    player->Play();
    player->Advance();
    EXPECT_EQ(player->CurrentFrame(), 2);
}

TEST(SwfPlayerTest, NestedSpritesStepWithTheirOwnTimelines) {
    const SwfTag dot = test::SolidRectangle(1, PixelRect(0, 0, 2, 2), {0, 0, 0, 255});
    const SwfTag inner = test::SpriteOfFrames(
        2, {{Place(1, 1)}, {test::Move(1, test::Translation(1, 0))}});
    const SwfTag outer = test::SpriteOfFrames(
        3, {{Place(2, 1)}, {}, {test::Move(1, test::Translation(0, 9))}});
    // The root has a single frame, yet its sprites keep stepping. The inner clip has two frames
    // and the outer three, so at the fourth step the outer is back at its first frame. It keeps
    // inner clip #2, which goes on to its second frame (x 1) and does not restart.
    auto player = test::PlayerOf(test::MovieOfFrames({{dot, inner, outer, Place(3, 1)}}));
    const std::string expected[] = {
        "1:3@0,0#1[1:2@0,0#2[1:1@0,0#3 ] ] ",
        "1:3@0,0#1[1:2@0,0#2[1:1@1,0#3 ] ] ",
        "1:3@0,0#1[1:2@0,9#2[1:1@0,0#3 ] ] ",
        "1:3@0,0#1[1:2@0,0#2[1:1@1,0#3 ] ] ",
    };
    for (const std::string& list : expected) {
        player->Advance();
        EXPECT_EQ(Describe(*player->Root()), list);
    }
}

TEST(SwfPlayerTest, VariablePathsMeetInTheirClips) {
    SwfPlaceObject named;
    named.depth = 1;
    named.characterId = 2;
    named.name = "mc";
    auto player = test::PlayerOf(test::MovieOfFrames(
        {{test::SpriteOfFrames(2, {{}}), PlaceObject2(named)}}));
    player->Advance();
    EXPECT_EQ(player->GetVariable("finish"), "");
    const struct {
        const char* setAs;
        const char* readAs;
    } cases[] = {
        {"finish", "_root.finish"}, {"_root.finish", "/:finish"}, {"/:finish", "_level0.finish"},
        {"_level0.finish", "FINISH"}, {"mc.v", "/mc:v"}, {"/mc:v", "_root.mc.v"},
    };
    // Each case writes a new number, so a read that finds the value of an earlier case fails.
    int value = 0;
    for (const auto& c : cases) {
        const std::string text = std::to_string(++value);
        player->SetVariable(c.setAs, text);
        EXPECT_EQ(player->GetVariable(c.readAs), text) << c.setAs << " / " << c.readAs;
    }
    // The value written as mc.v belongs to the clip, so the root's own v is still unset and reads
    // as an empty string. A write to a clip that does not exist is dropped.
    EXPECT_EQ(player->GetVariable("v"), "");
    EXPECT_EQ(player->GetVariable("nobody.v"), "");
    player->SetVariable("nobody.v", "lost");
    EXPECT_EQ(player->GetVariable("nobody.v"), "");
}

TEST(SwfPlayerTest, NamesKeepTheirCaseFromVersionSeven) {
    auto player = test::PlayerOf(test::MovieOfFrames(
        {{}}, {.version = 7, .widthPixels = 100, .heightPixels = 100, .framesPerSecond = 12}));
    player->SetVariable("Finish", "1");
    EXPECT_EQ(player->GetVariable("Finish"), "1");
    // In a version 7 movie "finish" is another variable than "Finish" and is unset; the default
    // movie above finds "finish" as "FINISH".
    EXPECT_EQ(player->GetVariable("finish"), "");
}

SwfTag BoundField(uint16_t id, const std::string& variable, const std::string& initialText) {
    SwfEditText field;
    field.bounds = PixelRect(0, 0, 100, 20);
    field.variableName = variable;
    field.initialText = initialText;
    return DefineEditText(id, field);
}

TEST(SwfPlayerTest, BoundFieldsShowTheirVariablesOrLendThemTheirText) {
    auto player = test::PlayerOf(test::MovieOfFrames(
        {{BoundField(1, "_root.title", "Default title"), BoundField(2, "caption", "Caption text"),
          Place(1, 1), Place(2, 2)}}));
    // The variable is set before the field exists, so the field takes this value when it is
    // placed. "caption" has no value by then, so that field's initial text becomes the variable's
    // value.
    player->SetVariable("title", "Set before frame 1");
    player->Advance();
    const auto& objects = player->Root()->Objects();
    EXPECT_EQ(player->TextOf(*objects.at(1)), "Set before frame 1");
    EXPECT_EQ(player->TextOf(*objects.at(2)), "Caption text");
    EXPECT_EQ(player->GetVariable("caption"), "Caption text");
    player->SetVariable("caption", "Changed");
    EXPECT_EQ(player->TextOf(*objects.at(2)), "Changed");
}

TEST(SwfPlayerTest, AFieldPlacedBesideAKeptClipBindsToAVariableOfThatClip) {
    SwfPlaceObject named;
    named.depth = 1;
    named.characterId = 2;
    named.name = "mc";
    auto player = test::PlayerOf(test::MovieOfFrames(
        {{test::SpriteOfFrames(2, {{}}), BoundField(3, "_root.mc.v", "Inside mc"),
          PlaceObject2(named)},
         {Place(3, 2)}}));
    player->Advance();
    // The second advance places the field while the clip from frame 1 is still there. The path
    // must lead to that existing clip for the initial text to become its variable v.
    player->Advance();
    EXPECT_EQ(player->GetVariable("mc.v"), "Inside mc");
    EXPECT_EQ(player->TextOf(*player->Root()->Objects().at(2)), "Inside mc");
}

TEST(SwfPlayerTest, ClocksGiveThePlayersTime) {
    auto framed = test::PlayerOf(test::MovieOfFrames({{}, {}}));
    // Without a clock of its own the player counts steps, not frame indexes: the two-frame movie
    // has looped by the third step.
    for (int step = 0; step < 3; ++step) {
        framed->Advance();
    }
    EXPECT_EQ(framed->Milliseconds(), 250);  // 3 frames at 12 a second

    auto clock = std::make_shared<ManualPlayerClock>();
    auto clocked = test::PlayerOf(test::MovieOfFrames({{}, {}}), clock);
    // The clock is shared with the player, so a time set after the player was made is still seen.
    clock->Set(1234);
    clocked->Advance();
    EXPECT_EQ(clocked->Milliseconds(), 1234);

    // The rate is 1/256, the smallest step above zero in an 8.8 number, and must come back without
    // being rounded to zero.
    auto zeroRate = test::PlayerOf(test::MovieOfFrames(
        {{}}, {.version = 6, .widthPixels = 10, .heightPixels = 10, .framesPerSecond = 1.0 / 256}));
    EXPECT_NEAR(zeroRate->FrameRate(), 1.0 / 256, 1e-9);
}

TEST(SwfPlayerTest, ActionScript3MoviesShowOnlyTheirBackground) {
    // Bit 0x08 of the FileAttributes flags marks an ActionScript 3 movie. The rectangle is defined
    // and placed as usual, but the display list must stay empty.
    const SwfTag fileAttributes{SwfTagCode::FileAttributes, {0x08, 0, 0, 0}};
    auto player = test::PlayerOf(test::MovieOfFrames(
        {{fileAttributes, SetBackgroundColor({1, 2, 3}),
          test::SolidRectangle(1, PixelRect(0, 0, 10, 10), {0, 0, 0, 255}), Place(1, 1)}},
        {.version = 9, .widthPixels = 100, .heightPixels = 100, .framesPerSecond = 12}));
    player->Advance();
    EXPECT_TRUE(player->Root()->Objects().empty());
    EXPECT_EQ(player->BackgroundColor(), 0x010203u);
}

TEST(SwfPlayerTest, BackgroundColourOverridesTheMoviesUntilReset) {
    auto player = test::PlayerOf(test::MovieOfFrames({{SetBackgroundColor({0x12, 0x34, 0x56})}}));
    // The movie's colour is known without an advance. -1 takes the override away, and a movie with
    // no background tag gives white.
    EXPECT_EQ(player->BackgroundColor(), 0x123456u);
    player->SetBackgroundColor(0xABCDEF);
    EXPECT_EQ(player->BackgroundColor(), 0xABCDEFu);
    player->SetBackgroundColor(-1);
    EXPECT_EQ(player->BackgroundColor(), 0x123456u);
    auto plain = test::PlayerOf(test::MovieOfFrames({{}}));
    EXPECT_EQ(plain->BackgroundColor(), 0xFFFFFFu);
}

TEST(SwfPlayerTest, InstanceNumbersAreNeverGivenTwiceAlsoAcrossMovies) {
    auto player = test::PlayerOf(ChangingMovie());
    player->Advance();
    const uint32_t last = player->Root()->Objects().at(2)->InstanceNumber();
    ASSERT_TRUE(player->Load(ChangingMovie()));
    player->Advance();
    // The first movie used numbers up to 2. The count goes on over Load, so an old number cannot
    // be mistaken for an object of the new movie.
    EXPECT_GT(player->Root()->Objects().at(1)->InstanceNumber(), last);
}

TEST(SwfPlayerTest, ALoadThatFailsLeavesNoMovie) {
    auto player = test::PlayerOf(ChangingMovie());
    player->SetVariable("finish", "1");
    // These bytes do not start with an SWF signature. The failed load also drops the movie that
    // was there, together with its variables, and Advance must then cope with having no movie.
    EXPECT_FALSE(player->Load({'G', 'I', 'F', '8', '9', 'a'}));
    EXPECT_FALSE(player->HasMovie());
    EXPECT_EQ(player->GetVariable("finish"), "");
    EXPECT_FALSE(player->LoadFile("/nonexistent/movie.swf"));
    player->Advance();
    EXPECT_EQ(player->TotalFrames(), 0);
}

}  // namespace
}  // namespace tarveny
