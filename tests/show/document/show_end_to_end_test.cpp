// A whole road through the show model, headless: a designer's movie becomes a template,
// a show is made from it, saved, read back by another document and its movie extracted;
// the extracted movie is then checked on its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_placeholders.h"
#include "authoring/swf/swf_sound_tags.h"
#include "core/coders/file_scrambler.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/sound/mp3_frames.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/decoration_item.h"
#include "show/template/photo_slot.h"
#include "show/template/text_item.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/show/swf/swf_test_movies.h"
#include "tests/support/media_probe.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

using namespace test;

// The room given to each text placeholder of the designer's movie. It bounds the values the show
// can later write there: the longest texts looked for in step 5, "End to End" and "111.000000",
// have 10 characters and fit easily.
constexpr std::size_t kRoom = 40;
constexpr uint32_t kPhotoColours[] = {0x0000FF, 0x00FF00, 0xFF0000};

// Step 1: the designer's movie.
std::vector<uint8_t> DesignersMovie() {
    std::vector<SwfTag> tags;
    // Each definition takes the next id, so no two share one: the captions get 1 to 4, the
    // pictures 5 to 7, the sprites 23 to 43 and the sound 44. These low ids matter in step 5,
    // which expects decoration pictures at 25000 or above.
    uint16_t id = 1;
    tags.push_back(EditTextWith(id++, KvTextPlaceholder("caption50", kRoom)));
    for (int caption = 1; caption <= 3; ++caption) {
        tags.push_back(EditTextWith(id++, KvTextPlaceholder("caption" + std::to_string(caption), kRoom)));
    }
    for (int slot = 0; slot < 3; ++slot) {
        // The slots are 200, 220 and 240 pixels wide, so their order can be read from the widths
        // after extraction, and a photo left at its own 300x225 would be noticed.
        tags.push_back(DefineBitsJpeg2(id++, MakeTestJpeg(200 + 20 * slot, 150)));
    }
    for (const char* name : {"title", "directby", "Colors", "Transition", "auto_jump"}) {
        tags.push_back(EditTextWith(id++, KvTextPlaceholder(name, kRoom)));
    }
    for (const char* prefix : {"C_010", "C_020"}) {
        for (const char* letter : {"x", "y", "m", "n", "r"}) {
            tags.push_back(EditTextWith(id++, KvTextPlaceholder(std::string(prefix) + letter, kRoom)));
        }
    }
    tags.push_back(SpriteOf(id++, {SpriteMarkerTag(kSpriteStartMarker)}));
    for (int follower = 0; follower < 19; ++follower) {
        tags.push_back(SpriteOf(id++));
    }
    tags.push_back(SpriteOf(id++, {SpriteMarkerTag(SpriteNameMarker("bground"))}));
    tags.push_back(DefineSound(id++, TestMp3()));
    return MovieOf(tags, {.widthPixels = 732, .heightPixels = 549});
}

// Samples one pixel far from the borders, where scaling or JPEG blocks could mix in other colours.
// A picture of 220x150 is read at (110, 75).
uint32_t CentreColour(const Picture& picture) {
    return picture.GetPixelColor(picture.GetWidth() / 2, picture.GetHeight() / 2);
}

using ShowEndToEndTest = DocumentTest;

TEST_F(ShowEndToEndTest, FromDesignersMovieToTheExtractedShowMovie) {
    const std::filesystem::path root = environment_.Root();
    // Step 2: the template, installed.
    WriteTestFile(root / "design.swf", DesignersMovie());
    QuintaloeTemplate made;
    ASSERT_EQ(made.CreateFromMovie((root / "design.swf").string()), "");
    // Each of the three pictures in the movie must have become an active slot, since step 3 fills
    // three.
    ASSERT_EQ(made.CountActivePhotoSlots(), 3);
    made.SetName("E2E");
    ASSERT_TRUE(made.SaveToFile((root / "E2E.aft").string()));
    // LoadNewTemplate below asks for "Test/E2E", which is this path without the templates folder
    // and the extension. The two must be changed together.
    const std::string installed = JoinPath(GetTemplatesFolder(), "Test/E2E.afc");
    std::filesystem::create_directories(GetFolderPath(installed));
    ASSERT_TRUE(ScrambleFile((root / "E2E.aft").string(), installed));

    // Step 3: the show.
    auto document = QuintaloeDoc::CreatePrimary(false);
    ASSERT_NE(document, nullptr);
    document->CreateNew("", 3, false);
    ASSERT_TRUE(document->LoadNewTemplate("Test/E2E"));
    // Photos count from 0 but captions from 1, so photo 2 belongs to "caption3".
    for (int photo = 0; photo < 3; ++photo) {
        ASSERT_TRUE(document->AddPhoto(
            WriteColourJpeg((root / ("photo" + std::to_string(photo) + ".jpg")).string(), 300, 225,
                            kPhotoColours[photo]),
            false, 0));
        document->FindTextItem("caption" + std::to_string(photo + 1))
            ->SetText("Caption " + std::to_string(photo + 1), true);
    }
    document->SetTitle("End to End");
    const std::string clip = WriteComponentFile((root / "clip.kvc").string());
    DecorationItem* first = nullptr;
    DecorationItem* second = nullptr;
    // Both decorations come from the same clip, so their pictures start with equal ids; this is
    // what makes the id check in step 5 meaningful. The positions 111 and 222 differ so that each
    // can be found as text in the movie.
    ASSERT_TRUE(document->AddDecoration(0, clip, 0, 111.0f, 50.0f, &first));
    ASSERT_TRUE(document->AddDecoration(1, clip, 0, 222.0f, 60.0f, &second));
    const std::vector<uint8_t> mp3 = ToneMp3(22050, 2, 2.0);
    WriteTestFile(root / "music.mp3", mp3);
    ASSERT_EQ(document->SetMusicFile((root / "music.mp3").string(), nullptr, true),
              MusicLoadResult::Loaded);
    document->SetMusicSource(1);
    ASSERT_TRUE(document->Save(nullptr, "Saving"));

    // Step 4: read back and extracted.
    QuintaloeDoc reader;
    ASSERT_TRUE(reader.Load(document->GetFilePath()));
    const std::string extracted = (root / "extracted.swf").string();
    ASSERT_TRUE(reader.ExtractMovie(extracted));
    std::vector<uint8_t> movie = ReadTestFile(extracted);

    // Step 5: the movie on its own.
    EXPECT_EQ(U32At(movie, 4), movie.size());
    ExpectTagsNestWhole(movie);
    SwfReplacer replacer;
    std::vector<SwfTagRecord> records;
    SwfScanOptions scan;
    // Just pictures are asked for. The loop below relies on the order of the records: the three
    // slots come before the pictures of the decorations.
    scan.pictures = true;
    ASSERT_TRUE(replacer.AttachMovie(movie));
    ASSERT_TRUE(replacer.ScanTags(records, scan));
    ASSERT_EQ(records.size(), 5u) << "three slots, and a picture in each decoration";
    for (int slot = 0; slot < 3; ++slot) {
        const Picture& picture = *records[static_cast<std::size_t>(slot)].picture;
        EXPECT_EQ(picture.GetWidth(), 200 + 20 * slot);
        EXPECT_EQ(picture.GetHeight(), 150);
        EXPECT_TRUE(ColoursNear(CentreColour(picture), kPhotoColours[slot])) << slot;
    }
    for (const char* text : {"End to End", "Caption 1", "Caption 3", "111.000000", "222.000000"}) {
        EXPECT_NE(FindText(movie, text), std::string::npos) << text;
    }
    // No placeholder may survive in the movie, including those for which the test set no value,
    // such as "auto_jump".
    EXPECT_EQ(FindText(movie, "**kvtext("), std::string::npos);

    const TagPlace sound = FirstTag(MovieTags(movie), SwfTagCode::DefineSound);
    // A sound body starts with a two-byte id, then the flags byte, then the sample count. 0x2B is
    // 2 << 4 for MP3, 2 << 2 for 22050 Hz, then one bit each for 16-bit and stereo.
    EXPECT_EQ(movie[sound.bodyStart + 2], 0x2B) << "MP3, 22050 Hz, 16-bit, stereo";
    EXPECT_EQ(U32At(movie, sound.bodyStart + 3), WalkMp3Frames(mp3).totalSamples);

    std::set<uint16_t> ids;
    for (const TagPlace& sprite : MovieTags(movie)) {
        if (sprite.code != SwfTagCode::DefineSprite) {
            continue;
        }
        for (const TagPlace& inner : SpriteTags(movie, sprite)) {
            if (inner.code == SwfTagCode::DefineBitsJpeg2) {
                const uint16_t id = U16At(movie, inner.bodyStart);
                EXPECT_GE(id, 25000);
                // insert reports false for an id already in the set, which would mean that two
                // decorations define the same character and one replaces the other in the player.
                EXPECT_TRUE(ids.insert(id).second) << id;
            }
        }
    }
    // Without this count the loop above would also pass on a movie that has no pictures inside its
    // sprites.
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(DecodingErrors(extracted), "");
}

}  // namespace
}  // namespace tarveny
