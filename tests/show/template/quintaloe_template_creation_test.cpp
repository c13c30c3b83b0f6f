/*
 * Builds SWF movies in a scratch folder, hands their paths to QuintaloeTemplate, and checks which
 * items, defaults and header values come out. CreateFromMovie and ReplaceMovie answer with an
 * empty string on success and an error text otherwise, so the tests compare their result with "".
 * The fixture writes the movies under one folder, and the sample tests add a second folder beside
 * the program. Each movie has to be on disk before the call that reads it, as do the music bundle
 * and the sample picture that go with one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/coders/file_scrambler.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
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
    // Returns the full path as a string, ready for CreateFromMovie. Writing the same name twice
    // replaces the earlier movie.
    std::string WriteMovie(const std::string& name, const TemplateMovieSpec& spec) {
        std::filesystem::create_directories(movies_);
        const std::string path = (movies_ / name).string();
        WriteTestFile(path, MakeTemplateMovie(spec));
        return path;
    }
    // Equal slots of 16 by 12 pixels. A count of 0 gives an empty slot list, and a negative one
    // would turn into a huge size in the cast.
    static TemplateMovieSpec Pictures(int count) {
        TemplateMovieSpec spec;
        spec.photoSlots.assign(static_cast<std::size_t>(count), {16, 12});
        return spec;
    }
    // A "caption50" placeholder, when asked for, before the pictures.
    std::string WriteCaptionsFirstMovie(const std::string& name, int pictures, bool captions) {
        std::vector<SwfTag> tags;
        // Character ids run on from 1 without gaps: with the caption it takes 1 and 60 pictures
        // take 2 to 61, without it they take 1 to 60.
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
        // The directory iterator gives its entries in no fixed order, so without the sort two
        // listings of the same folder could differ.
        std::sort(names.begin(), names.end());
        return names;
    }

    // This initialiser runs while the fixture is being constructed, before SetUp, so Root() must
    // already give the final folder at that point.
    std::filesystem::path movies_ = environment_.Root() / "designs" / "movies";
};

TEST_F(TemplateCreationTest, FiftyCaptionsMakeFiftySlotsActive) {
    // The same 60 pictures are tried with and without the "caption50" text. The number in that
    // name sets how many slots are active, so 50 of 60 are, and none when the text is absent.
    for (const bool captions : {true, false}) {
        QuintaloeTemplate made;
        ASSERT_EQ(made.CreateFromMovie(WriteCaptionsFirstMovie("sixty.swf", 60, captions)), "");
        ASSERT_EQ(made.CountPhotoSlots(), 60);
        EXPECT_EQ(made.CountActivePhotoSlots(), captions ? 50 : 0);
        EXPECT_EQ(made.GetPhotoSlot(0)->GetSlotName(), "Photo Slot 1");
        EXPECT_EQ(made.GetPhotoSlot(0)->GetSlotWidth(), 16);
        EXPECT_EQ(made.GetCardType(), 3);
        EXPECT_EQ(made.GetName(), "Unknown");
        // The pictures are only 16 pixels wide, so this width belongs to the preview itself and
        // not to a picture of the movie.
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
    // The defaults hang on the text's name: "bCol", "Colors" and "Transition" get values of their
    // own, while "title" shows the general prompt.
    EXPECT_EQ(made.FindTextItem("bCol")->GetText(), "0xFFFFFF");
    EXPECT_EQ(made.FindTextItem("Colors")->GetDefaultText(), "000000,000000,000000,000000,000000,000000");
    EXPECT_EQ(made.FindTextItem("Transition")->GetDefaultText().substr(0, 9), "0,1,2,3,4");
    EXPECT_EQ(made.FindTextItem("title")->GetPrompt(), "Type text here");
    EXPECT_EQ(made.CountPictureLists(), 1);
    // The movie was asked for the word "bground", and the item made from it carries the name with
    // "kv" in front.
    EXPECT_NE(made.FindDecorationByName("kvbground"), nullptr);
    EXPECT_TRUE(ItemsPointAtTheirPlaces(made));
}

TEST_F(TemplateCreationTest, ReplaceMovieKeepsItemsByIndex) {
    struct Case {
        int pictures;
        int slots;
    };
    // Starting from five pictures, three covers a movie with fewer slots and seven one with more.
    for (const Case& test : {Case{3, 3}, Case{7, 7}}) {
        QuintaloeTemplate made;
        TemplateMovieSpec five = Pictures(5);
        five.music = true;
        ASSERT_EQ(made.CreateFromMovie(WriteMovie("five.swf", five)), "");
        // A newly made first slot would be called "Photo Slot 1", so this name shows later that
        // the old item was kept.
        made.GetPhotoSlot(0)->SetSlotName("Kept");
        TemplateMovieSpec next = Pictures(test.pictures);
        // The first movie has no text. MakeTemplateMovie writes pictures, then texts, then the
        // sound, so the added text and the changed number of pictures both shift the sound's
        // position.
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
    // The bundle shares the folder and the base name "song_show" with the movie, which is how the
    // two are matched.
    ASSERT_TRUE(bundle.Save((movies_ / "song_show.ap3").string()));
    // Taken after the movie and the bundle are written, so any further entry must come from
    // CreateFromMovie.
    const auto before = Listing();

    QuintaloeTemplate made;
    ASSERT_EQ(made.CreateFromMovie(movie), "");
    EXPECT_EQ(made.GetTemplateMusicTitle(), "Waltz");
    EXPECT_EQ(made.GetTemplateMusicAuthor(), "Anon");
    EXPECT_EQ(made.GetMusicSampleRate(), 22050);
    EXPECT_EQ(made.GetMusicChannels(), 2);
    // The movie has a sound of its own from the spec. Comparing with the bundle's frames shows
    // that the bundle's music took its place.
    EXPECT_EQ(made.GetMusicSampleCount(), WalkMp3Frames(bundle.music).totalSamples);
    EXPECT_EQ(Listing(), before) << "nothing written beside the movie";
}

TEST_F(TemplateCreationTest, AnUnreadableMovieSaysSo) {
    std::filesystem::create_directories(movies_);
    // The hex escape ends at "g", which is no hex digit, so the version byte is 6. The signature
    // promises a zlib body, which the remaining letters are not.
    WriteTestFile(movies_ / "broken.swf", std::string("CWS\x06garbage"));
    QuintaloeTemplate made;
    EXPECT_FALSE(made.CreateFromMovie((movies_ / "broken.swf").string()).empty());
    EXPECT_FALSE(made.CreateFromMovie((movies_ / "missing.swf").string()).empty());
    EXPECT_EQ(made.GetItemCount(), 0);
    QuintaloeTemplate kept;
    ASSERT_EQ(kept.CreateFromMovie(WriteMovie("one.swf", Pictures(1))), "");
    // A failed replacement must leave the template as it was, with its one slot and its old movie.
    EXPECT_FALSE(kept.ReplaceMovie((movies_ / "missing.swf").string()).empty());
    EXPECT_EQ(kept.CountPhotoSlots(), 1);
    EXPECT_FALSE(kept.GetMovieBytes().empty());
}

class SampleTemplateTest : public TemplateCreationTest {
protected:
    const std::filesystem::path sample_ = std::filesystem::path(GetProgramFolder()) / "Sample";
};

TEST_F(SampleTemplateTest, EveryPictureOfTheSampleMovieBecomesAFaceSlot) {
    std::filesystem::create_directories(sample_);
    TemplateMovieSpec spec;
    spec.photoSlots = {{32, 24}, {20, 30}};
    spec.texts = {"caption1", "title"};
    spec.music = true;
    spec.decorations = {"kvbground"};
    WriteTestFile(sample_ / "Sample.swf", MakeTemplateMovie(spec));
    WriteTestFile(sample_ / "Sample.jpg", MakeTestJpeg(40, 30));

    QuintaloeTemplate sample;
    ASSERT_TRUE(sample.CreateSampleTemplate());
    // CreateSampleTemplate leaves a plain Sample.aft, while LoadFromFile takes the scrambled form,
    // hence this step between them.
    ASSERT_TRUE(ScrambleFile((sample_ / "Sample.aft").string(), (sample_ / "Sample.afc").string()));
    QuintaloeTemplate saved;
    ASSERT_TRUE(saved.LoadFromFile((sample_ / "Sample.afc").string()));
    EXPECT_EQ(saved.GetName(), "Sample");
    EXPECT_EQ(saved.GetCardType(), 3);
    EXPECT_EQ(saved.GetPath(), "Default/Birthday/Sample.afc");
    EXPECT_EQ(saved.GetFileSizeKB(), 100);
    EXPECT_EQ(saved.GetWidth(), 400);
    EXPECT_EQ(saved.GetHeight(), 300);
    EXPECT_EQ(saved.GetIntSetting2(), 12);
    EXPECT_EQ(saved.GetPreviewPicture().GetWidth(), 40);
    EXPECT_EQ(saved.GetPreviewPicture().GetHeight(), 30);
    // Building the movie again from the same spec gives the same length, so the spec can stand for
    // the bytes on disk.
    EXPECT_EQ(saved.GetMovieBytes().size(), MakeTemplateMovie(spec).size());
    // Pictures only: no texts, music slot or decorations.
    ASSERT_EQ(saved.GetItemCount(), 2);
    // An assertion that stops the test, since the loop below dereferences both slots.
    ASSERT_EQ(saved.CountPhotoSlots(), 2);
    for (int32_t index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const PhotoSlot& slot = *saved.GetPhotoSlot(index);
        EXPECT_EQ(slot.GetSlotName(), "Face " + std::to_string(index + 1));
        EXPECT_EQ(slot.GetSlotWidth(), spec.photoSlots[static_cast<std::size_t>(index)].width);
        EXPECT_EQ(slot.GetSlotHeight(), spec.photoSlots[static_cast<std::size_t>(index)].height);
        // The picture as the slot's photo and the one-character name are the template's
        // own; the template file keeps neither.
        EXPECT_FALSE(sample.GetPhotoSlot(index)->GetOriginalPhotoBytes().empty());
        EXPECT_EQ(sample.GetPhotoSlot(index)->GetName(), std::string(1, '\x18'));
    }
}

TEST_F(SampleTemplateTest, WithoutItsMovieNothingIsSaved) {
    std::filesystem::create_directories(sample_);
    // Only the picture is there, so creation has to fail on the movie and leave neither items nor
    // a saved file.
    WriteTestFile(sample_ / "Sample.jpg", MakeTestJpeg(40, 30));
    QuintaloeTemplate sample;
    EXPECT_FALSE(sample.CreateSampleTemplate());
    EXPECT_EQ(sample.GetItemCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(sample_ / "Sample.aft"));
}

}  // namespace
}  // namespace tarveny
