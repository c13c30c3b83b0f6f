// The content check in our own player: every movie of the library plays without a
// complaint, and the template movies answer the editing pages as the program expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "flash/movie/movie_budget.h"
#include "flash/player/event_work.h"
#include "flash/player/swf_player.h"
#include "tests/content/content_check_support.h"
#include "tests/content/template_rewriting.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

constexpr int kPlayedFrames = 600;
constexpr int kEditModeFrames = 30;
constexpr int kFrameRate = 15;

struct FsCommandAt {
    std::string command;
    std::string arguments;
    int frame;
};

// Every template, component and clip-art movie plays untouched by the budgets, with room
// to spare: its busiest frame does less than a quarter of the work an event may do (the
// templates' first frames about a tenth), and the movie, what parsing built of it and what
// its scripts hold take less than a quarter of its bytes.
TEST(ContentPlayerTest, EveryMoviePlays600FramesWithoutADiagnosticWellWithinItsBudgets) {
    const std::vector<test::ContentMovie> movies = test::EveryContentMovie();
    ASSERT_FALSE(movies.empty());
    for (const test::ContentMovie& movie : movies) {
        SCOPED_TRACE(movie.name);
        SwfPlayer player;
        ASSERT_TRUE(player.Load(movie.bytes)) << player.Failure();
        int64_t heapBytes = 0;
        for (int frame = 0; frame < kPlayedFrames && player.HasMovie(); ++frame) {
            player.Advance();
            if (frame % 60 == 59 && player.HasMovie()) {
                heapBytes = std::max(heapBytes, player.BudgetsUsed().heapBytes);
            }
        }
        ASSERT_TRUE(player.HasMovie()) << player.Failure();
        EXPECT_EQ(player.Diagnostics(), MovieDiagnostics{});
        const SwfPlayer::BudgetUse used = player.BudgetsUsed();
        EXPECT_LT(used.mostEventWork, kWorkPerEvent / 4);
        EXPECT_LT(used.parsedBytes + heapBytes, kMovieByteBudget / 4);
    }
}

// The editing pages load a template movie with "movie" = "5": it shows photo 1 still and
// says so with "finish" = "1".
TEST(ContentPlayerTest, InEditModeATemplateFinishesWithin30Frames) {
    for (const test::ContentMovie& movie : test::TemplateMovieFiles()) {
        SCOPED_TRACE(movie.name);
        SwfPlayer player;
        ASSERT_TRUE(player.Load(movie.bytes));
        player.SetVariable("_root.movie", "5");
        int frames = 0;
        while (frames < kEditModeFrames && player.GetVariable("finish") != "1") {
            player.Advance();
            ++frames;
        }
        EXPECT_EQ(player.GetVariable("finish"), "1") << "after " << frames << " frames";
        EXPECT_EQ(player.Diagnostics(), MovieDiagnostics{});
    }
}

TEST(ContentPlayerTest, EveryEditingLabelIsReachedOnTheRoot) {
    for (const test::ContentMovie& movie : test::TemplateMovieFiles()) {
        for (const char* label : {"editCustom", "editTrans", "editIntro", "editEnd", "SpriteInsert", "printing"}) {
            SCOPED_TRACE(movie.name + " " + label);
            SwfPlayer player;
            ASSERT_TRUE(player.Load(movie.bytes));
            player.SetVariable("_root.movie", "5");
            player.Advance();
            player.Advance();
            const std::optional<std::size_t> frame = player.Model()->RootTimeline().FindLabel(label);
            ASSERT_TRUE(frame.has_value());
            player.TGotoLabel("_root", label);
            EXPECT_EQ(player.CurrentFrame(), static_cast<int32_t>(*frame));
            for (int step = 0; step < kEditModeFrames; ++step) {
                player.Advance();
            }
            EXPECT_EQ(player.Diagnostics(), MovieDiagnostics{});
        }
    }
}

// The decorate page's SpriteInsert: a clip at photo 1's place 0 is placed from its texts,
// reports its position, and is selected and dragged by the mouse.
TEST(ContentPlayerTest, SpriteInsertPlacesSelectsAndDragsTheFirstPhotosClip) {
    for (const test::ContentMovie& movie : test::TemplateMovieFiles()) {
        SCOPED_TRACE(movie.name);
        SwfPlayer player;
        ASSERT_TRUE(player.Load(test::Rewritten(
            movie.bytes, {.texts = test::Placement("010", 300, 200, 100, 100, 0),
                          .decorations = {{"1 0", test::ClipBody("Animals/Dog.kvc", {})}}})));
        player.SetVariable("_root.movie", "5");
        player.Advance();
        player.Advance();
        player.TGotoLabel("_root", "SpriteInsert");
        for (int frame = 0; frame < 3; ++frame) {
            player.Advance();
        }
        EXPECT_EQ(player.GetVariable("_root.pos0X"), "300");
        EXPECT_EQ(player.GetVariable("_root.pos0Y"), "200");
        EXPECT_EQ(player.GetVariable("_root.pos1X"), "-100000");

        const int32_t width = 732;
        const int32_t height = 549;
        player.MouseMove({300, 200}, width, height);
        player.MouseDown({300, 200}, width, height);
        player.Advance();
        EXPECT_EQ(player.GetVariable("_root.kvcsel"), "0");
        player.MouseMove({360, 240}, width, height);
        player.Advance();
        player.MouseUp({360, 240}, width, height);
        player.Advance();
        EXPECT_EQ(player.GetVariable("_root.pos0X"), "360");
        EXPECT_EQ(player.GetVariable("_root.pos0Y"), "240");
        EXPECT_EQ(player.Diagnostics(), MovieDiagnostics{});
    }
}

// Played with three photos a second each: every photo starts and finishes in turn, one
// second of frames apart.
TEST(ContentPlayerTest, InPlayModeThePhotosStartAndFinishInTurnAtTheirPace) {
    for (const test::ContentMovie& movie : test::TemplateMovieFiles()) {
        SCOPED_TRACE(movie.name);
        SwfPlayer player;
        ASSERT_TRUE(player.Load(test::WithTexts(movie.bytes, {{"num_active", "3"}, {"auto_jump", "1"}})));
        std::vector<FsCommandAt> photoCommands;
        int frame = 0;
        player.SetFsCommandHandler([&](const std::string& command, const std::string& arguments) {
            if (command == "start" || command == "finish") {
                photoCommands.push_back({command, arguments, frame});
            }
        });
        player.SetVariable("_root.movie", "2");
        for (; frame < kPlayedFrames; ++frame) {
            player.Advance();
        }
        std::vector<std::pair<std::string, std::string>> order;
        for (const FsCommandAt& command : photoCommands) {
            order.emplace_back(command.command, command.arguments);
        }
        EXPECT_EQ(order, (std::vector<std::pair<std::string, std::string>>{
                             {"start", "1"}, {"finish", "1"}, {"start", "2"}, {"finish", "2"}, {"start", "3"}, {"finish", "3"}}));
        if (photoCommands.size() == 6) {
            EXPECT_EQ(photoCommands[2].frame - photoCommands[0].frame, kFrameRate);
            EXPECT_EQ(photoCommands[4].frame - photoCommands[2].frame, kFrameRate);
        }
        EXPECT_EQ(player.Diagnostics(), MovieDiagnostics{});
    }
}

// A sound clip at photo 2's place 3 plays while photo 2 shows and asks the host for sound
// 4 (its place plus one).
TEST(ContentPlayerTest, ASoundClipOfTheSecondPhotoRaisesItsSoundDuringThatPhoto) {
    for (const test::ContentMovie& movie : test::TemplateMovieFiles()) {
        SCOPED_TRACE(movie.name);
        std::map<std::string, std::string> texts = test::Placement("023", 300, 200, 100, 100, 0);
        texts.insert({{"num_active", "3"}, {"auto_jump", "1"}});
        SwfPlayer player;
        ASSERT_TRUE(player.Load(test::Rewritten(
            movie.bytes,
            {.texts = texts,
             .decorations = {{"2 3", test::ClipBody("Crowd Sound/Applause.kvc", {{"type", "1"}, {"delay", "0"}})}}})));
        std::vector<std::string> commands;
        player.SetFsCommandHandler([&](const std::string& command, const std::string& arguments) {
            commands.push_back(command + " " + arguments);
        });
        player.SetVariable("_root.movie", "2");
        for (int frame = 0; frame < kPlayedFrames; ++frame) {
            player.Advance();
        }
        const auto at = [&commands](const std::string& command) {
            return std::find(commands.begin(), commands.end(), command) - commands.begin();
        };
        ASSERT_LT(at("sound 4"), static_cast<std::ptrdiff_t>(commands.size()));
        EXPECT_LT(at("start 2"), at("sound 4"));
        EXPECT_LT(at("sound 4"), at("finish 2"));
        EXPECT_EQ(std::count(commands.begin(), commands.end(), "sound 4"), 1);
        EXPECT_EQ(player.Diagnostics(), MovieDiagnostics{});
    }
}

}  // namespace
}  // namespace tarveny
