// Hostile movies against the player's budgets: each is made at test time, and each ends in
// a clear refusal (a limit counted, or the movie stopped with the reason) while the test
// goes on. No case asserts a time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "core/swf/swf_action_code.h"
#include "core/swf/swf_compression.h"
#include "flash/avm1/script_engine.h"
#include "flash/movie/movie_budget.h"
#include "flash/player/swf_player.h"
#include "tests/flash/flash_test_movies.h"

namespace tarveny {
namespace {

using BudgetPush = SwfPushValue;

// This is 2 to the power of 24, so a text doubled from one character lands on it exactly, after 24
// rounds.
constexpr int32_t kBudgetLongText = 16 << 20;
constexpr int32_t kBudgetView = 200;

// Runs the callback on a fresh builder and returns the finished bytes, so a script can be written
// in the middle of the movie that holds it.
std::vector<uint8_t> BudgetScript(const std::function<void(ActionBuilder&)>& write) {
    ActionBuilder code;
    write(code);
    return code.Finish();
}

// s doubles until it holds 16 MB.
void BuildBudgetLongText(ActionBuilder& code) {
    // The text stays in the variable s, where later code of the same script, or of a later frame,
    // can read it.
    code.Set("s", "x");
    code.While(as::Var("s").Get("length") < kBudgetLongText,
               [](ActionBuilder& body) { body.Set("s", as::Var("s") + as::Var("s")); });
}

// Blocks of With nested `depth` deep around `inner`, each on the object "o".
SwfActionAssembler NestedWithBlocks(int depth, const SwfActionAssembler& inner) {
    // Builds from the inside out: each round pushes the name, lets GetVariable turn it into the
    // object, and makes everything built so far the body of a new With. A depth of 0 gives back
    // inner unchanged. A With record stores its body's size in 16 bits, so depth times the bytes
    // of one level must stay below 65,536.
    SwfActionAssembler body = inner;
    for (int level = 0; level < depth; ++level) {
        SwfActionAssembler outer;
        outer.Push({BudgetPush::String("o")}).GetVariable().With(body);
        body = outer;
    }
    return body;
}

enum class HostileOutcome {
    Refused = 1,  // a limit refused the deepest level, counted; the movie plays on
    Stopped,      // the movie is unloaded, with the reason
};

struct HostileCase {
    const char* name;
    std::vector<test::FrameTags> frames;
    HostileOutcome outcome;
    // Looked for as a part of the failure text, so a few telling words are enough. Refused cases
    // leave it empty, as it is not read for them.
    const char* reason;  // words of Failure() for a stopped movie
};

// Builds the list anew on each call. Cases that expect Refused go too deep but come to an end by
// themselves once the deepest level is turned down; those that expect Stopped would go on, or
// grow, until a budget ends them.
std::vector<HostileCase> HostileScripts() {
    std::vector<HostileCase> cases;
    SwfActionAssembler callItself;
    // Scripts count frames from 1, so in a movie of one frame this calls the very script that is
    // running.
    callItself.Push({BudgetPush::Integer(1)}).RawRecord(static_cast<uint8_t>(SwfActionCode::Call));
    cases.push_back({"call() of its own frame", {{DoAction(callItself.End().Assemble())}},
                     HostileOutcome::Refused, ""});
    // The second call changes the outcome. When the deepest level is refused, the level above goes
    // on to its own second call, and so does each level on the way back. The calls double with
    // every level, so a limit on depth alone would leave some 2^depth of them to run; the work
    // budget has to end it.
    SwfActionAssembler callItselfTwice;
    callItselfTwice.Push({BudgetPush::Integer(1)}).RawRecord(static_cast<uint8_t>(SwfActionCode::Call));
    callItselfTwice.Push({BudgetPush::Integer(1)}).RawRecord(static_cast<uint8_t>(SwfActionCode::Call));
    cases.push_back({"call() of its own frame twice", {{DoAction(callItselfTwice.End().Assemble())}},
                     HostileOutcome::Stopped, "more work"});
    cases.push_back({"With blocks nested 3000 deep",
                     {{DoAction([] {
                         SwfActionAssembler code;
                         // The name and a member count of 0 are pushed; InitObject turns the count
                         // into an empty object and SetVariable stores it as "o". Every With block
                         // looks that name up, so it has to exist first.
                         code.Push({BudgetPush::String("o"), BudgetPush::Integer(0)}).InitObject().SetVariable();
                         SwfActionAssembler inner;
                         inner.Push({BudgetPush::String("deepest"), BudgetPush::Integer(1)}).SetVariable();
                         // The nested blocks are assembled without an End of their own. Their
                         // bytes are spliced into the script, and the single End follows after
                         // them.
                         code.RawBytes(NestedWithBlocks(3000, inner).Assemble());
                         return code.End().Assemble();
                     }())}},
                     HostileOutcome::Refused, ""});
    cases.push_back({"a function that recurses inside 100 With blocks",
                     {{DoAction([] {
                         SwfActionAssembler code;
                         code.Push({BudgetPush::String("o"), BudgetPush::Integer(0)}).InitObject().SetVariable();
                         SwfActionAssembler recurse;
                         // The pushed 0 is the number of arguments. Pop drops the call's result,
                         // so the operand stack does not grow with it.
                         recurse.Push({BudgetPush::Integer(0), BudgetPush::String("dive")}).CallFunction().Action(SwfActionCode::Pop);
                         // The call sits inside the innermost block, so each level of recursion
                         // adds one function call and 100 open With scopes. Ten levels already
                         // hold 1,000 scopes, which brings the two kinds of nesting together.
                         code.DefineFunction("dive", {}, NestedWithBlocks(100, recurse));
                         code.Push({BudgetPush::Integer(0), BudgetPush::String("dive")}).CallFunction().Action(SwfActionCode::Pop);
                         return code.End().Assemble();
                     }())}},
                     HostileOutcome::Refused, ""});
    cases.push_back({"an endless loop", {{DoAction(BudgetScript([](ActionBuilder& code) {
                         // The body is empty, so the loop's own test and jump must be charged for
                         // the budget to run out.
                         code.While(as::Bool(true), [](ActionBuilder&) {});
                     }))}},
                     HostileOutcome::Stopped, "more work"});
    cases.push_back({"a 16 MB text searched over and over", {{DoAction(BudgetScript([](ActionBuilder& code) {
                         BuildBudgetLongText(code);
                         code.While(as::Bool(true), [](ActionBuilder& body) {
                             // The text holds nothing but "x", so each search for "y" reads all 16
                             // million characters and finds nothing. A round is only a few
                             // actions; the work must be counted by the length searched, or the
                             // loop would run far longer before being stopped.
                             body.Set("at", as::Var("s").Call("indexOf", {"y"}));
                         });
                     }))}},
                     HostileOutcome::Stopped, "more work"});
    cases.push_back({"300 copies of a 16 MB text", {{DoAction(BudgetScript([](ActionBuilder& code) {
                         BuildBudgetLongText(code);
                         code.Set("copies", as::Array({}));
                         code.Set("i", 0);
                         code.While(as::Var("i") < 300, [](ActionBuilder& body) {
                             // Adding the index makes every entry a new text instead of another
                             // reference to s. All 300 would come to about 4.8 GB, asked for
                             // within a single script.
                             body.SetMemberAt(as::Var("copies"), as::Var("i"), as::Var("s") + as::Var("i"));
                             body.Set("i", as::Var("i") + 1);
                         });
                     }))}},
                     HostileOutcome::Stopped, "more work"});
    // Each frame keeps two more copies: the heap passes the movie's budget in a few frames.
    cases.push_back({"16 MB texts kept frame after frame",
                     {{DoAction(BudgetScript([](ActionBuilder& code) {
                          BuildBudgetLongText(code);
                          // Only the first frame creates the array. The third jumps back to frame
                          // 2, not 1, so the array is never emptied and the texts pile up over
                          // many events, each of them small enough to pass by itself.
                          code.Set("kept", as::Array({}));
                      }))},
                      {DoAction(BudgetScript([](ActionBuilder& code) {
                          code.Do(as::Var("kept").Call("push", {as::Var("s") + "a", as::Var("s") + "b"}));
                      }))},
                      {DoAction(BudgetScript([](ActionBuilder& code) { code.GotoAndPlay(2); }))}},
                     HostileOutcome::Stopped, "hold more than"});
    // Every jump back replays the 60,000 frames before it.
    std::vector<test::FrameTags> manyFrames(60'000);
    // Only the first frame holds a script. The other 59,999 are empty, so the cost lies in passing
    // through frames and not in anything they show or run.
    manyFrames.front().push_back(DoAction(BudgetScript([](ActionBuilder& code) {
        code.While(as::Bool(true), [](ActionBuilder& body) {
            body.GotoAndStop(60'000);
            body.GotoAndStop(1);
        });
    })));
    cases.push_back({"jumps to the last of 60,000 frames and back", manyFrames, HostileOutcome::Stopped, "more work"});
    return cases;
}

TEST(SwfPlayerBudgetTest, HostileScriptsEndInAClearRefusal) {
    for (const HostileCase& hostile : HostileScripts()) {
        SCOPED_TRACE(hostile.name);
        auto player = test::PlayerOf(test::MovieOfFrames(hostile.frames));
        // Swallows the trace output, so these movies do not flood the test's log.
        player->SetTraceHandler([](std::string_view) {});
        // Forty frames leave time for the case that grows frame by frame; the loop ends early once
        // the movie has been unloaded.
        for (int frame = 0; frame < 40 && player->HasMovie(); ++frame) {
            player->Advance();
        }
        if (hostile.outcome == HostileOutcome::Stopped) {
            EXPECT_FALSE(player->HasMovie());
            EXPECT_NE(player->Failure().find(hostile.reason), std::string::npos) << player->Failure();
        } else {
            ASSERT_TRUE(player->HasMovie()) << player->Failure();
            EXPECT_TRUE(player->Failure().empty());
            // At least one, since a script may run into the limit more than once.
            EXPECT_GE(player->Diagnostics().limitRefusals, 1);
        }
    }
}

TEST(SwfPlayerBudgetTest, AMouseHandlerThatNeverEndsStopsTheMovie) {
    SwfPlaceObject clip;
    clip.depth = 1;
    clip.characterId = 1;
    clip.name = "mc";
    auto player = test::PlayerOf(test::MovieOfFrames({{test::SpriteOfFrames(1, {{}}), PlaceObject2(clip),
                                                       DoAction(BudgetScript([](ActionBuilder& code) {
        // The frame script only installs the handler and stops, so the first Advance ends normally
        // and the endless loop waits for the mouse.
        code.SetMember(as::Var("mc"), "onMouseDown", as::Function({}, [](ActionBuilder& body) {
                           body.While(as::Bool(true), [](ActionBuilder&) {});
                       }));
        code.Stop();
    }))}}));
    player->SetTraceHandler([](std::string_view) {});
    player->Advance();
    ASSERT_TRUE(player->HasMovie());
    player->MouseDown({10, 10}, kBudgetView, kBudgetView);
    // There is no Advance in between: the handler runs inside MouseDown, and the movie is already
    // unloaded when that call returns.
    EXPECT_FALSE(player->HasMovie());
    EXPECT_NE(player->Failure().find("more work"), std::string::npos) << player->Failure();
    // A stopped movie takes nothing more.
    player->MouseUp({10, 10}, kBudgetView, kBudgetView);
    player->GotoFrame(0);
    EXPECT_FALSE(player->HasMovie());
}

// 33 million empty frames: 66 MB of ShowFrame tags that deflate to some 64 KB.
std::vector<uint8_t> MovieOfEmptyFrames(std::size_t frames) {
    std::vector<uint8_t> movie = SwfMovie({.version = 6, .widthPixels = 100, .heightPixels = 100,
                                           .framesPerSecond = 12})
                                     .Finish();
    // The last two bytes of the finished movie are its End tag. They are taken off here and put
    // back behind the added frames, since frames after an End tag would not be read.
    const std::vector<uint8_t> end(movie.end() - 2, movie.end());
    movie.resize(movie.size() - 2);
    movie.reserve(movie.size() + frames * 2 + 2);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // A tag header is a little-endian 16-bit word with the code in its upper ten bits:
        // ShowFrame is 1, and 1 << 6 is 0x40.
        movie.push_back(0x40);  // ShowFrame, no body
        movie.push_back(0x00);
    }
    movie.insert(movie.end(), end.begin(), end.end());
    // The header gives the length of the whole uncompressed file, lowest byte first. It has to be
    // written after the last tag and before compression, which packs the body.
    const auto length = static_cast<uint32_t>(movie.size());
    for (std::size_t byte = 0; byte < 4; ++byte) {
        movie[kSwfFileLengthOffset + byte] = static_cast<uint8_t>(length >> (8 * byte));
    }
    EXPECT_TRUE(CompressSWF(movie));
    return movie;
}

TEST(SwfPlayerBudgetTest, AMovieThatWouldParseIntoGigabytesIsRefusedAtLoad) {
    const std::vector<uint8_t> movie = MovieOfEmptyFrames(33'000'000);
    // The file itself is small, so the refusal below can only come from what it unpacks and parses
    // into.
    EXPECT_LT(movie.size(), 1u << 20);
    SwfPlayer player;
    EXPECT_FALSE(player.Load(movie));
    EXPECT_FALSE(player.HasMovie());
    EXPECT_NE(player.Failure().find("more than " + MegabytesText(kMovieByteBudget)), std::string::npos)
        << player.Failure();
    // The next movie loads as ever.
    EXPECT_TRUE(player.Load(test::MovieOfFrames({{}})));
    // A successful load also clears the reason left by the refused one.
    EXPECT_TRUE(player.Failure().empty());
}

// FSCommands wait until the scripts are done: a handler sees everything the script did
// after raising them, and may load another movie, whose own commands go on.
TEST(SwfPlayerBudgetTest, FsCommandsReachTheHostOnlyOnceTheScriptsAreDone) {
    const std::vector<uint8_t> first = test::MovieOfFrames({{DoAction(BudgetScript([](ActionBuilder& code) {
        // Raises one command on either side of the assignment. The handler sees "after" already
        // set on the first, which shows that the script ran to its end before any command was
        // delivered.
        code.FsCommand("load", "next");
        code.Set("after", "set after the command");
        code.FsCommand("finish", "old movie");
    }))}});
    const std::vector<uint8_t> second = test::MovieOfFrames({{DoAction(BudgetScript([](ActionBuilder& code) {
        code.FsCommand("finish", "new movie");
    }))}});
    SwfPlayer player;
    ASSERT_TRUE(player.Load(first));
    std::vector<std::string> seen;
    player.SetFsCommandHandler([&](const std::string& command, const std::string& arguments) {
        seen.push_back(command + " " + arguments + " / " + player.GetVariable("after"));
        if (command == "load") {
            // Loading here replaces the movie while its commands are being handed out. The old
            // movie's "finish" is dropped with it and never appears in the list.
            EXPECT_TRUE(player.Load(second));
        }
    });
    player.Advance();
    EXPECT_EQ(seen, (std::vector<std::string>{"load next / set after the command"}));
    player.Advance();
    // The new movie never sets "after", so the text behind the slash is empty.
    EXPECT_EQ(seen, (std::vector<std::string>{"load next / set after the command", "finish new movie / "}));
}

// A host call from the handler runs its scripts at once; what they raise waits for the
// player's next call instead of reaching the handler inside itself.
TEST(SwfPlayerBudgetTest, CommandsRaisedByHostCallsFromTheHandlerWaitForTheNextCall) {
    auto player = test::PlayerOf(test::MovieOfFrames({
        {DoAction(BudgetScript([](ActionBuilder& code) {
            code.FsCommand("first", "1");
            code.Stop();
        }))},
        {DoAction(BudgetScript([](ActionBuilder& code) { code.FsCommand("second", "2"); }))},
    }));
    // Counts the handler calls that are open at once. A command delivered inside another would be
    // logged as "second@2".
    int depth = 0;
    std::vector<std::string> seen;
    player->SetFsCommandHandler([&](const std::string& command, const std::string&) {
        ++depth;
        seen.push_back(command + "@" + std::to_string(depth));
        if (command == "first") {
            // The host counts frames from 0, so this is the second frame, whose script raises
            // "second" while the handler is still busy with "first".
            player->GotoFrame(1);
        }
        --depth;
    });
    player->Advance();
    EXPECT_EQ(seen, (std::vector<std::string>{"first@1"}));
    // Delivers the command that waited. Its "@1" shows that it came from the player's call and not
    // from within the handler.
    player->Advance();
    EXPECT_EQ(seen, (std::vector<std::string>{"first@1", "second@1"}));
}

}  // namespace
}  // namespace tarveny
