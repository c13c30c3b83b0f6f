#include <gtest/gtest.h>

#include <filesystem>

#include "core/music_bundle/music_bundle.h"
#include "core/sound/mp3_frames.h"
#include "show/template/music_slot.h"
#include "show/template/photo_slot.h"
#include "show/template/quintaloe_template.h"
#include "show/template/text_item.h"
#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_placeholders.h"
#include "tests/show/swf/swf_test_movies.h"
#include "tests/support/test_jpeg.h"
#include "tests/show/document/document_fixtures.h"

namespace tarveny {
namespace {

using namespace test;

class TemplateCreationTest : public DocumentTest {
protected:
    std::string WriteMovie(const std::string& name, const TemplateMovieSpec& spec) {
        std::filesystem::create_directories(movies_);
        const std::string path = (movies_ / name).string();
        WriteTestFile(path, MakeTemplateMovie(spec));
        return path;
    }
    static TemplateMovieSpec Pictures(int count) {
        TemplateMovieSpec spec;
        spec.photoSlots.assign(static_cast<std::size_t>(count), {16, 12});
        return spec;
    }
    // A "caption50" placeholder, when asked for, before the pictures.
    std::string WriteCaptionsFirstMovie(const std::string& name, int pictures, bool captions) {
        std::vector<SwfTag> tags;
        uint16_t id = 1;
        if (captions) {
            tags.push_back(EditTextWith(id++, KvTextPlaceholder("caption50", 40)));
        }
        for (int picture = 0; picture < pictures; ++picture) {
            tags.push_back(DefineBitsJpeg2(id++, MakeTestJpeg(16, 12)));
        }
        std::filesystem::create_directories(movies_);
        const std::string path = (movies_ / name).string();
        WriteTestFile(path, MovieOf(tags));
        return path;
    }
    // What the folders around the movies hold.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(environment_.Root() / "designs")) {
            names.push_back(entry.path().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path movies_ = environment_.Root() / "designs" / "movies";
};

TEST_F(TemplateCreationTest, FiftyCaptionsMakeFiftySlotsActive) {
    for (const bool captions : {true, false}) {
        QuintaloeTemplate made;
        ASSERT_EQ(made.CreateFromMovie(WriteCaptionsFirstMovie("sixty.swf", 60, captions)), "");
        ASSERT_EQ(made.CountPhotoSlots(), 60);
        EXPECT_EQ(made.CountActivePhotoSlots(), captions ? 50 : 0);
        EXPECT_EQ(made.GetPhotoSlot(0)->GetSlotName(), "Photo Slot 1");
        EXPECT_EQ(made.GetPhotoSlot(0)->GetSlotWidth(), 16);
        EXPECT_EQ(made.GetCardType(), 3);
        EXPECT_EQ(made.GetName(), "Unknown");
        EXPECT_EQ(made.GetPreviewPicture().GetWidth(), 125);
    }
}

TEST_F(TemplateCreationTest, TextsGetTheirDefaultsAndAMovieWithoutPicturesIsType2) {
    TemplateMovieSpec spec;
    spec.texts = {"title", "bCol", "Colors", "Transition"};
    spec.variables = {"mood"};
    spec.decorations = {"bground"};
    QuintaloeTemplate made;
    ASSERT_EQ(made.CreateFromMovie(WriteMovie("texts.swf", spec)), "");
    EXPECT_EQ(made.GetCardType(), 2);
    EXPECT_EQ(made.FindTextItem("bCol")->GetText(), "0xFFFFFF");
    EXPECT_EQ(made.FindTextItem("Colors")->GetDefaultText(), "000000,000000,000000,000000,000000,000000");
    EXPECT_EQ(made.FindTextItem("Transition")->GetDefaultText().substr(0, 9), "0,1,2,3,4");
    EXPECT_EQ(made.FindTextItem("title")->GetPrompt(), "Type text here");
    EXPECT_EQ(made.CountPictureLists(), 1);
    EXPECT_NE(made.FindDecorationByName("kvbground"), nullptr);
    EXPECT_TRUE(ItemsPointAtTheirPlaces(made));
}

TEST_F(TemplateCreationTest, ReplaceMovieKeepsItemsByIndex) {
    struct Case {
        int pictures;
        int slots;
    };
    for (const Case& test : {Case{3, 3}, Case{7, 7}}) {
        QuintaloeTemplate made;
        TemplateMovieSpec five = Pictures(5);
        five.music = true;
        ASSERT_EQ(made.CreateFromMovie(WriteMovie("five.swf", five)), "");
        made.GetPhotoSlot(0)->SetSlotName("Kept");
        TemplateMovieSpec next = Pictures(test.pictures);
        next.texts.insert(next.texts.begin(), "moved_title");
        next.music = true;
        ASSERT_EQ(made.ReplaceMovie(WriteMovie("next.swf", next)), "");
        EXPECT_EQ(made.CountPhotoSlots(), test.slots);
        EXPECT_EQ(made.GetPhotoSlot(0)->GetSlotName(), "Kept");
        EXPECT_EQ(made.CountTextItems(), 1);
        EXPECT_NE(made.FindTextItem("moved_title"), nullptr);
        EXPECT_TRUE(ItemsPointAtTheirPlaces(made)) << "the sound moved with the texts";
        EXPECT_GT(made.GetMusicSampleCount(), 0);
    }
}

TEST_F(TemplateCreationTest, MusicBesideTheMovieBecomesItsSound) {
    TemplateMovieSpec spec = Pictures(1);
    spec.music = true;
    const std::string movie = WriteMovie("song_show.swf", spec);
    MusicBundle bundle;
    bundle.title = "Waltz";
    bundle.author = "Anon";
    bundle.layout = MusicLayout::Plain;
    bundle.music = ToneMp3(22050, 2, 1.0);
    ASSERT_TRUE(bundle.Save((movies_ / "song_show.ap3").string()));
    const auto before = Listing();

    QuintaloeTemplate made;
    ASSERT_EQ(made.CreateFromMovie(movie), "");
    EXPECT_EQ(made.GetTemplateMusicTitle(), "Waltz");
    EXPECT_EQ(made.GetTemplateMusicAuthor(), "Anon");
    EXPECT_EQ(made.GetMusicSampleRate(), 22050);
    EXPECT_EQ(made.GetMusicChannels(), 2);
    EXPECT_EQ(made.GetMusicSampleCount(), WalkMp3Frames(bundle.music).totalSamples);
    EXPECT_EQ(Listing(), before) << "nothing written beside the movie";
}

TEST_F(TemplateCreationTest, AnUnreadableMovieSaysSo) {
    std::filesystem::create_directories(movies_);
    WriteTestFile(movies_ / "broken.swf", std::string("CWS\x06garbage"));
    QuintaloeTemplate made;
    EXPECT_FALSE(made.CreateFromMovie((movies_ / "broken.swf").string()).empty());
    EXPECT_FALSE(made.CreateFromMovie((movies_ / "missing.swf").string()).empty());
    EXPECT_EQ(made.GetItemCount(), 0);
    QuintaloeTemplate kept;
    ASSERT_EQ(kept.CreateFromMovie(WriteMovie("one.swf", Pictures(1))), "");
    EXPECT_FALSE(kept.ReplaceMovie((movies_ / "missing.swf").string()).empty());
    EXPECT_EQ(kept.CountPhotoSlots(), 1);
    EXPECT_FALSE(kept.GetMovieBytes().empty());
}

}  // namespace
}  // namespace tarveny
