/*
 * Tables of inputs and expected results pin down how FitMovieInArea scales and centres the movie
 * and how PlayerTitle shortens a title.
 */
#include "pages/player_layout.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

struct FitCase {
    PixelRect area;
    PixelRect movie;
};

TEST(PlayerLayoutTest, TheMovieFitsItsAreaAtMostAtItsDesignSize) {
    // The design size is 732 by 549. A 600 by 600 area gives 600 by 450 with its top at (600 -
    // 450) / 2 = 75. A 900 by 400 area gives 533 by 400, and the left edge of 183.5 is cut to 183.
    const FitCase cases[] = {
        {{0, 0, 600, 600}, {0, 75, 600, 525}},
        {{0, 0, 900, 400}, {183, 0, 716, 400}},
        {{0, 0, 1000, 800}, {134, 125, 866, 674}},
        {{10, 20, 742, 569}, {10, 20, 742, 569}},
        {{100, 50, 700, 650}, {100, 125, 700, 575}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const FitCase& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.area.Width() << " x " << test.area.Height());
        EXPECT_EQ(FitMovieInArea(test.area), test.movie);
    }
}

TEST(PlayerLayoutTest, TheTitleShowsBlanksForUnderscoresAndIsCutAfterSixtyCharacters) {
    const std::string sixty(60, 'a');
    const std::string sixtyUmlauts = [] {
        std::string text;
        for (int i = 0; i < 60; ++i) {
            // Each pass adds one letter of two UTF-8 bytes, so the text has 120 bytes but 60
            // characters: the limit counts characters.
            text += "\xC3\xA4";
        }
        return text;
    }();
    const struct {
        std::string title;
        std::string shown;
    } cases[] = {
        {"My_summer_holiday", "My summer holiday"},
        {sixty, sixty},
        {sixty + "b", sixty + "..."},
        {sixtyUmlauts, sixtyUmlauts},
        {sixtyUmlauts + "\xC3\xB6", sixtyUmlauts + "..."},
        {"", ""},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(PlayerTitle(test.title), test.shown);
    }
}

}  // namespace
}  // namespace tarveny
