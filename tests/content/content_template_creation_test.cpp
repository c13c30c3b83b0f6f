// The template movies of the content library become templates through the template
// creator's operation, so that the library can be packed with it: every movie gives a
// template whose items point at their places, which survives its file and builds a movie.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/coders/file_scrambler.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/decoration_item.h"
#include "show/template/photo_slot.h"
#include "show/template/quintaloe_template.h"
#include "tests/content/content_check_support.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// True when a scanned record has both the kind and the position of the item. Each kind is compared
// by its own position field: texts, variables and sprites have one each, while pictures and sounds
// are found by the start of their tag. An equal offset of another kind does not count.
bool IsPlaceOfItem(const std::vector<SwfTagRecord>& records, const TemplateItem& item) {
    for (const SwfTagRecord& record : records) {
        const bool same =
            (record.type == SwfRecordType::Text && item.GetKind() == TemplateItemKind::Text &&
             record.textPosition == item.GetPosition()) ||
            (record.type == SwfRecordType::Variable &&
             item.GetKind() == TemplateItemKind::PictureList &&
             record.variablePosition == item.GetPosition()) ||
            (record.type == SwfRecordType::Picture &&
             item.GetKind() == TemplateItemKind::PhotoSlot &&
             record.tagPosition == item.GetPosition()) ||
            (record.type == SwfRecordType::Sound && item.GetKind() == TemplateItemKind::MusicSlot &&
             record.tagPosition == item.GetPosition()) ||
            (record.type == SwfRecordType::Sprite &&
             item.GetKind() == TemplateItemKind::Decoration &&
             record.spritePosition == item.GetPosition());
        if (same) {
            return true;
        }
    }
    return false;
}

TEST(ContentTemplateCreationTest, EveryTemplateMovieBecomesATemplate) {
    test::TempFolder temp;
    const auto movies = test::FilesBelow(test::kTemplateMoviesDir, ".swf");
    ASSERT_FALSE(movies.empty());
    for (const fs::path& path : movies) {
        SCOPED_TRACE(path.string());
        QuintaloeTemplate made;
        // CreateFromMovie returns a message, and an empty one means success, so a failure prints
        // its reason.
        ASSERT_EQ(made.CreateFromMovie(path.string()), "");
        EXPECT_GT(made.CountPhotoSlots(), 0);
        EXPECT_GT(made.CountTextItems(), 0);
        EXPECT_GT(made.GetMusicSampleCount(), 0);
        EXPECT_EQ(made.GetMusicSampleRate(), 44100);

        // The scan reads the bytes the template holds, not the file again, because the items'
        // positions are offsets into these bytes.
        const std::vector<uint8_t> movie(made.GetMovieBytes().begin(), made.GetMovieBytes().end());
        const auto records = test::ScanMovie(
            movie, {.texts = true, .pictures = true, .sounds = true, .sprites = true});
        // The check runs from items to records: each item needs a record, but a record without an
        // item passes.
        for (int32_t index = 0; index < made.GetItemCount(); ++index) {
            EXPECT_TRUE(IsPlaceOfItem(records, *made.GetItem(index))) << "item " << index;
        }

        // The template is saved plain, scrambled into a second file and loaded from that one, so
        // saving, scrambling and loading are tested as one chain.
        const std::string plain = temp.File("made.aft");
        const std::string scrambled = temp.File("made.afc");
        ASSERT_TRUE(made.SaveToFile(plain));
        ASSERT_TRUE(ScrambleFile(plain, scrambled));
        QuintaloeDoc document;
        QuintaloeTemplate loaded;
        ASSERT_TRUE(loaded.LoadFromFile(scrambled));
        EXPECT_EQ(loaded.CountPhotoSlots(), made.CountPhotoSlots());
        EXPECT_EQ(loaded.CountDecorations(), made.CountDecorations());
        // The export below uses the document's own template, so the loaded one must be applied
        // first. Document and template are new for each movie, and nothing carries over from the
        // one before.
        ASSERT_TRUE(document.ApplyTemplate(loaded));
        std::vector<uint8_t> built;
        ASSERT_TRUE(document.GetTemplate().ExportSWFToMem(built, {}));
        test::ExpectWholeMovie(built);
    }
}

}  // namespace
}  // namespace tarveny
