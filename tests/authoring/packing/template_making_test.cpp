/*
 * Checks how card templates are made from SWF movies, one at a time and over a whole folder tree,
 * with real files in a temporary folder. A typical test writes a movie with its preview JPEG,
 * fills a template through MakeTemplateFromMovie, and lets SaveTemplateForDownload write an .afc
 * file and a compressed copy named .jpg. The output folder follows from the movie's own path, so
 * the source folders a test chooses decide where it looks for results. Failures show up as return
 * values, recorded prompts and entries in the batch report.
 */
#include "authoring/packing/template_making.h"

#include <gtest/gtest.h>

#include "authoring/packing/batch_report.h"
#include "authoring/packing/template_maker_steps.h"
#include "core/coders/file_compression.h"
#include "core/coders/file_scrambler.h"
#include "show/template/quintaloe_template.h"
#include "tests/authoring/packing/packing_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

class TemplateMakingTest : public test::TempFolderTest {
protected:
    // The preview shares the movie's folder and stem: Heart.swf gets Heart.jpg. The download copy
    // is named the same way, so the two collide when source and output folder are one.
    fs::path WriteMovie(const fs::path& path, const std::vector<uint8_t>& movie, bool withPreview = true) {
        test::WriteTestFile(path, movie);
        if (withPreview) {
            test::WriteTestFile(fs::path(path).replace_extension(".jpg"), test::MakeTestJpeg(125, 105));
        }
        return path;
    }

    // The tree run gets made_ to work in and passes each finished template with its movie path to
    // the callback, which saves it. The save's result is dropped here, so tests look at the files,
    // prompts_ and report_ instead.
    BatchOutcome MakeAndSave(const fs::path& root) {
        return MakeTemplatesFromTree(
            root.string(), made_,
            [this](QuintaloeTemplate& made, const std::string& movie) {
                SaveTemplateForDownload(made, movie, report_);
            },
            {}, report_);
    }

    // Uses EXPECT because ASSERT macros need a function returning void. After a failed load the
    // test goes on with whatever the template then holds.
    QuintaloeTemplate Loaded(const fs::path& path) {
        QuintaloeTemplate loaded;
        EXPECT_TRUE(loaded.LoadFromFile(path.string())) << path;
        return loaded;
    }

    QuintaloeTemplate made_;
    test::ScopedPrompts prompts_;
    BatchReport report_;
};

TEST_F(TemplateMakingTest, MakesTheTreeAndGoesOnAfterEachError) {
    const fs::path birthday = temp_.Path() / "Templates_Source-Test" / "Birthday";
    // The arguments of DesignMovie steer the card type: (true, 2) ends as 3, (true, 1) as 4 and
    // (false, 0) as 2, while (false, 1) is refused.
    WriteMovie(birthday / "Balloons.swf", test::DesignMovie(true, 2));
    WriteMovie(birthday / "Broken.swf", {'n', 'o', ' ', 'm', 'o', 'v', 'i', 'e'});
    // The upper-case extension checks that the tree walk finds movies whatever the case of .swf.
    WriteMovie(birthday / "Custom.SWF", test::DesignMovie(true, 1));
    WriteMovie(birthday / "Plain.swf", test::DesignMovie(false, 1));
    WriteMovie(birthday / "Words.swf", test::DesignMovie(false, 0));

    ASSERT_EQ(MakeAndSave(temp_.Path() / "Templates_Source-Test"), BatchOutcome::Done);

    // The root loses "_Source" from its name, and the Birthday folder below it is kept.
    const fs::path output = temp_.Path() / "Templates-Test" / "Birthday";
    const QuintaloeTemplate balloons = Loaded(output / "Balloons.afc");
    EXPECT_EQ(balloons.GetCardType(), 3);
    EXPECT_EQ(balloons.GetName(), "Balloons");
    EXPECT_EQ(balloons.GetPath(), "Birthday/Balloons.afc");
    EXPECT_EQ(balloons.GetPreviewPicture().GetWidth(), 125);
    EXPECT_EQ(Loaded(output / "Custom.afc").GetCardType(), 4);
    EXPECT_EQ(Loaded(output / "Words.afc").GetCardType(), 2);
    EXPECT_FALSE(fs::exists(output / "Plain.afc"));
    EXPECT_FALSE(fs::exists(output / "Broken.afc"));

    const std::vector<PromptRequest> shown = prompts_.Requests();
    // Broken.swf and Plain.swf give one prompt each, in that order, and the closing message is the
    // third. The report holds just the two problems, and the run still counts as Done.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(shown[1].text, "Face card and photo card needs to have at least one replaceable image");
    EXPECT_EQ(shown[2].caption, "Done");
    EXPECT_EQ(report_.Problems().size(), 2u);
}

TEST_F(TemplateMakingTest, TheDownloadCopyIsTheTemplateCompressedBeyondTheOldLimit) {
    const fs::path movie = WriteMovie(temp_.Path() / "Templates_Source-Big" / "Travel" / "Map.swf",
                                      test::DesignMovie(true, 1, 1'200'000));
    ASSERT_EQ(MakeTemplateFromMovie(made_, movie.string()), "");
    ASSERT_TRUE(SaveTemplateForDownload(made_, movie.string(), report_));

    const fs::path installed = temp_.Path() / "Templates-Big" / "Travel" / "Map.afc";
    const fs::path copy = temp_.Path() / "Templates-Big" / "Travel" / "Map.jpg";
    EXPECT_GT(fs::file_size(copy), 800'000u);
    // The .jpg is no picture but the compressed .afc: unpacking it must give the installed file
    // byte for byte. The capacity passed here has to be large enough for the unpacked template.
    ASSERT_TRUE(DecompressFile(copy.string(), temp_.File("unpacked.afc"), kTemplateArchiveCapacity));
    EXPECT_EQ(test::ReadTestFile(temp_.File("unpacked.afc")), test::ReadTestFile(installed));
    EXPECT_EQ(Loaded(installed).GetMovieBytes().size(), made_.GetMovieBytes().size());
}

TEST_F(TemplateMakingTest, OnlyTheRootsOwnNameLosesItsSourceMark) {
    // Two folders on the path carry the mark. Only the one directly above the category folder is
    // the root, so x_Source-y must keep its name.
    const fs::path movie =
        WriteMovie(temp_.Path() / "x_Source-y" / "Templates_Source-Z" / "Love" / "Heart.swf", test::DesignMovie(true, 1));
    ASSERT_EQ(MakeTemplateFromMovie(made_, movie.string()), "");

    ASSERT_TRUE(SaveTemplateForDownload(made_, movie.string(), report_));

    EXPECT_TRUE(fs::exists(temp_.Path() / "x_Source-y" / "Templates-Z" / "Love" / "Heart.afc"));
    EXPECT_FALSE(fs::exists(temp_.Path() / "x-y"));
}

TEST_F(TemplateMakingTest, ATemplateNeverReplacesItsPreviewPicture) {
    // "Designs" has no source mark to lose, so the output would land beside the movie and the
    // download copy would be Heart.jpg, the preview itself. The save must fail before it writes
    // anything, the .afc included.
    const fs::path movie = WriteMovie(temp_.Path() / "Designs" / "Love" / "Heart.swf", test::DesignMovie(true, 1));
    const std::vector<uint8_t> preview = test::ReadTestFile(temp_.Path() / "Designs" / "Love" / "Heart.jpg");
    ASSERT_EQ(MakeTemplateFromMovie(made_, movie.string()), "");

    EXPECT_FALSE(SaveTemplateForDownload(made_, movie.string(), report_));

    EXPECT_EQ(test::ReadTestFile(temp_.Path() / "Designs" / "Love" / "Heart.jpg"), preview);
    EXPECT_FALSE(fs::exists(temp_.Path() / "Designs" / "Love" / "Heart.afc"));
    EXPECT_EQ(prompts_.Texts().at(0),
              "The template would replace its own preview picture " + (temp_.Path() / "Designs/Love/Heart.jpg").string());
}

TEST_F(TemplateMakingTest, UsesTheSharedStepsAndTheirScrambledSave) {
    const fs::path movie = WriteMovie(temp_.Path() / "Source" / "Party" / "Hats.swf", test::DesignMovie(true, 1));
    QuintaloeTemplate bySteps;
    ASSERT_EQ(bySteps.CreateFromMovie(movie.string()), "");
    ApplyAutomaticMakerSettings(bySteps, movie.string());
    ASSERT_EQ(MakeTemplateFromMovie(made_, movie.string()), "");

    // Both templates get the same seed before saving, so the byte comparison below does not hinge
    // on differing ids.
    for (QuintaloeTemplate* made : {&made_, &bySteps}) {
        made->SetIdSeed(5);
    }
    ASSERT_TRUE(SaveInstalledTemplate(made_, temp_.File("made.afc")));
    ASSERT_TRUE(bySteps.SaveToFile(temp_.File("steps.aft")));
    ASSERT_TRUE(ScrambleFile(temp_.File("steps.aft"), temp_.File("steps.afc")));

    EXPECT_EQ(test::ReadTestFile(temp_.File("made.afc")), test::ReadTestFile(temp_.File("steps.afc")));
}

TEST_F(TemplateMakingTest, RefusesAMissingFolder) {
    EXPECT_EQ(MakeAndSave(temp_.Path() / "Missing"), BatchOutcome::Refused);
}

}  // namespace
}  // namespace tarveny
