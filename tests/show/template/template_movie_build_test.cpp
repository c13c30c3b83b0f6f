/*
 * Exports movies from templates made at test time, then reads the bytes back by text search, by
 * walking the tags or by scanning them with SwfReplacer, to see what the build replaced and what
 * it left alone. A test installs a template in the fixture's document first, then sets photos,
 * texts and components through that document, and exports last. Items are looked up after the
 * template is in place, since installing one replaces what the document held before. The failure
 * tests also hand in a buffer that is already filled, to show that a refused or cancelled export
 * leaves it as it was.
 */
#include "show/template/template_movie_build.h"

#include <gtest/gtest.h>

#include <set>

#include "core/picture/picture.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/decoration_item.h"
#include "show/template/photo_slot.h"
#include "show/template/text_item.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/show/swf/swf_test_movies.h"

namespace tarveny {
namespace {

using namespace test;

class MovieBuildTest : public DocumentTest {
protected:
    // The document gets a template made from the spec.
    void UseTemplate(const TemplateMovieSpec& spec) {
        document_.GetTemplate() = std::move(*MakeTemplate(spec));
    }
    // Photo n gets colour n % 6, red in the low byte: photo 0 is red, photo 1 green, photo 4 is
    // 0xFF00FF, and a seventh would be red again. The file names restart at photo0.jpg on each
    // call. A failed ASSERT leaves only this helper, so the test itself goes on with fewer photos.
    void AddPhotos(int count) {
        const uint32_t colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};
        for (int photo = 0; photo < count; ++photo) {
            ASSERT_TRUE(document_.AddPhoto(
                WriteColourJpeg(temp_.File("photo" + std::to_string(photo) + ".jpg"), 80, 60,
                                colours[photo % 6]),
                false, 0));
        }
    }
    // The running number gives each call a file of its own, so a second component never overwrites
    // the first within a test.
    std::string Component(uint32_t colour = 0, bool withColour = false) {
        return WriteComponentFile(temp_.File("clip" + std::to_string(components_++) + ".kvc"),
                                  withColour, colour);
    }
    // Besides the export's result this checks that the tags nest whole and that the length field,
    // four bytes into the SWF header, equals the real size. A replacement that changes a tag's
    // length without updating the header fails here in each test that uses Build. The checks don't
    // stop the test, so the bytes come back even after a failure.
    std::vector<uint8_t> Build(const MovieBuildOptions& options = {},
                               const ProgressCallback& progress = nullptr) {
        std::vector<uint8_t> out;
        EXPECT_TRUE(document_.GetTemplate().ExportSWFToMem(out, options, progress));
        ExpectTagsNestWhole(out);
        EXPECT_EQ(U32At(out, 4), out.size());
        return out;
    }
    // A search of the raw bytes, which finds texts only because the exported movies are
    // uncompressed.
    static bool Holds(std::span<const uint8_t> movie, std::string_view text) {
        return FindText(movie, text) != std::string::npos;
    }
    // The colour in the middle of the DefineBitsJPEG2 at a tag position of the movie.
    static uint32_t PictureColourAt(std::span<const uint8_t> movie, std::size_t tagStart) {
        // The replacer is attached to a copy, so the caller's bytes can be read again for the next
        // slot.
        SwfReplacer replacer;
        std::vector<uint8_t> copy(movie.begin(), movie.end());
        std::vector<SwfTagRecord> records;
        EXPECT_TRUE(replacer.AttachMovie(copy));
        EXPECT_TRUE(replacer.ScanJpegAt(records, static_cast<int32_t>(tagStart),
                                        SwfPictureData::Decoded));
        // 0xDEAD is red 173 with green 222 and no blue, a mix that none of the photo colours has.
        if (records.empty() || records.front().picture == nullptr) {
            return 0xDEAD;
        }
        const Picture& picture = *records.front().picture;
        return picture.GetPixelColor(picture.GetWidth() / 2, picture.GetHeight() / 2);
    }

    TempFolder temp_;
    QuintaloeDoc document_;
    int components_ = 0;
};

// Three slots and two photos: the first two slots must show the photos in order, and the last must
// not start over with the first one.
TEST_F(MovieBuildTest, SlotsWithoutAPhotoKeepTheTemplatePicture) {
    UseTemplate(ThemeSpec(3));
    AddPhotos(2);
    const std::vector<uint8_t> out = Build();
    const auto pictures = MovieTags(out);
    std::vector<std::size_t> starts;
    for (const TagPlace& tag : pictures) {
        if (tag.code == SwfTagCode::DefineBitsJpeg2) {
            starts.push_back(tag.start);
        }
    }
    // Fatal, because the lines below index all three positions.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_TRUE(ColoursNear(PictureColourAt(out, starts[0]), 0x0000FF));
    EXPECT_TRUE(ColoursNear(PictureColourAt(out, starts[1]), 0x00FF00));
    // Red here would mean that the photos wrapped around to fill the slot left over.
    EXPECT_FALSE(ColoursNear(PictureColourAt(out, starts[2]), 0x0000FF));
}

TEST_F(MovieBuildTest, TextsFollowTheFlashVariableTable) {
    TemplateMovieSpec spec;
    spec.texts = {"TITLE", "C_010x", "caption1", "num_active", "auto_jump", "movie"};
    UseTemplate(spec);
    document_.SetTitle("Summer");
    document_.FindTextItem("caption1")->SetText("Beach", false);
    const std::vector<uint8_t> out = Build();
    EXPECT_TRUE(Holds(out, "Summer"));
    EXPECT_TRUE(Holds(out, "Beach"));
    EXPECT_TRUE(Holds(out, "**kvtext(C_010x)")) << "no decoration fills it";
    EXPECT_FALSE(Holds(out, "**kvtext(TITLE)"));
    EXPECT_FALSE(Holds(out, "**kvtext(auto_jump)"));

    // The same template and title in a document of card type 2, where the results turn around: the
    // title is no longer taken from the document, and the placement text that stayed a placeholder
    // above is replaced.
    document_.New(false, 2);
    UseTemplate(spec);
    document_.SetTitle("Summer");
    const std::vector<uint8_t> older = Build();
    EXPECT_FALSE(Holds(older, "Summer")) << "another card type: the item's own text";
    EXPECT_FALSE(Holds(older, "**kvtext(C_010x)")) << "placement texts too";
}

// A decoration's name leads to its placement texts: the first number padded to two digits, then
// the second. So "12 3" fills C_123x and its companions, and "4 0" fills C_040x.
TEST_F(MovieBuildTest, DecorationsFillTheirPlacementTextsAndGetDisjointIds) {
    TemplateMovieSpec spec;
    spec.numberedDecorations = 2;
    for (const char* prefix : {"C_123", "C_040"}) {
        for (const char* letter : {"x", "y", "m", "n", "r"}) {
            spec.texts.push_back(std::string(prefix) + letter);
        }
    }
    UseTemplate(spec);
    DecorationItem* twelve = document_.FindDecorationByName("1 0");
    DecorationItem* four = document_.FindDecorationByName("1 1");
    // The template's own names are "1 0" and "1 1"; renaming them gives one number with two digits
    // and one that needs the padding.
    twelve->SetItemName("12 3");
    four->SetItemName("4 0");
    ASSERT_TRUE(twelve->LoadComponent(Component(), 0));
    ASSERT_TRUE(four->LoadComponent(Component(), 0));
    twelve->SetX(12.5f);
    twelve->SetScaleX(50);
    twelve->SetFlipped(true);
    four->SetRotation(90);
    const std::vector<uint8_t> out = Build();
    for (const char* name : {"C_123x", "C_123r", "C_040x", "C_040r"}) {
        EXPECT_FALSE(Holds(out, std::string("**kvtext(") + name + ")")) << name;
    }
    // Numbers are written with six decimals. Flipping shows as a negative horizontal scale, so 50
    // with the flip set becomes -50.000000.
    EXPECT_TRUE(Holds(out, "12.500000"));
    EXPECT_TRUE(Holds(out, "-50.000000"));
    EXPECT_TRUE(Holds(out, "90.000000"));

    // Both components are written with the same arguments, so the ids of their pictures have to be
    // made different when they go into one movie. The set spans both sprites to catch a clash
    // between them.
    std::set<uint16_t> ids;
    int sprites = 0;
    for (const TagPlace& sprite : MovieTags(out)) {
        if (sprite.code != SwfTagCode::DefineSprite) {
            continue;
        }
        for (const TagPlace& inner : SpriteTags(out, sprite)) {
            if (inner.code == SwfTagCode::DefineBitsJpeg2) {
                // A DefineBitsJPEG2 body starts with its two-byte character id.
                const uint16_t id = U16At(out, inner.bodyStart);
                EXPECT_GE(id, 25000);
                EXPECT_TRUE(ids.insert(id).second);
                ++sprites;
            }
        }
    }
    // One picture from each component; without this count the loop would also pass if it found no
    // picture at all.
    EXPECT_EQ(sprites, 2);
}

TEST_F(MovieBuildTest, PreviewModeAndCancelling) {
    TemplateMovieSpec spec;
    spec.texts = {"auto_jump", "title"};
    UseTemplate(spec);
    std::vector<std::pair<double, std::string>> calls;
    MovieBuildOptions preview;
    preview.previewMode = true;
    const std::vector<uint8_t> out = Build(preview, [&calls](double fraction, const std::string& text) {
        calls.emplace_back(fraction, text);
        return true;
    });
    // With no label the progress text is empty, and both calls report a fraction of 0.
    EXPECT_EQ(calls, (std::vector<std::pair<double, std::string>>{{0.0, ""}, {0.0, ""}}));
    const std::size_t at = FindText(out, "10");
    ASSERT_NE(at, std::string::npos);

    std::vector<uint8_t> kept = {1, 2, 3};
    MovieBuildOptions saving;
    saving.label = "Exporting";
    std::vector<std::string> texts;
    EXPECT_FALSE(document_.GetTemplate().ExportSWFToMem(
        kept, saving, [&texts](double, const std::string& text) {
            texts.push_back(text);
            // The first call returns true (1 < 2) and the second false (2 < 2), which cancels the
            // build. Two recorded texts therefore also show that no call follows the cancel.
            return texts.size() < 2;
        }));
    EXPECT_EQ(texts, (std::vector<std::string>{"Exporting show...", "Exporting show..."}));
    // A cancelled export returns false and leaves the caller's buffer untouched.
    EXPECT_EQ(kept, (std::vector<uint8_t>{1, 2, 3}));
}

// With withItems off the result equals the template's movie byte for byte, although a photo is
// there to fill the slot.
TEST_F(MovieBuildTest, WithoutItemsTheMovieStaysAsItIs) {
    UseTemplate(ThemeSpec(1));
    AddPhotos(1);
    MovieBuildOptions options;
    options.withItems = false;
    const std::vector<uint8_t> out = Build(options);
    const auto movie = document_.GetTemplate().GetMovieBytes();
    EXPECT_EQ(out, std::vector<uint8_t>(movie.begin(), movie.end()));
}

// bCol is filled only when the background component brings a colour, while cCol is filled either
// way. The second component has one, so the same template then loses its bCol placeholder.
TEST_F(MovieBuildTest, ABackgroundWithoutColourLeavesBColOut) {
    TemplateMovieSpec spec;
    spec.texts = {"bCol", "cCol"};
    spec.decorations = {"bground"};
    UseTemplate(spec);
    document_.SetBackgroundKind(2);
    ASSERT_TRUE(document_.SetBackgroundComponent(Component(), 0));
    const std::vector<uint8_t> out = Build();
    EXPECT_TRUE(Holds(out, "**kvtext(bCol)"));
    EXPECT_FALSE(Holds(out, "**kvtext(cCol)"));

    ASSERT_TRUE(document_.SetBackgroundComponent(Component(0x00FF00, true), 0));
    EXPECT_FALSE(Holds(Build(), "**kvtext(bCol)"));
}

TEST_F(MovieBuildTest, DamagedItemPositionsAreLeftOut) {
    UseTemplate(ThemeSpec(2));
    AddPhotos(2);
    document_.SetTitle("Summer");
    // Three bytes further on, the position no longer points at the start of the picture's tag; the
    // title's is moved off its placeholder in the same way. The export must still succeed and skip
    // both items.
    document_.GetPhotoSlot(1)->SetTagPosition(document_.GetPhotoSlot(1)->GetTagPosition() + 3);
    TextItem* title = document_.FindTextItem("title");
    title->SetTextPosition(title->GetTextPosition() + 1);
    const std::vector<uint8_t> out = Build();
    EXPECT_FALSE(Holds(out, "Summer"));
    SwfReplacer replacer;
    std::vector<uint8_t> copy = out;
    std::vector<SwfTagRecord> records;
    ASSERT_TRUE(replacer.AttachMovie(copy));
    EXPECT_TRUE(replacer.ScanTags(records, kScanEverything));
    int pictures = 0;
    for (const SwfTagRecord& record : records) {
        pictures += record.type == SwfRecordType::Picture ? 1 : 0;
    }
    // Both pictures are still there: the slot with the damaged position is left out of the
    // filling, not out of the movie.
    EXPECT_EQ(pictures, 2);
}

TEST_F(MovieBuildTest, CompressedOrEmptyTemplateMoviesGiveFalse) {
    UseTemplate(ThemeSpec(1));
    std::vector<uint8_t> compressed(document_.GetTemplate().GetMovieBytes().begin(),
                                    document_.GetTemplate().GetMovieBytes().end());
    // An SWF starts with "FWS" when uncompressed and "CWS" when zlib-compressed. Changing this one
    // byte is enough for the refusal; the rest of the movie stays plain.
    compressed[0] = 'C';
    for (std::vector<uint8_t> movie : {compressed, std::vector<uint8_t>()}) {
        document_.GetTemplate().SetMovieBytes(std::move(movie));
        // The 7 has to survive both refused exports.
        std::vector<uint8_t> out = {7};
        EXPECT_FALSE(document_.GetTemplate().ExportSWFToMem(out, {}));
        EXPECT_FALSE(document_.GetTemplate().ExportPhotoSWFToMem(out, 0));
        EXPECT_EQ(out, std::vector<uint8_t>{7});
    }
}

// The photo index counts from 0 while captions and decorations are named from 1, so index 4 brings
// "caption5", decoration "5 1" and the fifth colour, 0xFF00FF.
TEST_F(MovieBuildTest, OnePhotoMoviesPutThePhotoInTheFirstSlot) {
    UseTemplate(ThemeSpec(5));
    AddPhotos(5);
    for (int photo = 0; photo < 5; ++photo) {
        document_.FindTextItem("caption" + std::to_string(photo + 1))
            ->SetText("Caption " + std::to_string(photo + 1), false);
    }
    ASSERT_TRUE(document_.FindDecorationByName("5 1")->LoadComponent(Component(), 0));
    document_.FindDecorationByName("5 1")->SetX(321);
    document_.SetTitle("Summer");

    std::vector<uint8_t> out;
    ASSERT_TRUE(document_.GetTemplate().ExportPhotoSWFToMem(out, 4));
    ExpectTagsNestWhole(out);
    // This is the slot's position in the template, used to read the output. It fits only while
    // nothing in front of the first slot changes its length.
    const std::size_t firstSlot = static_cast<std::size_t>(document_.GetPhotoSlot(0)->GetTagPosition());
    EXPECT_TRUE(ColoursNear(PictureColourAt(out, firstSlot), 0xFF00FF)) << "photo 5";
    EXPECT_TRUE(Holds(out, "Caption 5"));
    EXPECT_TRUE(Holds(out, "321.000000")) << "photo 5's decoration on photo 1's place";
    EXPECT_TRUE(Holds(out, "Summer"));

    // The same buffer is used again and must hold just the new movie. That photo 1 and its caption
    // appear also shows that the first export left the document's items in place.
    ASSERT_TRUE(document_.GetTemplate().ExportPhotoSWFToMem(out, 0));
    EXPECT_TRUE(ColoursNear(PictureColourAt(out, firstSlot), 0x0000FF));
    EXPECT_TRUE(Holds(out, "Caption 1"));
}

// A preview stands in for an empty caption, but its intro and credits show the show's own
// title and names, an empty one as nothing.
TEST_F(MovieBuildTest, PreviewMoviesShowTheShowsOwnTextsAndMarkNothing) {
    UseTemplate(ThemeSpec(1));
    AddPhotos(1);
    document_.SetTitle("");
    document_.SetStarring("Ann and Bob");
    document_.FindTextItem("caption1")->SetText("", false);
    document_.SetPhotoTransition(0, 12);
    // Taken after the setters above, so that only a change made by the export itself could raise
    // it.
    const int32_t count = document_.GetModificationCount();
    std::vector<uint8_t> out;
    ASSERT_TRUE(document_.GetTemplate().ExportPreviewSWFToMem(out, 0, true));
    for (const char* text : {"Your show caption", "Ann and Bob", "12,12,12"}) {
        EXPECT_TRUE(Holds(out, text)) << text;
    }
    for (const char* standIn : {"Show title", "Your show author", "Your show starring", "Music author", "Music title"}) {
        EXPECT_FALSE(Holds(out, standIn)) << standIn;
    }
    EXPECT_EQ(document_.GetModificationCount(), count);
    // The item still has its own text after the export, so values used for the preview don't stay
    // behind in the template.
    EXPECT_EQ(document_.FindTextItem("cCol")->GetText(), "000000");
}

}  // namespace
}  // namespace tarveny
