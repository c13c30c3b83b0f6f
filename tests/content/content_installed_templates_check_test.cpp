// The content check of the templates the library ships: what the automatic template maker
// made of the template movies, read back as the program reads templates, and the new
// shows the program makes from them.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/files/program_folders.h"
#include "core/picture/picture.h"
#include "flash/player/swf_player.h"
#include "platform/audio/file_audio_backend.h"
#include "platform/folders.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/decoration_item.h"
#include "show/template/quintaloe_template.h"
#include "tests/content/content_check_support.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;
using test::kContentDir;
using test::kTemplateMoviesDir;

constexpr int32_t kThemeCard = 3;
constexpr int32_t kCustomCard = 4;

struct InstalledTemplate {
    std::string file;   // below the library
    std::string movie;  // below the template movies
    std::string name;
    std::string path;
    int32_t cardType;
};

const std::vector<InstalledTemplate>& InstalledTemplates() {
    static const std::vector<InstalledTemplate> templates = {
        {"Templates/Elegant/Flip_Album.afc", "Elegant/Flip_Album.swf", "Flip_Album", "Elegant/Flip_Album.afc", kThemeCard},
        {"Templates/Elegant/Stars_Highlight.afc", "Elegant/Stars_Highlight.swf", "Stars_Highlight",
         "Elegant/Stars_Highlight.afc", kThemeCard},
        {"Templates/Events/Birthday.afc", "Events/Birthday.swf", "Birthday", "Events/Birthday.afc", kThemeCard},
        {"Templates/Events/Wedding_Hearts.afc", "Events/Wedding_Hearts.swf", "Wedding_Hearts",
         "Events/Wedding_Hearts.afc", kThemeCard},
        {"Templates/Travel/Summer_Holiday.afc", "Travel/Summer_Holiday.swf", "Summer_Holiday",
         "Travel/Summer_Holiday.afc", kThemeCard},
        {"CDTools/init.dat", "Default/Default.swf", "Default", "Default/Default.afc", kThemeCard},
        {"CDTools/custom.afc", "Custom/Custom.swf", "Custom", "Custom/Custom.afc", kCustomCard},
    };
    return templates;
}

bool IsTheme(const InstalledTemplate& installed) { return installed.file.starts_with("Templates/"); }

std::string WithJpg(std::string path) {
    return fs::path(path).replace_extension(".jpg").string();
}

TEST(ContentInstalledTemplateTest, TheTemplatesFolderHoldsTheThemeTemplatesWithTheirPreviews) {
    std::set<std::string> files;
    for (const fs::path& file : test::FilesBelow(kContentDir + "/Templates", "")) {
        files.insert(fs::relative(file, kContentDir).string());
    }
    std::set<std::string> expected;
    for (const InstalledTemplate& installed : InstalledTemplates()) {
        if (IsTheme(installed)) {
            expected.insert(installed.file);
            expected.insert(WithJpg(installed.file));
        }
    }
    EXPECT_EQ(files, expected);
}

TEST(ContentInstalledTemplateTest, EveryTemplateReadsBackAsTheMakerMadeIt) {
    std::set<std::string> ids;
    for (const InstalledTemplate& installed : InstalledTemplates()) {
        SCOPED_TRACE(installed.file);
        QuintaloeTemplate loaded;
        ASSERT_TRUE(loaded.LoadFromFile(kContentDir + "/" + installed.file));
        EXPECT_EQ(loaded.GetName(), installed.name);
        EXPECT_EQ(loaded.GetPath(), installed.path);
        EXPECT_EQ(loaded.GetCardType(), installed.cardType);
        EXPECT_EQ(loaded.CountPhotoSlots(), 50);
        EXPECT_EQ(loaded.CountActivePhotoSlots(), 50);
        EXPECT_EQ(loaded.GetMusicSampleRate(), 44100);
        EXPECT_EQ(loaded.GetMusicChannels(), 2);
        EXPECT_EQ(loaded.GetMovieFrameRate(), 15);
        // The movie is the designer's, byte for byte (no music was put in beside it).
        const std::vector<uint8_t> movie(loaded.GetMovieBytes().begin(), loaded.GetMovieBytes().end());
        EXPECT_TRUE(movie == test::ReadTestFile(kTemplateMoviesDir + "/" + installed.movie));
        EXPECT_EQ(loaded.GetFileSizeKB(), static_cast<int32_t>(movie.size() / 1024));
        EXPECT_FALSE(loaded.GetTemplateId().empty());
        ids.insert(loaded.GetTemplateId());
    }
    EXPECT_EQ(ids.size(), InstalledTemplates().size());
}

TEST(ContentInstalledTemplateTest, PreviewsAre125By105AndTheOneBesideTheTemplateIsItsOwn) {
    std::set<std::vector<uint8_t>> previews;
    for (const InstalledTemplate& installed : InstalledTemplates()) {
        SCOPED_TRACE(installed.file);
        QuintaloeTemplate loaded;
        ASSERT_TRUE(loaded.LoadFromFile(kContentDir + "/" + installed.file));
        EXPECT_EQ(loaded.GetPreviewPicture().GetWidth(), 125);
        EXPECT_EQ(loaded.GetPreviewPicture().GetHeight(), 105);
        if (!IsTheme(installed)) {
            continue;
        }
        // The template page shows the ".jpg" beside the template: the designer's preview.
        const std::string beside = WithJpg(kContentDir + "/" + installed.file);
        const std::vector<uint8_t> jpeg = test::ReadTestFile(beside);
        EXPECT_TRUE(jpeg == test::ReadTestFile(WithJpg(kTemplateMoviesDir + "/" + installed.movie)));
        Picture picture;
        ASSERT_TRUE(picture.LoadJpegFromMemory(jpeg));
        EXPECT_EQ(picture.GetWidth(), 125);
        EXPECT_EQ(picture.GetHeight(), 105);
        previews.insert(jpeg);
    }
    // Each shows its own template.
    EXPECT_EQ(previews.size(), 5u);
}

TEST(ContentInstalledTemplateTest, TheCustomBaseHoldsTheSevenComponents) {
    QuintaloeTemplate loaded;
    ASSERT_TRUE(loaded.LoadFromFile(kContentDir + "/CDTools/custom.afc"));
    std::set<std::string> components;
    for (int32_t index = 0; index < loaded.CountDecorations(); ++index) {
        const DecorationItem& decoration = *loaded.GetDecoration(index);
        if (QuintaloeTemplate::IsComponentItem(decoration)) {
            components.insert(decoration.GetItemName());
        }
    }
    EXPECT_EQ(components, (std::set<std::string>{"kvbground", "kvlayout", "kvpframe", "kvfont", "kvbutton",
                                                 "kvintro", "kvcredit"}));
    EXPECT_EQ(loaded.CountDecorations(), 507);
}

// The program folder of the test environment is seeded from the library; the program's
// own look-ups then find the templates.
class ContentNewShowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SeedProgramFolder()); }

    // The whole movie of the show, built as the player is given it.
    static void ExpectShowMovieBuilds(QuintaloeDoc& document) {
        std::vector<uint8_t> built;
        ASSERT_TRUE(document.GetTemplate().ExportSWFToMem(built, {}));
        test::ExpectWholeMovie(built);
    }
};

TEST_F(ContentNewShowTest, ANewThemeShowTakesTheFirstDefaultTemplate) {
    QuintaloeDoc document;
    document.New(true, kThemeCard);
    EXPECT_EQ(document.GetTemplateName(), "Elegant/Flip_Album");
    EXPECT_EQ(document.GetTemplateCardType(), kThemeCard);
    EXPECT_EQ(document.GetTemplate().CountActivePhotoSlots(), 50);
    ExpectShowMovieBuilds(document);
}

TEST_F(ContentNewShowTest, TheDefaultThemeLoadsFromInitDat) {
    QuintaloeDoc document;
    document.New(false, kThemeCard);
    ASSERT_EQ(document.TemplatePathFromName("Default/Default"), GetCDToolsFolder() + "/init.dat");
    ASSERT_TRUE(document.LoadNewTemplate("Default/Default"));
    EXPECT_EQ(document.GetTemplate().GetName(), "Default");
    EXPECT_EQ(document.GetTemplate().CountActivePhotoSlots(), 50);
    ExpectShowMovieBuilds(document);
}

TEST_F(ContentNewShowTest, ANewCustomShowLoadsTheCustomBaseAndEveryDefaultComponent) {
    QuintaloeDoc document;
    document.New(true, kCustomCard);
    EXPECT_EQ(document.GetTemplateCardType(), kCustomCard);
    EXPECT_EQ(document.GetTemplate().GetName(), "Custom");
    EXPECT_EQ(document.GetBackgroundComponent(), GetDefaultBackgroundFile());
    EXPECT_EQ(document.GetPhotoFrameComponent(), GetDefaultFrameFile());
    EXPECT_EQ(document.GetIntroComponent(), GetDefaultIntroFile());
    EXPECT_EQ(document.GetCreditComponent(), GetDefaultCreditsFile());
    EXPECT_EQ(document.GetLayoutComponent(), GetDefaultLayoutFile());
    EXPECT_EQ(document.GetButtonComponent(), GetDefaultButtonsFile());
    EXPECT_EQ(document.GetFontComponent(), GetDefaultFontFile());
    ExpectShowMovieBuilds(document);
}

// The loudness of each whole second of 44,100 Hz stereo 16-bit sound, as the root mean
// square of its samples.
std::vector<double> LoudnessPerSecond(const std::vector<uint8_t>& raw) {
    constexpr std::size_t kSecondBytes = 44100 * 2 * 2;
    std::vector<double> loudness;
    for (std::size_t start = 0; start + kSecondBytes <= raw.size(); start += kSecondBytes) {
        std::vector<int16_t> samples(kSecondBytes / 2);
        std::memcpy(samples.data(), raw.data() + start, kSecondBytes);
        double sum = 0;
        for (const int16_t sample : samples) {
            sum += static_cast<double>(sample) * sample;
        }
        loudness.push_back(std::sqrt(sum / static_cast<double>(samples.size())));
    }
    return loudness;
}

// A saved show of a library template, played as the player page plays it (its movie taken
// from the show file, "movie" = "2"), with the file audio backend as the sound device: its
// music, the template's own or a song of the library, is heard through every second, and
// "No music" is silent.
TEST_F(ContentNewShowTest, TheMusicOfAShowIsHeardWhenItPlays) {
    constexpr int kPlayedSeconds = 8;
    // A tenth of the loudness of a sine at a third of full scale.
    constexpr double kAudible = 700;
    constexpr double kSilent = 50;
    const std::string song = GetMusicFolder() + "/Celebration";
    struct Case {
        std::string templateName;
        std::string songPath;  // empty: the template's own music
        bool audible;
    };
    std::vector<Case> cases;
    for (const InstalledTemplate& installed : InstalledTemplates()) {
        if (IsTheme(installed)) {
            cases.push_back({fs::path(installed.path).replace_extension().string(), "", true});
        }
    }
    const std::vector<fs::path> songs = test::FilesBelow(song, ".ac3");
    ASSERT_FALSE(songs.empty());
    cases.push_back({cases.front().templateName, songs.front().string(), true});
    cases.push_back({cases.front().templateName, GetCDToolsFolder() + "/no music.dat", false});
    for (const auto& [templateName, songPath, audible] : cases) {
        SCOPED_TRACE(templateName + " " + songPath);
        test::TempFolder temp;
        auto document = QuintaloeDoc::CreatePrimary(false);
        ASSERT_NE(document, nullptr);
        document->CreateNew("", kThemeCard, false);
        ASSERT_TRUE(document->LoadNewTemplate(templateName));
        if (!songPath.empty()) {
            ASSERT_EQ(document->SetMusicFile(songPath, nullptr, true), MusicLoadResult::Loaded);
            document->SetMusicSource(1);
        }
        ASSERT_TRUE(document->Save(nullptr, "Saving"));
        const std::string movie = temp.File("show.swf");
        ASSERT_TRUE(document->ExtractMovie(movie));

        auto device = std::make_shared<FileAudioBackend>(temp.File("played.raw"), temp.File("capture.raw"));
        SwfPlayer player;
        ASSERT_TRUE(player.LoadFile(movie));
        player.EnableSoundOutput(device);
        player.SetVariable("_root.movie", "2");
        // The output keeps at most a quarter second waiting: each frame is let through
        // before the next, as real time would.
        for (int frame = 0; frame < kPlayedSeconds * static_cast<int>(player.FrameRate()); ++frame) {
            player.Advance();
            ASSERT_TRUE(player.WaitForSoundOutput(std::chrono::seconds(30)));
        }
        const std::vector<double> loudness = LoudnessPerSecond(test::ReadTestFile(device->PlaybackPath()));
        ASSERT_EQ(loudness.size(), static_cast<std::size_t>(kPlayedSeconds));
        for (std::size_t second = 0; second < loudness.size(); ++second) {
            if (audible) {
                EXPECT_GT(loudness[second], kAudible) << "second " << second;
            } else {
                EXPECT_LT(loudness[second], kSilent) << "second " << second;
            }
        }
    }
}

}  // namespace
}  // namespace tarveny
