// The content check of the bundles: every component and clip bundle and the BUNDLE
// resources read back with the program's readers, their movies scanned by the rewriter and
// probed by ffprobe and ffmpeg.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/archive/archive.h"
#include "core/clip_bundle/clip_bundle.h"
#include "core/picture/picture.h"
#include "platform/bundle_resources.h"
#include "show/swf/swf_replacer.h"
#include "tests/content/content_check_support.h"
#include "tests/support/media_probe.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

using test::kContentDir;

// Keeps the path beside the loaded bundle, as the checks derive the expected kind and group from
// the folder.
struct BundleFile {
    fs::path path;
    ClipBundle bundle;
};

// Searches all levels below the folder for .kvc files and loads them. A bundle that fails to load
// is reported and left out, so the others are still checked.
std::vector<BundleFile> LoadBundles(const std::string& folder) {
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(kContentDir + "/" + folder)) {
        if (entry.path().extension() == ".kvc") {
            paths.push_back(entry.path());
        }
    }
    // Directory iteration has no set order; sorting keeps the order of checks and failures the
    // same on each run.
    std::sort(paths.begin(), paths.end());
    std::vector<BundleFile> bundles;
    for (const fs::path& path : paths) {
        std::string error;
        std::optional<ClipBundle> bundle = ClipBundle::Load(path.string(), &error);
        // EXPECT is needed here, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(bundle.has_value()) << error;
        if (bundle) {
            bundles.push_back({path, std::move(*bundle)});
        }
    }
    return bundles;
}

// The folder a bundle lies in, relative to `root`.
std::string FolderOf(const BundleFile& file, const std::string& root) {
    // For example, a bundle in Accessories/Intros/X gives Intros/X, and one directly in
    // Accessories/Fonts gives Fonts.
    return fs::relative(file.path.parent_path(), kContentDir + "/" + root).string();
}

// A failed ASSERT leaves only this helper, so the caller goes on with its remaining checks.
void ExpectThumbnail(const ClipEntry& entry) {
    Picture thumbnail;
    ASSERT_TRUE(thumbnail.LoadJpegFromMemory(entry.thumbnail));
    EXPECT_EQ(thumbnail.GetWidth(), 80);
    EXPECT_EQ(thumbnail.GetHeight(), 65);
}

// The placeholders and MP3 sounds of a movie, as the decoration item's scan finds them.
struct MovieMarkers {
    std::string firstText;
    std::vector<std::string> texts;
    int mp3Sounds = 0;
};

// Takes the movie by value, so the replacer works on a copy and the caller's bundle stays as
// loaded. The first text marker is looked up on its own, then a scan lists all of them in the
// order found.
MovieMarkers MarkersOf(std::vector<uint8_t> movie) {
    SwfReplacer replacer;
    EXPECT_TRUE(replacer.AttachMovie(movie));
    MovieMarkers markers;
    // Without a text marker firstText stays empty, which then fails a comparison with an expected
    // name.
    if (const std::optional<SwfTagRecord> first = replacer.FindTextMarker()) {
        markers.firstText = first->textName;
    }
    SwfScanOptions options;
    // Both kinds are switched on for the one scan, and the loop below sorts its records by type.
    options.texts = true;
    options.sounds = true;
    std::vector<SwfTagRecord> records;
    EXPECT_TRUE(replacer.ScanTags(records, options));
    for (const SwfTagRecord& record : records) {
        if (record.type == SwfRecordType::Text) {
            markers.texts.push_back(record.textName);
        }
        markers.mp3Sounds += record.type == SwfRecordType::Sound ? 1 : 0;
    }
    return markers;
}

TEST(ContentAccessoriesTest, ComponentsCarryTheirKindsGroupsAndColours) {
    // Folder (below Accessories) → component kind; the packing's group is the category
    // folder of backgrounds and of intros and credits in a sub-folder, else empty.
    const std::map<std::string, ComponentKind> kinds = {
        {"Backgrounds", ComponentKind::Background}, {"Intros", ComponentKind::Intro},
        {"Credits", ComponentKind::Credits},         {"Buttons", ComponentKind::Buttons},
        {"Frames", ComponentKind::PhotoFrame},       {"Layouts", ComponentKind::Layout},
        {"Fonts", ComponentKind::Font},
    };
    const std::vector<BundleFile> bundles = LoadBundles("Accessories");
    // An exact count, so adding or removing a bundle under Accessories means changing this number.
    EXPECT_EQ(bundles.size(), 25u);
    for (const BundleFile& file : bundles) {
        SCOPED_TRACE(file.path.string());
        const std::string folder = FolderOf(file, "Accessories");
        // Without a slash find returns npos, and substr then gives the whole folder name.
        const std::string top = folder.substr(0, folder.find('/'));
        // Backgrounds/Sky splits into top Backgrounds and category Sky; plain Fonts has an empty
        // category.
        const std::string category = folder.find('/') == std::string::npos ? "" : folder.substr(folder.find('/') + 1);
        const ClipBundleHeader& header = file.bundle.header;
        EXPECT_EQ(header.version, 7u);
        EXPECT_EQ(header.title, "");
        EXPECT_EQ(header.group, category);
        EXPECT_EQ(header.clipKind, ClipKind::ClipArt);
        // A top folder that is not in the map makes at() throw, so a new kind of component needs
        // an entry above.
        EXPECT_EQ(header.componentKind, kinds.at(top));
        // Guards the call to front() below, which needs at least one entry.
        ASSERT_EQ(file.bundle.entries.size(), 1u);
        const ClipEntry& entry = file.bundle.entries.front();
        const bool offersColour = top == "Backgrounds" || top == "Frames" || top == "Buttons";
        EXPECT_EQ(entry.hasColor1, offersColour);
        EXPECT_EQ(entry.entryKind, ClipKind::ClipArt);
        ExpectThumbnail(entry);
        // FWS is the signature of an uncompressed SWF file; a compressed movie would begin with
        // CWS.
        EXPECT_EQ(std::string(entry.movie.begin(), entry.movie.begin() + 3), "FWS");
    }
}

// The category folder alone decides what a package must look like: any name containing Sound is a
// sound clip, Speech Bubble is a bubble, and the rest is plain clip art. Each kind has its own
// expected markers, and the packages are counted per category on the way.
TEST(ContentClipArtTest, PackagesFollowThePackingRules) {
    const std::vector<BundleFile> bundles = LoadBundles("ClipArt");
    std::map<std::string, int> perCategory;
    for (const BundleFile& file : bundles) {
        SCOPED_TRACE(file.path.string());
        const std::string category = FolderOf(file, "ClipArt");
        ++perCategory[category];
        const bool sound = category.find("Sound") != std::string::npos;
        const bool bubble = category == "Speech Bubble";
        const ClipKind kind = sound ? ClipKind::SoundClip : bubble ? ClipKind::SpeechBubble : ClipKind::ClipArt;
        EXPECT_EQ(file.bundle.header.group, category);
        EXPECT_EQ(file.bundle.header.clipKind, kind);
        EXPECT_EQ(file.bundle.header.componentKind, ComponentKind::None);
        for (const ClipEntry& entry : file.bundle.entries) {
            ExpectThumbnail(entry);
            EXPECT_EQ(entry.entryKind, kind);
            const MovieMarkers markers = MarkersOf(entry.movie);
            if (sound) {
                EXPECT_EQ(markers.mp3Sounds, 1);
                // The comparison includes order and number, so a further text marker or a swapped
                // pair fails.
                EXPECT_EQ(markers.texts, (std::vector<std::string>{"type", "delay"}));
            } else if (bubble) {
                // The text first: the show puts the option, colours and text there.
                EXPECT_EQ(markers.firstText, "textval");
                EXPECT_EQ(markers.texts, (std::vector<std::string>{"textval", "type", "delay"}));
                // A bubble must offer both colours, not just one of them.
                EXPECT_TRUE(entry.hasColor1 && entry.hasColor2);
            } else {
                // Plain clip art has no text marker and no sound, and each entry must allow
                // flipping.
                EXPECT_TRUE(markers.texts.empty());
                EXPECT_EQ(markers.mp3Sounds, 0);
                EXPECT_TRUE(entry.canFlip);
            }
        }
    }
    for (const char* category : {"Crowd Sound", "Animal Sound", "Funny Sound", "Misc Sound", "Human Sound"}) {
        // Looking up a category with no packages inserts a count of 0, so a missing folder shows
        // up as a failed comparison. The sound categories need exactly two packages, those below
        // at least two.
        EXPECT_EQ(perCategory[category], 2) << category;
    }
    for (const char* category : {"Facial Fun", "Party", "Love & Romance", "Weather", "Animals", "Special Effect", "Speech Bubble"}) {
        EXPECT_GE(perCategory[category], 2) << category;
    }
}

TEST(ContentClipArtTest, GlassesIsAPackageAndHidePhotoIsASpecialEffect) {
    const std::optional<ClipBundle> glasses = ClipBundle::Load(kContentDir + "/ClipArt/Facial Fun/Glasses.kvc");
    ASSERT_TRUE(glasses.has_value());
    EXPECT_EQ(glasses->entries.size(), 3u);
    EXPECT_TRUE(fs::exists(kContentDir + "/ClipArt/Special Effect/Hide_photo.kvc"));
    EXPECT_TRUE(fs::is_directory(kContentDir + "/ClipArt/Record Your Voice"));
    // The folder has to exist and hold nothing at all, so even a file put there just to keep it
    // would fail the test.
    EXPECT_TRUE(fs::is_empty(kContentDir + "/ClipArt/Record Your Voice"));
}

TEST(ContentClipArtTest, OneTextMessageAsksForItsTextUnderALabelOfItsOwn) {
    // Counts entries over all bubble packages, not packages; exactly one entry in total may ask
    // for input.
    int labelled = 0;
    for (const BundleFile& file : LoadBundles("ClipArt/Speech Bubble")) {
        for (const ClipEntry& entry : file.bundle.entries) {
            if (entry.hasInput) {
                ++labelled;
                EXPECT_FALSE(entry.inputLabel.empty());
                EXPECT_FALSE(entry.inputDefaultText.empty());
            }
        }
    }
    EXPECT_EQ(labelled, 1);
}

TEST(ContentBundleResourceTest, VoiceRecordsAreKindThreeWithTheirSoundSlot) {
    // These two bundles are read from the program's resources by number, not from the content
    // folder, so LoadBundles does not cover them.
    for (const auto& [id, title] : {std::pair{373, "RecSound"}, std::pair{375, "PlaySound"}}) {
        SCOPED_TRACE(title);
        std::vector<uint8_t> bytes;
        // ASSERT in this loop ends the whole test, so a failure in the first record also skips the
        // second and the separator.
        ASSERT_TRUE(ReadBundleResource(id, bytes));
        // The archive takes over the bytes, so the vector must not be used after this line.
        Archive archive = Archive::ForLoading(std::move(bytes));
        const ClipBundle bundle = ClipBundle::Read(archive);
        EXPECT_EQ(bundle.header.version, 7u);
        EXPECT_EQ(bundle.header.title, title);
        EXPECT_EQ(bundle.header.group, "Record Your Voice");
        EXPECT_EQ(bundle.header.clipKind, ClipKind::RecordedVoice);
        ASSERT_EQ(bundle.entries.size(), 1u);
        EXPECT_EQ(bundle.entries.front().entryKind, ClipKind::RecordedVoice);
        ExpectThumbnail(bundle.entries.front());
        const MovieMarkers markers = MarkersOf(bundle.entries.front().movie);
        // The records carry the same markers as a sound clip: one MP3 sound and the type and delay
        // texts.
        EXPECT_EQ(markers.mp3Sounds, 1);
        EXPECT_EQ(markers.texts, (std::vector<std::string>{"type", "delay"}));
    }
    std::vector<uint8_t> separator;
    // This resource is a plain JPEG and not a bundle, so it goes straight to the picture reader.
    ASSERT_TRUE(ReadBundleResource(748, separator));
    Picture picture;
    ASSERT_TRUE(picture.LoadJpegFromMemory(separator));
    EXPECT_EQ(picture.GetWidth(), 732);
    EXPECT_EQ(picture.GetHeight(), 549);
}

// The base class supplies temp_, the folder into which the movies are written for the outside
// tools.
class ContentBundleMoviesTest : public test::TempFolderTest {};

// Every movie of every bundle, and the voice records' movies: whole, and those with sounds
// listed by ffprobe and decoded by ffmpeg without an error.
TEST_F(ContentBundleMoviesTest, EveryBundleMovieProbesAndDecodesClean) {
    const std::vector<test::ContentMovie> movies = test::BundleMovies();
    // With an empty list the loop would check nothing and the test would pass.
    ASSERT_FALSE(movies.empty());
    for (std::size_t i = 0; i < movies.size(); ++i) {
        SCOPED_TRACE(movies[i].name);
        // The index keeps the file names distinct even if two movies have the same name, and
        // avoids using that name as a file name.
        test::ExpectMovieReadsClean(movies[i].bytes, temp_.File("movie" + std::to_string(i) + ".swf"));
    }
}

}  // namespace
}  // namespace tarveny
