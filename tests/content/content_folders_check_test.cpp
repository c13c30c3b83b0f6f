// The content check of the library's folders: the songs, the CD tools, the pictures, the
// default files a new show looks for, and the program folder seeded from the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/files/program_folders.h"
#include "core/music_bundle/music_bundle.h"
#include "core/music_bundle/music_descriptor.h"
#include "core/picture/picture.h"
#include "media/mp3_file_decoder.h"
#include "media/mp3_info.h"
#include "platform/folders.h"
#include "tests/content/content_check_support.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;
using test::kContentDir;

TEST(ContentMusicTest, FourCategoriesOfTwoSongsWithTheirDescriptors) {
    std::set<std::string> categories;
    const std::vector<fs::path> songs = test::FilesBelow(kContentDir + "/Music", ".ac3");
    ASSERT_EQ(songs.size(), 8u);
    for (const fs::path& song : songs) {
        SCOPED_TRACE(song.string());
        // The set keeps each folder name once, so the eight songs must come down to four names at
        // the end.
        categories.insert(song.parent_path().filename().string());
        std::string error;
        const std::optional<MusicBundle> bundle = MusicBundle::Load(song.string(), &error);
        ASSERT_TRUE(bundle.has_value()) << error;
        EXPECT_EQ(bundle->layout, MusicLayout::Marker);
        EXPECT_EQ(bundle->coded, 1);
        Mp3Info info;
        ASSERT_TRUE(GetMp3Info(bundle->music, info));
        EXPECT_EQ(info.sampleRate, 44100);
        EXPECT_EQ(info.channels, 2);
        // Samples over rate, in floating point to keep the fraction: 2,205,000 samples at 44,100
        // Hz are 50 seconds.
        const double seconds = static_cast<double>(info.totalSamples) / info.sampleRate;
        EXPECT_GE(seconds, 40);
        EXPECT_LE(seconds, 60);
        // The average bit rate in kilobits per second: 600,000 bytes over 50 seconds are 4,800,000
        // bits, which is exactly the lower limit of 96.
        EXPECT_GE(static_cast<double>(info.audioBytes) * 8 / seconds / 1000, 96);
        fs::path descriptorPath = song;
        // The descriptor lies beside its song under the same name, differing only in the
        // extension.
        descriptorPath.replace_extension(".tp3");
        const std::optional<MusicDescriptor> descriptor = MusicDescriptor::Load(descriptorPath.string(), &error);
        ASSERT_TRUE(descriptor.has_value()) << error;
        EXPECT_EQ(descriptor->title, bundle->title);
        EXPECT_EQ(descriptor->author, bundle->author);
        EXPECT_EQ(descriptor->group, bundle->group);
        // With the comparison above, this ties three things together: the group in the bundle, the
        // group in the descriptor and the name of the folder. Moving a song to another folder
        // means changing both files.
        EXPECT_EQ(descriptor->group, song.parent_path().filename().string());
        // The file title keeps its underscores, unlike the title checked below.
        EXPECT_EQ(descriptor->fileTitle, song.stem().string());
        // The size counts the music bytes held in the bundle, not the size of the whole song file,
        // so repacking with other music needs a new descriptor.
        EXPECT_EQ(descriptor->musicSize, static_cast<int32_t>(bundle->music.size()));
        // The packer's title: the file title with blanks for underscores.
        std::string title = song.stem().string();
        std::replace(title.begin(), title.end(), '_', ' ');
        EXPECT_EQ(bundle->title, title);
        EXPECT_FALSE(bundle->author.empty());
    }
    EXPECT_EQ(categories.size(), 4u);
}

TEST(ContentCdToolsTest, NoMusicIsTwoSecondsOfSilence) {
    const std::string path = kContentDir + "/CDTools/no music.dat";
    Mp3Info info;
    ASSERT_TRUE(GetMp3Info(test::ReadTestFile(path), info));
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_EQ(info.channels, 1);
    // MP3 sound comes in whole frames, 576 samples each at this rate, so exactly 44,100 samples
    // cannot be had: 77 frames give about 2.01 seconds. The tolerance of 0.1 second is nearly four
    // frames.
    EXPECT_NEAR(static_cast<double>(info.totalSamples) / info.sampleRate, 2.0, 0.1);
    Mp3FileDecoder decoder;
    ASSERT_TRUE(decoder.Open(path));
    std::vector<int16_t> samples;
    while (decoder.Read(samples, 4096) > 0) {
    }
    // Needed before the next check, which an empty list would pass without a single sample having
    // been decoded.
    ASSERT_FALSE(samples.empty());
    // One step either way is allowed, as decoding may round a silent sample to a neighbour of
    // zero.
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](int16_t sample) { return std::abs(sample) <= 1; }));
}

// Supplies temp_, the folder for the copy of the movie that ffprobe and ffmpeg open.
class ContentCdToolsMovieTest : public test::TempFolderTest {};

TEST_F(ContentCdToolsMovieTest, WelcomeMovieShowsThreePhotosAndReadsClean) {
    const std::vector<uint8_t> movie = test::ReadTestFile(kContentDir + "/CDTools/startup.swf");
    SwfScanOptions options;
    options.pictures = true;
    options.keepPictureBytes = true;
    // Each record of the scan counts towards the three, so asking for further kinds of record here
    // could change the number.
    EXPECT_EQ(test::ScanMovie(movie, options).size(), 3u);
    test::ExpectMovieReadsClean(movie, temp_.File("startup.swf"));
}

TEST(ContentPicturesTest, FacesAndSeamlessTextures) {
    const std::vector<fs::path> faces = test::FilesBelow(kContentDir + "/FaceLibrary", ".jpg");
    EXPECT_EQ(faces.size(), 8u);
    for (const fs::path& face : faces) {
        Picture picture;
        ASSERT_TRUE(picture.LoadJpegFromMemory(test::ReadTestFile(face)));
        EXPECT_EQ(picture.GetWidth(), 240);
        EXPECT_EQ(picture.GetHeight(), 240);
    }
    const std::vector<fs::path> textures = test::FilesBelow(kContentDir + "/Library/Textures", ".jpg");
    ASSERT_EQ(textures.size(), 5u);
    for (const fs::path& texture : textures) {
        SCOPED_TRACE(texture.string());
        Picture picture;
        ASSERT_TRUE(picture.LoadJpegFromMemory(test::ReadTestFile(texture)));
        // Fatal, because the loop below reads pixels up to 255 in both directions.
        ASSERT_EQ(picture.GetWidth(), 256);
        ASSERT_EQ(picture.GetHeight(), 256);
        // Seamless: the last column and row are as near to the first as neighbours are to
        // each other.
        double seam = 0;
        double inside = 0;
        for (int i = 0; i < 256; ++i) {
            // Adds the differences of the two lowest colour bytes: 0x102030 against 0x102233 gives
            // 3 + 2 = 5. The third byte is not compared.
            const auto difference = [&picture](int x1, int y1, int x2, int y2) {
                const uint32_t a = picture.GetPixelColor(x1, y1);
                const uint32_t b = picture.GetPixelColor(x2, y2);
                return std::abs(static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF)) +
                       std::abs(static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF));
            };
            seam += difference(255, i, 0, i) + difference(i, 255, i, 0);
            // The yardstick is the pair of columns and the pair of rows in the middle, so a
            // texture with strong grain is allowed a stronger seam.
            inside += difference(127, i, 128, i) + difference(i, 127, i, 128);
        }
        // Both sums run over 512 pixel pairs. The fixed 256, half a step per pair, leaves room for
        // rounding in a nearly flat texture, where the inner sum may be 0. An inner sum of 1,000
        // allows a seam below 2,256.
        EXPECT_LT(seam, inside * 2 + 256);
    }
    EXPECT_TRUE(fs::exists(kContentDir + "/Library/Textures/Default.jpg"));
}

// The web player copied into Web/ruffle is a third party's build, and the self-running
// viewer a program, not library content.
TEST(ContentBudgetTest, TheLibraryStaysUnderThirtyMegabytes) {
    const fs::path webPlayer = fs::path(kContentDir) / "Web" / "ruffle";
    const fs::path viewer = fs::path(kContentDir) / kShippedViewerProgram;
    std::uintmax_t total = 0;
    for (const fs::path& file : test::FilesBelow(kContentDir, "")) {
        // Paths are compared as text, which works because both sides start from kContentDir. Only
        // files directly in the player's folder are left out; one in a subfolder of it would
        // count.
        if (file.parent_path() != webPlayer && file != viewer) {
            total += fs::file_size(file);
        }
    }
    EXPECT_LT(total, 30u * 1024 * 1024);
}

// The program folder of the test environment starts empty; seeding fills it from the
// shipped content, and the default files and folders a new show and the pages look for are
// there.
TEST(ContentSeedingTest, SeedingFillsAnEmptyProgramFolder) {
    // Makes sure that seeding draws on the generated content; otherwise the checks below would
    // judge some other folder.
    ASSERT_EQ(ShippedContentFolder(), kContentDir);
    // Has to come before the look-ups, which expect the files to be in place already.
    ASSERT_TRUE(SeedProgramFolder());
    for (const std::string& file :
         {GetDefaultFrameFile(), GetDefaultFontFile(), GetDefaultButtonsFile(), GetDefaultBackgroundFile(),
          GetPatternBackgroundFile(), GetGradientBackgroundFile(), GetDefaultIntroFile(), GetDefaultCreditsFile(),
          GetDefaultLayoutFile(), GetDefaultTextureFile(), GetCDToolsFolder() + "/no music.dat",
          GetCDToolsFolder() + "/startup.swf"}) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }
    for (const char* category : {"Facial Fun", "Party", "Love & Romance", "Weather", "Animals", "Special Effect",
                                 "Speech Bubble", "Record Your Voice", "Crowd Sound", "Animal Sound", "Funny Sound",
                                 "Misc Sound", "Human Sound"}) {
        EXPECT_TRUE(fs::is_directory(GetClipArtFolder() + "/" + category)) << category;
    }
    // Looked at below the program folder, not through the getters, which make what is
    // missing.
    for (const char* folder : {"Music", "FaceLibrary", "Accessories/Transitions", "Accessories/Intros",
                               "Accessories/Credits", "Accessories/Layouts", "Accessories/Fonts", "Accessories/Buttons",
                               "Accessories/Frames", "Accessories/Backgrounds", "Library/Textures"}) {
        EXPECT_TRUE(fs::is_directory(GetProgramFolder() + "/" + folder)) << folder;
    }
    // A folder can exist and be empty, so the songs are counted as well: the same eight that the
    // music test finds in the shipped content.
    EXPECT_EQ(test::FilesBelow(GetMusicFolder(), ".ac3").size(), 8u);
}

}  // namespace
}  // namespace tarveny
