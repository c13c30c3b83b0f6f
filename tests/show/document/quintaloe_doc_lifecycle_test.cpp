/*
 * Runs a document object through its start and its template changes: resetting it, resolving a
 * template name and card type to a file, picking a default name, swapping templates and creating a
 * custom show. The tests put template and component files into the test's folders first, then call
 * the document and read the result back through its getters. That order matters, because name
 * lookup, loading and CreateNew work from what is on disk at the moment of the call. Card type is
 * the value shared by most of these paths: it selects the file, decides whether a default name
 * exists and must agree between the document and its template.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "show/document/quintaloe_doc.h"
#include "show/document/template_names.h"
#include "show/template/decoration_item.h"
#include "show/template/photo_slot.h"
#include "tests/show/document/document_fixtures.h"

namespace tarveny {
namespace {

using namespace test;

using ShowLifeCycleTest = DocumentTest;

TEST_F(ShowLifeCycleTest, NewGivesTheDefaults) {
    // The title, flag and music are set to values other than the defaults, so the checks can tell
    // fields that New resets from fields that it leaves alone. The title goes from "Old" back to
    // the default, while the flag and the two music bytes survive.
    QuintaloeDoc document;
    document.SetTitle("Old");
    document.SetNewShowFlag(true);
    document.SetOwnMusic({1, 2}, 44100, 2, 2, 10);
    document.New(false, 4);
    EXPECT_EQ(document.GetTitle(), "Tarveny");
    EXPECT_EQ(document.GetFilePath(), "untitled");
    EXPECT_TRUE(document.IsUntitled());
    EXPECT_EQ(document.GetCardType(), 4);
    EXPECT_EQ(document.GetTemplateCardType(), 4);
    EXPECT_EQ(document.GetDirectedBy(), "Tarveny Team");
    EXPECT_EQ(document.GetMusicAuthor(), "Tarveny Team");
    EXPECT_EQ(document.GetMusicTitle(), "None");
    EXPECT_EQ(document.GetStarring(), "");
    EXPECT_EQ(document.GetMovieWidth(), 732);
    EXPECT_EQ(document.GetMovieHeight(), 549);
    EXPECT_EQ(document.GetSecondsPerPhoto(), 5);
    EXPECT_TRUE(document.GetAutoAdvance());
    EXPECT_EQ(document.GetMusicSource(), 0);
    // A high index shows that the default transition reaches far into the photo range and not just
    // the first entries.
    EXPECT_EQ(document.GetPhotoTransition(49), 6);
    EXPECT_EQ(document.GetBackgroundColour(), 0xFFFFFFu);
    EXPECT_EQ(document.GetButtonColour(), 0xFFFFFFu);
    EXPECT_EQ(document.GetCaptionColour(), 0u);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.NeedsExport());
    EXPECT_EQ(document.GetModificationCount(), 0);
    EXPECT_TRUE(document.IsNewShow()) << "New leaves the flag";
    EXPECT_EQ(document.GetOwnMusicBytes().size(), 2u) << "New leaves the user music";
}

TEST_F(ShowLifeCycleTest, TemplatePathsFollowTheNameAndCardType) {
    const std::string program = GetProgramFolder();
    struct Case {
        std::string name;
        int32_t cardType;
        std::string path;
    };
    // For "Default/Default" the card type picks the file: 0 and 3 share one, 1 and 5 share
    // another, 2 has its own, and 4 falls through to the ordinary templates folder. Another name
    // with type 0 goes straight to the templates folder, so the special files belong to the
    // default name and not to the type alone.
    const Case cases[] = {
        {"Default/Default", 0, JoinPath(GetCDToolsFolder(), "init.dat")},
        {"Default/Default", 3, JoinPath(GetCDToolsFolder(), "init.dat")},
        {"Default/Default", 1, JoinPath(program, "def2.afc")},
        {"Default/Default", 5, JoinPath(program, "def2.afc")},
        {"Default/Default", 2, JoinPath(program, "def3.afc")},
        {"Default/Default", 4, JoinPath(GetTemplatesFolder(), "Default/Default.afc")},
        {"Elegant/Flip_Album", 0, JoinPath(GetTemplatesFolder(), "Elegant/Flip_Album.afc")},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(TemplatePathForCardType(test.name, test.cardType), test.path)
            << test.name << " " << test.cardType;
    }
    InstallTemplate("Elegant/Flip_Album", ThemeSpec(1));
    // Once the template is installed, a lower-case name comes back with the spelling used on disk.
    // This matters on file systems that tell upper case from lower case.
    EXPECT_EQ(TemplatePathForCardType("elegant/flip_album", 3),
              JoinPath(GetTemplatesFolder(), "Elegant/Flip_Album.afc"));
    EXPECT_EQ(TemplateCategoryOf("Elegant/Flip_Album"), "Elegant/");
    // The "Default/" category maps to the program folder itself and not to a subfolder of the
    // templates folder.
    EXPECT_EQ(GetTemplateCategoryPath("Default/"), program);
    EXPECT_FALSE(QuintaloeDoc::IsRemovableTemplate("Default/Default"));
    // A second name under "Default/" is refused as well, so protection is not limited to the one
    // full name "Default/Default".
    EXPECT_FALSE(QuintaloeDoc::IsRemovableTemplate("Default/def"));
    EXPECT_TRUE(QuintaloeDoc::IsRemovableTemplate("Events/Birthday"));
}

TEST_F(ShowLifeCycleTest, DefaultTemplateNamesGoInOrderWithAFallback) {
    QuintaloeDoc document;
    EXPECT_EQ(document.GetDefaultTemplateName(), "Default/Default");
    // Templates are installed from least to most preferred, so each new answer proves that the
    // newcomer outranks all those already there. Travel/Summer goes in before Animals/Zoo, yet
    // Animals/Zoo is returned, so the fallback does not follow the order of installation.
    InstallTemplate("Travel/Summer", ThemeSpec(1));
    InstallTemplate("Animals/Zoo", ThemeSpec(1));
    EXPECT_EQ(document.GetDefaultTemplateName(), "Animals/Zoo");
    InstallTemplate("Events/Birthday", ThemeSpec(1));
    EXPECT_EQ(document.GetDefaultTemplateName(), "Events/Birthday");
    InstallTemplate("Elegant/Stars_Highlight", ThemeSpec(1));
    EXPECT_EQ(document.GetDefaultTemplateName(), "Elegant/Stars_Highlight");
    InstallTemplate("Elegant/Flip_Album", ThemeSpec(1));
    EXPECT_EQ(document.GetDefaultTemplateName(), "Elegant/Flip_Album");
    // With card type 4 the default name is empty even though every preferred template is still
    // installed.
    document.New(false, 4);
    EXPECT_EQ(document.GetDefaultTemplateName(), "");
}

TEST_F(ShowLifeCycleTest, LoadNewTemplateKeepsPhotosWhereSlotsRemain) {
    InstallTemplate("Big/Twelve", ThemeSpec(12));
    InstallTemplate("Small/Eight", ThemeSpec(8));
    QuintaloeDoc document;
    ASSERT_TRUE(document.LoadNewTemplate("Big/Twelve"));
    // Fills every slot of the larger template, so the move to eight slots has to drop exactly four
    // photos.
    for (int photo = 0; photo < 12; ++photo) {
        ASSERT_TRUE(document.AddPhoto(
            WriteColourJpeg((environment_.Root() / ("p" + std::to_string(photo) + ".jpg")).string(),
                            40, 30, 0x0000FF),
            false, 0));
    }
    EXPECT_EQ(document.GetPhotoCount(), 12);
    ASSERT_TRUE(document.LoadNewTemplate("Small/Eight"));
    EXPECT_EQ(document.GetPhotoCount(), 8);
    EXPECT_EQ(document.GetTemplateName(), "Small/Eight");
    EXPECT_EQ(document.GetTemplateTitle(), "Eight");
    EXPECT_EQ(document.GetTemplateDisplayName(), "Small - Eight");
    // Slots count from zero, so 7 is the last slot of the smaller template; a photo there shows
    // that the kept photos fill it to the end.
    EXPECT_TRUE(document.GetPhotoSlot(7)->HasPhoto());
    EXPECT_TRUE(document.NeedsExport());
    EXPECT_EQ(document.GetThumbnail().GetWidth(), 125);
    // A failed load must leave the current template in place, which the unchanged name confirms.
    EXPECT_FALSE(document.LoadNewTemplate("Missing/None"));
    EXPECT_EQ(document.GetTemplateName(), "Small/Eight");
}

TEST_F(ShowLifeCycleTest, ChangeCardTypeToTheSameTypeChangesNothing) {
    QuintaloeDoc document;
    // Relies on a new document already having card type 3; asking for it again must neither mark
    // the document as modified nor leave a template mismatch to repair.
    document.ChangeCardType(3, false, true);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.EnsureTemplateMatchesCardType());
}

TEST_F(ShowLifeCycleTest, ACustomShowStartsWithItsComponentsAndNoMusic) {
    TemplateMovieSpec custom;
    custom.photoSlots = {{160, 120}};
    custom.texts = {"caption1", "title"};
    custom.music = true;
    custom.decorations = {"bground", "pframe", "intro", "credit", "layout", "button", "font"};
    // The template and all component files must exist before CreateNew, which is given an empty
    // template name and fills the show from these default places.
    WriteTemplateFile(JoinPath(GetCDToolsFolder(), "custom.afc"), custom, 4);
    for (const std::string& file :
         {GetDefaultBackgroundFile(), GetDefaultFrameFile(), GetDefaultIntroFile(),
          GetDefaultCreditsFile(), GetDefaultLayoutFile(), GetDefaultButtonsFile(),
          GetDefaultFontFile()}) {
        WriteComponentFile(file, true, 0x0000FF);
    }
    // The "no music" track is itself a playable MP3. Its 22050 Hz rate is what the document
    // reports below, which shows that this file became the document's own music.
    WriteToneMp3(JoinPath(GetCDToolsFolder(), "no music.dat"), 22050, 1, 0.5);

    QuintaloeDoc document;
    document.CreateNew("", 4, false);
    EXPECT_EQ(document.GetCardType(), 4);
    EXPECT_EQ(document.GetTemplateCardType(), 4);
    EXPECT_EQ(document.GetTemplateName(), "");
    EXPECT_EQ(document.GetBackgroundComponent(), GetDefaultBackgroundFile());
    EXPECT_EQ(document.GetFontComponent(), GetDefaultFontFile());
    // Each component file was written with 0x0000FF, so finding that colour here shows that the
    // button and frame colours were taken from the components and not from the white default that
    // New sets.
    EXPECT_EQ(document.GetButtonColour(), 0x0000FFu);
    EXPECT_EQ(document.GetPhotoFrameColour(), 0x0000FFu);
    EXPECT_TRUE(document.FindDecorationByName("kvintro")->HasContent());
    EXPECT_EQ(document.GetMusicSource(), 1);
    EXPECT_EQ(document.GetMusicSampleRate(), 22050);
    EXPECT_FALSE(document.GetOwnMusicBytes().empty());
    EXPECT_TRUE(document.IsNewShow());
    // Unlike New, which leaves a clean document, CreateNew ends with the document already marked
    // as modified.
    EXPECT_TRUE(document.IsModified());
}

}  // namespace
}  // namespace tarveny
